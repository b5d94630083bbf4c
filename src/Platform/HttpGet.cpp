#include "Platform/HttpGet.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <thread>

namespace Platform {

struct CurlHttpGet::Request {
    std::string url;
    HttpGetCallback done;
    HttpGetResult result;
    std::thread worker;
    std::atomic<bool> finished{false};
};

namespace {

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* r = static_cast<HttpGetResult*>(user);
    r->body.append(data, size * count);
    return size * count;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* r = static_cast<HttpGetResult*>(user);
    std::string line(data, size * count);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    if (line.rfind("HTTP/", 0) == 0) {
        // A new response (after a redirect or a 100 Continue) replaces the headers read so far.
        r->headers.clear();
        r->hasHeaders = true;
        return size * count;
    }
    auto colon = line.find(':');
    if (colon == std::string::npos) return size * count;
    std::string name = line.substr(0, colon);
    std::string value = line.substr(colon + 1);
    value.erase(0, value.find_first_not_of(" \t"));
    for (auto& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    r->headers[name] = value;
    return size * count;
}

// Set when the client shuts down: running transfers abort instead of holding up the exit.
std::atomic<bool> g_stopping{false};

int OnProgress(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) { return g_stopping ? 1 : 0; }

void Perform(const std::string& url, long connectTimeout, long totalTimeout, HttpGetResult& out) {
    CURL* curl = curl_easy_init();
    if (!curl) {
        out.error = "Cannot start the request";
        return;
    }
    char err[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, err);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, connectTimeout);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, totalTimeout);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &out);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &out);
    CURLcode rc = curl_easy_perform(curl);
    if (rc != CURLE_OK) {
        out.error = err[0] ? err : curl_easy_strerror(rc);
    } else {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &out.statusCode);
        if (out.statusCode >= 400) out.error = "HTTP/1.1 " + std::to_string(out.statusCode);
    }
    curl_easy_cleanup(curl);
}

}  // namespace

CurlHttpGet::CurlHttpGet() { curl_global_init(CURL_GLOBAL_DEFAULT); }

CurlHttpGet::~CurlHttpGet() {
    g_stopping = true;
    WaitAll();
    curl_global_cleanup();
}

CurlHttpGet& CurlHttpGet::Instance() {
    static CurlHttpGet instance;
    return instance;
}

void CurlHttpGet::SetTimeouts(long connectSeconds, long totalSeconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    connectTimeout_ = connectSeconds;
    totalTimeout_ = totalSeconds;
}

void CurlHttpGet::Get(const std::string& url, HttpGetCallback done) {
    auto r = std::make_shared<Request>();
    r->url = url;
    r->done = std::move(done);
    std::lock_guard<std::mutex> lock(mutex_);
    long connect = connectTimeout_, total = totalTimeout_;
    Request* raw = r.get();
    r->worker = std::thread([raw, connect, total] {
        Perform(raw->url, connect, total, raw->result);
        raw->finished = true;
    });
    requests_.push_back(std::move(r));
}

void CurlHttpGet::DeliverFinished() {
    std::vector<std::shared_ptr<Request>> ready;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto split = std::stable_partition(requests_.begin(), requests_.end(), [](const auto& r) { return !r->finished; });
        ready.assign(split, requests_.end());
        requests_.erase(split, requests_.end());
    }
    for (auto& r : ready) {
        if (r->worker.joinable()) r->worker.join();
        if (r->done) r->done(r->result);
    }
}

void CurlHttpGet::WaitAll() {
    std::vector<std::shared_ptr<Request>> all;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        all = requests_;
    }
    for (auto& r : all)
        if (r->worker.joinable()) r->worker.join();
}

size_t CurlHttpGet::Pending() {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_.size();
}

HttpGetFunction CurlHttpGet::Function() {
    return [](const std::string& url, HttpGetCallback done) { Instance().Get(url, std::move(done)); };
}

}  // namespace Platform

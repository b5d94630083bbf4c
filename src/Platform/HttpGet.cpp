#include "Platform/HttpGet.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "Framework/Http/HttpClient.h"

namespace Platform {

struct CurlHttpGet::Request {
    std::string url;
    std::optional<std::string> body;
    std::string contentType;
    HttpGetCallback done;
    HttpGetResult result;
    std::thread worker;
    std::atomic<bool> finished{false};
};

namespace {

// Set when the client shuts down: running transfers abort instead of holding up the exit.
std::atomic<bool> g_stopping{false};

void Perform(const std::string& url, const std::optional<std::string>& body, const std::string& contentType,
             long totalTimeout, HttpGetResult& out) {
    GameFramework::HttpRequest request;
    request.uri = url;
    request.postData = body;
    if (!contentType.empty()) request.headers.push_back("Content-Type: " + contentType);
    request.timeoutSeconds = static_cast<float>(totalTimeout);
    request.cancel = &g_stopping;
    GameFramework::HttpResponse response = GameFramework::HttpSend(request);
    out.statusCode = response.status;
    out.hasHeaders = response.status > 0;
    out.headers = std::move(response.headers);
    out.body = std::move(response.body);
    if (!response.ok) {
        out.error = response.status >= 400 ? "HTTP/1.1 " + std::to_string(response.status) : response.errorMessage;
        if (out.error.empty()) out.error = "The request failed.";
    }
}

}  // namespace

CurlHttpGet::CurlHttpGet() = default;

CurlHttpGet::~CurlHttpGet() {
    g_stopping = true;
    WaitAll();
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
    Start(url, std::nullopt, {}, std::move(done));
}

void CurlHttpGet::Post(const std::string& url, std::string body, const std::string& contentType, HttpGetCallback done) {
    Start(url, std::move(body), contentType, std::move(done));
}

void CurlHttpGet::Start(const std::string& url, std::optional<std::string> body, const std::string& contentType,
                        HttpGetCallback done) {
    auto r = std::make_shared<Request>();
    r->url = url;
    r->body = std::move(body);
    r->contentType = contentType;
    r->done = std::move(done);
    std::lock_guard<std::mutex> lock(mutex_);
    long total = totalTimeout_;
    Request* raw = r.get();
    r->worker = std::thread([raw, total] {
        Perform(raw->url, raw->body, raw->contentType, total, raw->result);
        raw->finished = true;
    });
    requests_.push_back(std::move(r));
}

void CurlHttpGet::DeliverFinished() {
    std::vector<std::shared_ptr<Request>> ready;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto split =
            std::stable_partition(requests_.begin(), requests_.end(), [](const auto& r) { return !r->finished; });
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

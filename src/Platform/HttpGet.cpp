/*
 * Runs GET and POST requests on one worker thread each and returns the results through callbacks
 * in DeliverFinished. Start puts a shared Request in requests_; its worker fills the result, then
 * sets finished, and DeliverFinished removes finished requests, joins their threads and calls
 * back. mutex_ guards the list and the timeouts, while the mutex in finish_ pairs the finished
 * flags with the wait in Shutdown. Shutdown cancels what is running and drops the list, so
 * callbacks still undelivered then are not run.
 */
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
    // The worker writes result before setting this, and the result is read only after it is seen
    // true; the order is what makes unlocked access to result work.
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
    // Points at a global, so the flag stays valid for a detached worker. Nothing resets it, so
    // requests started after Shutdown are cancelled too.
    request.cancel = &g_stopping;
    GameFramework::HttpResponse response = GameFramework::HttpSend(request);
    out.statusCode = response.status;
    out.hasHeaders = response.status > 0;
    out.headers = std::move(response.headers);
    out.body = std::move(response.body);
    if (!response.ok) {
        // A 404 reports "HTTP/1.1 404"; a failure without an error status uses the transfer's own
        // message. The fallback below matters because an empty error means success.
        out.error = response.status >= 400 ? "HTTP/1.1 " + std::to_string(response.status) : response.errorMessage;
        if (out.error.empty()) out.error = "The request failed.";
    }
}

}  // namespace

CurlHttpGet::CurlHttpGet() = default;

CurlHttpGet::~CurlHttpGet() {
    // With a limit of 0 this does not wait: finished workers are joined and the rest detached,
    // since destroying a joinable std::thread terminates the program.
    Shutdown(std::chrono::milliseconds(0));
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
    // The transfer library's set-up is not thread-safe: it is done here, before the worker.
    GameFramework::HttpGlobalInit();
    std::lock_guard<std::mutex> lock(mutex_);
    // Copied under the lock, so a later SetTimeouts affects only new requests and the worker never
    // touches the client object.
    long total = totalTimeout_;
    // The worker owns its request too, so one abandoned at exit never touches freed memory.
    r->worker = std::thread([finish = finish_, r, total] {
        Perform(r->url, r->body, r->contentType, total, r->result);
        // Setting the flag under this mutex keeps the notification from falling between Shutdown's
        // check and its wait, where it would be lost.
        std::lock_guard<std::mutex> done(finish->mutex);
        r->finished = true;
        finish->cv.notify_all();
    });
    requests_.push_back(std::move(r));
}

void CurlHttpGet::DeliverFinished() {
    std::vector<std::shared_ptr<Request>> ready;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Unfinished requests stay in front in their order; finished ones are delivered in the
        // order they were started, not the order they completed.
        auto split =
            std::stable_partition(requests_.begin(), requests_.end(), [](const auto& r) { return !r->finished; });
        ready.assign(split, requests_.end());
        requests_.erase(split, requests_.end());
    }
    // Callbacks run without mutex_, so one may start another request; Start locks the same
    // non-recursive mutex and would otherwise deadlock.
    for (auto& r : ready) {
        if (r->worker.joinable()) r->worker.join();
        if (r->done) r->done(r->result);
    }
}

void CurlHttpGet::WaitAll() {
    std::vector<std::shared_ptr<Request>> all;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Copies the list instead of taking it, so the joined requests remain for DeliverFinished
        // to call back.
        all = requests_;
    }
    for (auto& r : all)
        if (r->worker.joinable()) r->worker.join();
}

bool CurlHttpGet::Shutdown(std::chrono::milliseconds limit) {
    g_stopping = true;
    std::vector<std::shared_ptr<Request>> all;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        all.swap(requests_);
    }
    {
        std::unique_lock<std::mutex> lock(finish_->mutex);
        finish_->cv.wait_for(lock, limit, [&all] {
            return std::all_of(all.begin(), all.end(), [](const auto& r) { return r->finished.load(); });
        });
    }
    bool allDone = true;
    for (auto& r : all) {
        if (!r->worker.joinable()) continue;
        // Read again after the wait, so a worker that finished just past the limit is still joined
        // rather than counted as abandoned.
        if (r->finished) {
            r->worker.join();
        } else {
            r->worker.detach();
            allDone = false;
        }
    }
    return allDone;
}

size_t CurlHttpGet::Pending() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Includes requests that have finished but are not yet delivered.
    return requests_.size();
}

HttpGetFunction CurlHttpGet::Function() {
    return [](const std::string& url, HttpGetCallback done) { Instance().Get(url, std::move(done)); };
}

}  // namespace Platform

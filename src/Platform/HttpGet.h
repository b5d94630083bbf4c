// A plain HTTP GET with response headers: the request runs off the main thread and its result is
// handed back on the main thread when the owner delivers finished requests each frame.
#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

struct HttpGetResult {
    // Empty on success; the connection error, or "HTTP/1.1 <code>" for an error status.
    std::string error;
    long statusCode = 0;
    bool hasHeaders = false;
    // Header names upper-cased ("DATE"); the last response's headers after redirects.
    std::map<std::string, std::string> headers;
    std::string body;
};

using HttpGetCallback = std::function<void(const HttpGetResult&)>;
// Starts a GET of url; done is called later, on the main thread.
using HttpGetFunction = std::function<void(const std::string& url, HttpGetCallback done)>;

// libcurl behind HttpGetFunction: one worker thread per request.
class CurlHttpGet {
public:
    static CurlHttpGet& Instance();
    ~CurlHttpGet();

    void Get(const std::string& url, HttpGetCallback done);
    // A POST of body. The framework's transfer takes no request headers, so libcurl labels the
    // body as form data.
    void Post(const std::string& url, std::string body, const std::string& contentType, HttpGetCallback done);
    // Main thread: runs the callbacks of the requests that have finished.
    void DeliverFinished();
    // Blocks until every running request has finished (tests).
    void WaitAll();
    // The exit: running transfers are told to stop and get at most limit to do so; those still
    // running then are abandoned (their threads detached, never joined). True when none is left.
    bool Shutdown(std::chrono::milliseconds limit);
    size_t Pending();
    void SetTimeouts(long connectSeconds, long totalSeconds);

    // The function object form, for code that takes an HttpGetFunction.
    static HttpGetFunction Function();

private:
    CurlHttpGet();
    void Start(const std::string& url, std::optional<std::string> body, const std::string& contentType,
               HttpGetCallback done);
    struct Request;
    // Outlives the client for workers abandoned at exit.
    struct Finish {
        std::mutex mutex;
        std::condition_variable cv;
    };
    std::shared_ptr<Finish> finish_ = std::make_shared<Finish>();
    std::mutex mutex_;
    std::vector<std::shared_ptr<Request>> requests_;
    long connectTimeout_ = 5;
    long totalTimeout_ = 10;
};

}  // namespace Platform

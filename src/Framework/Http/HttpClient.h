// Blocking HTTP GET/POST over libcurl, for worker threads. TLS certificates and host names are
// verified, only http and https are allowed, redirects stay on those, and a time-out and a
// size limit bound every transfer.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace GameFramework {

struct HttpRequest {
    std::string uri;
    std::optional<std::string> postData;  // POST when set
    std::vector<std::string> headers;     // extra request headers, "Name: value"
    float timeoutSeconds = 30;
    int64_t maxBytes = 256ll << 20;
    const std::atomic<bool>* cancel = nullptr;         // checked while the transfer runs
    std::function<void(int64_t received)> onProgress;  // called on the worker thread
};

struct HttpResponse {
    bool ok = false;  // a 2xx answer, whole
    long status = 0;
    std::string body;
    std::map<std::string, std::string> headers;  // names in upper case
    std::string errorMessage;
};

// libcurl's (and the TLS library's) one-time set-up. It is not thread-safe: the program calls it
// on the main thread before any worker starts; HttpSend calls it too, for tests.
void HttpGlobalInit();
HttpResponse HttpSend(const HttpRequest& request);
// Takes one received header line into headers: "Name: value" under the upper-case name, a
// status line ("HTTP/...") starts a new answer (after a redirect) and clears them.
void ReadHeaderLine(std::string_view line, std::map<std::string, std::string>& headers);

}  // namespace GameFramework

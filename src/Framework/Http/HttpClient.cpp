/*
 * Runs one blocking libcurl transfer per call and turns the outcome into an HttpResponse. While
 * curl performs the transfer, it calls back into the functions below, which share a Transfer on
 * the sender's stack to fill in the body and headers, enforce the size limit and poll for
 * cancellation. The result is judged after the transfer: size limit first, then curl's own error,
 * then the HTTP status.
 */
#include "Framework/Http/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "Framework/Text.h"

namespace GameFramework {
namespace {

struct Transfer {
    const HttpRequest* request;
    HttpResponse* response;
    bool tooBig = false;
};

// Appends one received chunk. Returning fewer bytes than were offered makes curl abort with a
// write error, so tooBig records the real reason for HttpSend. A body of exactly maxBytes still
// passes.
size_t OnBody(char* data, size_t size, size_t n, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t bytes = size * n;
    if (static_cast<int64_t>(t->response->body.size() + bytes) > t->request->maxBytes) {
        t->tooBig = true;
        return 0;
    }
    t->response->body.append(data, bytes);
    if (t->request->onProgress) t->request->onProgress(static_cast<int64_t>(t->response->body.size()));
    return bytes;
}

size_t OnHeader(char* data, size_t size, size_t n, void* user) {
    auto* t = static_cast<Transfer*>(user);
    ReadHeaderLine(std::string_view(data, size * n), t->response->headers);
    return size * n;
}

// A non-zero result makes curl abort the transfer. Without a cancel flag in the request it runs to
// its end.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    return t->request->cancel && t->request->cancel->load() ? 1 : 0;
}

}  // namespace

// Splits at the first colon, so a value may hold more of them. "Content-Type: text/html" with its
// line end is stored as CONTENT-TYPE with the value "text/html". A repeated name keeps the last
// value, and the blank line that ends the headers changes nothing.
void ReadHeaderLine(std::string_view text, std::map<std::string, std::string>& headers) {
    std::string line(text);
    auto colon = line.find(':');
    if (colon != std::string::npos) {
        std::string name = line.substr(0, colon);
        std::string value = line.substr(colon + 1);
        auto trim = [](std::string& s) {
            while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
            size_t i = 0;
            while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
            s.erase(0, i);
        };
        trim(name);
        trim(value);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        if (!name.empty()) headers[name] = value;
    } else if (line.rfind("HTTP/", 0) == 0) {
        headers.clear();  // a new answer after a redirect
    }
}

void HttpGlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpResponse HttpSend(const HttpRequest& request) {
    HttpGlobalInit();
    HttpResponse response;
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.errorMessage = "Can not create HTTP client.";
        return response;
    }
    // Curl keeps only the address of this, so it must stay alive until curl_easy_perform returns.
    Transfer t{&request, &response};
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, request.uri.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals for time-outs, which do not work well with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // The limit for the whole transfer, in milliseconds. Connecting gets at most 15 seconds of it:
    // 30 gives 30000 and 15000, while 5 gives 5000 for both.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(std::min(request.timeoutSeconds, 15.0f) * 1000));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
    // Curl does not call the progress function unless this is switched off, and cancelling depends
    // on that function.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    if (request.postData) {
        // Makes the request a POST, even with an empty string. Curl does not copy the data, and
        // the explicit size lets it contain zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.postData->data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.postData->size()));
    }
    curl_slist* headerList = nullptr;
    for (const std::string& h : request.headers) headerList = curl_slist_append(headerList, h.c_str());
    if (headerList) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList);
    CURLcode code = curl_easy_perform(curl);
    // Must be read before the handle is cleaned up. The header list is also freed only after the
    // transfer has used it.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    curl_easy_cleanup(curl);
    curl_slist_free_all(headerList);
    // Checked before the curl code, which would report just a generic write error here.
    if (t.tooBig) {
        response.errorMessage = Text::Format("The answer is larger than {0} bytes.", request.maxBytes);
    } else if (code != CURLE_OK) {
        // The buffer starts empty, so an empty text means curl wrote no detail and its general
        // text for the code is used.
        response.errorMessage = errorBuffer[0] ? std::string(errorBuffer) : std::string(curl_easy_strerror(code));
    } else if (response.status < 200 || response.status >= 300) {
        response.errorMessage = Text::Format("HTTP status {0}.", response.status);
    } else {
        response.ok = true;
    }
    return response;
}

}  // namespace GameFramework

// A tiny HTTP/1.0 server on 127.0.0.1 for tests: fixed answers by path, one connection at a time.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace TestSupport {

// Answers HTTP requests on a loopback port from canned replies keyed by path. The constructor
// binds and listens before it starts the thread, so a client can connect as soon as the object
// exists. Serve then takes connections in turn: it reads the request head, records it, copies the
// matching answer, sends it and closes. The test's thread and the server thread share the three
// maps under mutex_. A path must be given to Set before it is requested, or the reply is a 404.
class LocalHttpServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
        std::string extraHeaders = {};  // "Name: value\r\n" lines
        int delayMs = 0;
        // Lets a test send malformed or cut-off replies. It overrides status, body and
        // extraHeaders, but delayMs still applies.
        std::string raw = {};  // when set, sent as it stands in place of the reply built from the fields above
    };

    LocalHttpServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 asks the kernel for a free port, so tests running in parallel don't collide;
        // getsockname below reads back the number for Url.
        a.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        ::listen(fd_, 16);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LocalHttpServer() {
        // Set before the shutdown, which makes a waiting accept fail: Serve then leaves its loop
        // and join can return.
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    std::string Url(const std::string& path = "") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    void Set(const std::string& path, Answer a) {
        std::lock_guard l(mutex_);
        answers_[path] = std::move(a);
    }
    int Hits(const std::string& path) {
        std::lock_guard l(mutex_);
        // A path not requested yet gets a new entry of 0, which is why this method cannot be
        // const.
        return hits_[path];
    }
    // The request line and headers of the last request for path.
    std::string LastRequestHead(const std::string& path) {
        std::lock_guard l(mutex_);
        return heads_[path];
    }

private:
    void Serve() {
        while (!stop_) {
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            std::string req;
            char buf[4096];
            // The blank line may arrive split over two reads, so the whole text is searched again
            // after each one. A request body is not waited for.
            while (req.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                req.append(buf, static_cast<size_t>(n));
            }
            auto sp1 = req.find(' ');
            auto sp2 = req.find(' ', sp1 + 1);
            // For "GET /a?x=1 HTTP/1.0" the spaces are at 3 and 10, giving the six characters
            // "/a?x=1"; the query is part of the key.
            std::string path = sp1 == std::string::npos ? "" : req.substr(sp1 + 1, sp2 - sp1 - 1);
            Answer a;
            a.status = 404;
            a.body = "not found";
            {
                std::lock_guard l(mutex_);
                // Counted before the reply goes out, so a client that has its answer will find the
                // hit recorded.
                ++hits_[path];
                heads_[path] = req.substr(0, req.find("\r\n\r\n"));
                auto it = answers_.find(path);
                if (it != answers_.end()) a = it->second;
            }
            // Sleeps on the copy with the lock released, so Set and Hits don't stall; the next
            // connection does wait.
            if (a.delayMs) std::this_thread::sleep_for(std::chrono::milliseconds(a.delayMs));
            std::string out = !a.raw.empty() ? a.raw
                                             : "HTTP/1.0 " + std::to_string(a.status) +
                                                   " X\r\nContent-Length: " + std::to_string(a.body.size()) + "\r\n" +
                                                   a.extraHeaders + "Connection: close\r\n\r\n" + a.body;
            size_t sent = 0;
            while (sent < out.size()) {
                // MSG_NOSIGNAL turns a client that hung up into an error return; otherwise SIGPIPE
                // could end the test process. A send may take part of the data, hence the loop.
                ssize_t n = ::send(c, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<size_t>(n);
            }
            ::close(c);
        }
    }
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::map<std::string, Answer> answers_;
    std::map<std::string, int> hits_;
    std::map<std::string, std::string> heads_;
    std::thread thread_;
};

}  // namespace TestSupport

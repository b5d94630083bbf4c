// A one-answer HTTP server on 127.0.0.1 for tests: every request gets the same reply.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

// The constructor opens the socket and starts the thread, which serves one connection at a time
// until the destructor ends it.
class LocalHttpServer {
public:
    explicit LocalHttpServer(std::string reply) : reply_(std::move(reply)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port; getsockname below reads back which one, for
        // Url().
        a.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        ::listen(fd_, 8);
        // Started after listen, so a client may connect as soon as the constructor returns, even
        // before the thread reaches accept.
        thread_ = std::thread([this] { Serve(); });
    }
    ~LocalHttpServer() {
        // Set before the shutdown that wakes a blocked accept, so the loop does not go round
        // again.
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        // Destroying a thread that is still joinable would terminate the program.
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    int Requests() const { return requests_; }

    // A reply with the given extra header lines (each ending in "\r\n").
    static std::string Reply(const std::string& headers, int status = 200) {
        // The length must match the two-byte body "ok".
        return "HTTP/1.1 " + std::to_string(status) + " X\r\n" + headers + "Content-Length: 2\r\nConnection: close\r\n\r\nok";
    }

private:
    void Serve() {
        while (!stop_) {
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            char buf[2048];
            std::string req;
            // The header may arrive in pieces, so the search covers all the text gathered so far.
            // A request body is not waited for.
            while (req.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                req.append(buf, static_cast<size_t>(n));
            }
            // Counted before the reply goes out, so a client holding its answer already finds
            // itself in Requests().
            ++requests_;
            ::send(c, reply_.data(), reply_.size(), MSG_NOSIGNAL);
            ::shutdown(c, SHUT_WR);
            ::close(c);
        }
    }
    std::string reply_;
    int fd_ = -1;
    int port_ = 0;
    // Atomic because the test's thread and the serving thread both use it.
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

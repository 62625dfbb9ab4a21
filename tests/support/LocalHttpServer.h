#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::test {

// A small HTTP server on 127.0.0.1 for the tests of web requests: it answers each request with
// a fixed status and body, or holds the connection open without a word (to make a client time
// out), and keeps the request line of everything it was asked.
class LocalHttpServer {
public:
    enum class Mode { Answer, Silent };

    explicit LocalHttpServer(Mode mode = Mode::Answer, int status = 200, std::string body = "ok");
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>"
    std::string address() const;
    // The request targets seen so far ("/aff_lsr?offer_id=..."), in order.
    std::vector<std::string> targets() const;

private:
    void Serve();

    Mode mode_;
    int status_;
    std::string body_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> targets_;
    std::vector<int> held_;
    std::thread thread_;
};

}  // namespace engine::test

/*
 * Answers HTTP requests on the loopback interface from a background thread, one connection at a
 * time. The constructor binds and listens before it starts the thread, so a client can connect as
 * soon as the object exists. Serve notes each request's target under the mutex, then replies or
 * keeps the socket open, depending on the mode. The destructor sets the stop flag and joins the
 * thread before it closes the sockets.
 */
#include "tests/support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace engine::test {
namespace {

// Reads up to the end of the request's headers (GET has no body).
std::string ReadRequest(int socket) {
    std::string request;
    char buffer[1024];
    // The size is tested before each read of up to 1024 bytes, so a request with no blank line
    // ends at 17407 bytes at most.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
        pollfd ready{socket, POLLIN, 0};
        if (::poll(&ready, 1, 2000) <= 0) {
            break;
        }
        const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
        if (n <= 0) {
            break;
        }
        request.append(buffer, static_cast<size_t>(n));
    }
    return request;
}

// "GET /path?query HTTP/1.1" gives "/path?query".
std::string TargetOf(const std::string& request) {
    const size_t first = request.find(' ');
    const size_t second = request.find(' ', first + 1);
    // With no space at all, first + 1 wraps round to 0 and the second search fails too, so the
    // result is empty.
    if (first == std::string::npos || second == std::string::npos) {
        return {};
    }
    return request.substr(first + 1, second - first - 1);
}

}  // namespace

LocalHttpServer::LocalHttpServer(Mode mode, int status, std::string body)
    : mode_(mode), status_(status), body_(std::move(body)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;  // any free port
    if (listener_ < 0 ||
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 8) != 0) {
        throw std::runtime_error("the test server cannot listen on 127.0.0.1");
    }
    // Binding to port 0 let the system choose, so the real number has to be read back.
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer() {
    stopping_ = true;
    thread_.join();
    for (int socket : held_) {
        ::close(socket);
    }
    ::close(listener_);
}

std::string LocalHttpServer::address() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

std::vector<std::string> LocalHttpServer::targets() const {
    std::lock_guard lock(mutex_);
    return targets_;
}

void LocalHttpServer::Serve() {
    while (!stopping_) {
        pollfd ready{listener_, POLLIN, 0};
        // The 50 ms limit brings the loop back to stopping_ when nobody connects; without it the
        // destructor's join could wait forever.
        if (::poll(&ready, 1, 50) <= 0) {
            continue;
        }
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) {
            continue;
        }
        const std::string target = TargetOf(ReadRequest(client));
        {
            // Stored before the answer goes out, so a client that has its reply finds its target
            // in targets().
            std::lock_guard lock(mutex_);
            targets_.push_back(target);
        }
        if (mode_ == Mode::Silent) {
            held_.push_back(client);  // never answered; closed when the server goes
            continue;
        }
        const std::string answer =
            "HTTP/1.1 " + std::to_string(status_) +
            " Test\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body_.size()) +
            "\r\nConnection: close\r\n\r\n" + body_;
        ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
        ::close(client);
    }
}

}  // namespace engine::test

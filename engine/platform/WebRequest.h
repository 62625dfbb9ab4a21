#pragma once

#include <memory>
#include <mutex>
#include <string>

namespace engine {

// What a finished request brought back. `ok` is a transfer that completed with a status below
// 400 (a file address has no status and is ok when read); otherwise `error` says why.
struct WebResponse {
    bool ok = false;
    long status = 0;
    std::string text;
    std::string error;
};

// One request in flight: the client finishes it, possibly from another thread; the game polls
// it from its own.
class WebRequest {
public:
    explicit WebRequest(std::string url) : url_(std::move(url)) {}

    const std::string& url() const { return url_; }
    bool isDone() const;
    // The answer once done; an empty response before.
    WebResponse response() const;
    void Finish(WebResponse response);

private:
    std::string url_;
    mutable std::mutex mutex_;
    bool done_ = false;
    WebResponse response_;
};

// Makes GET requests: web addresses and file addresses alike.
class WebClient {
public:
    // The client the host installed; until then one that fails every request at once. The one
    // set is not owned and must outlive its use; nullptr puts the failing one back.
    static WebClient& Current();
    static void SetCurrent(WebClient* client);

    virtual ~WebClient() = default;

    // Starts a GET of `url` that gives up after `timeoutSeconds`; never blocks.
    virtual std::shared_ptr<WebRequest> Get(const std::string& url, double timeoutSeconds) = 0;
};

}  // namespace engine

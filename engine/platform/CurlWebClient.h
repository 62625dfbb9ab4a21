#pragma once

#include "engine/platform/WebRequest.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// GET requests through libcurl, each on a thread of its own so that the frame never waits:
// redirects followed, TLS checked, the time-out covering the whole transfer. Destroying the
// client stops the transfers still running and waits for their threads.
class CurlWebClient : public WebClient {
public:
    CurlWebClient();
    ~CurlWebClient() override;
    CurlWebClient(const CurlWebClient&) = delete;
    CurlWebClient& operator=(const CurlWebClient&) = delete;

    std::shared_ptr<WebRequest> Get(const std::string& url, double timeoutSeconds) override;

private:
    void Transfer(const std::shared_ptr<WebRequest>& request, long timeoutMillis);

    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::vector<std::thread> threads_;
};

}  // namespace engine

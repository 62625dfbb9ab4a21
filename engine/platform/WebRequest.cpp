#include "engine/platform/WebRequest.h"

#include <atomic>

namespace engine {
namespace {

// No client installed: every request ends at once, failed.
class FailingWebClient : public WebClient {
public:
    std::shared_ptr<WebRequest> Get(const std::string& url, double) override {
        auto request = std::make_shared<WebRequest>(url);
        request->Finish({false, 0, {}, "no web client"});
        return request;
    }
};

FailingWebClient gFailing;
std::atomic<WebClient*> gCurrent{nullptr};

}  // namespace

WebClient& WebClient::Current() {
    WebClient* client = gCurrent.load();
    return client ? *client : gFailing;
}

void WebClient::SetCurrent(WebClient* client) {
    gCurrent.store(client);
}

bool WebRequest::isDone() const {
    std::lock_guard lock(mutex_);
    return done_;
}

WebResponse WebRequest::response() const {
    std::lock_guard lock(mutex_);
    return done_ ? response_ : WebResponse{};
}

void WebRequest::Finish(WebResponse response) {
    std::lock_guard lock(mutex_);
    // The first answer stands: a late one from a client being torn down changes nothing.
    if (done_) {
        return;
    }
    response_ = std::move(response);
    done_ = true;
}

}  // namespace engine

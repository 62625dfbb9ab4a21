/*
 * Records each Get and serves it from the answers set by Prepare; a request without one is shared
 * with the caller and kept until AnswerPending finishes it.
 */
#include "tests/support/ScriptedWebClient.h"

namespace engine {

std::shared_ptr<WebRequest> ScriptedWebClient::Get(const std::string& url, double timeoutSeconds) {
    urls_.push_back(url);
    timeouts_.push_back(timeoutSeconds);
    auto request = std::make_shared<WebRequest>(url);
    if (auto found = prepared_.find(url); found != prepared_.end()) {
        request->Finish(found->second);
    } else {
        pending_.push_back(request);
    }
    return request;
}

// Replaces an earlier answer for the same URL; requests already waiting are not touched.
void ScriptedWebClient::Prepare(const std::string& url, WebResponse response) {
    prepared_[url] = std::move(response);
}

void ScriptedWebClient::AnswerPending(const WebResponse& response) {
    for (const auto& request : pending_) {
        request->Finish(response);
    }
    pending_.clear();
}

}  // namespace engine

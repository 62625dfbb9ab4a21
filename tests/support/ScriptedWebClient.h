#pragma once

#include "engine/platform/WebRequest.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Web requests for tests: every URL asked is kept; a URL with a prepared answer gets it at once,
// any other waits until the test answers it (or fails it with the default, when one is set).
class ScriptedWebClient : public WebClient {
public:
    std::shared_ptr<WebRequest> Get(const std::string& url, double timeoutSeconds) override;

    void Prepare(const std::string& url, WebResponse response);
    // Answers every request still waiting with `response`.
    void AnswerPending(const WebResponse& response);

    const std::vector<std::string>& urls() const { return urls_; }
    const std::vector<double>& timeouts() const { return timeouts_; }

private:
    std::map<std::string, WebResponse> prepared_;
    std::vector<std::string> urls_;
    std::vector<double> timeouts_;
    std::vector<std::shared_ptr<WebRequest>> pending_;
};

}  // namespace engine

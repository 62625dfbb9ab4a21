#pragma once

#include "engine/core/Component.h"

#include <memory>
#include <string>

namespace engine {
class Routine;
class WebRequest;
}  // namespace engine

namespace game {

// The partner's install report: one GET to the affiliate tracking service, its answer logged.
// No address is configured by default, and then nothing is sent.
class ZanboSendInfoScript : public engine::Component {
public:
    // The report's address: <service>/aff_lsr?offer_id=...&aff_id=...&adv_sub=, from the partner
    // settings; empty when the deal names no service.
    inline static std::string url;

    // Seconds the report waits for an answer.
    float timeout = 10.0f;

    void Awake() override;

    // A purchase report, which the deal does not use.
    void Send(double price, const std::string& currency);
    // Sends the install report and logs its answer.
    void NewResult();

    // The address for a service and the deal's ids; empty without a service.
    static std::string ReportUrl(const std::string& service, const std::string& offerId,
                                 const std::string& affId);

private:
    engine::Routine Result(std::shared_ptr<engine::WebRequest> request);
};

}  // namespace game

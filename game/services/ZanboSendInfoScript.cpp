/*
 * Builds the report address when the component wakes and sends one GET to it on request. The
 * address is static and so shared by every instance; until Awake() has filled it, NewResult()
 * finds it empty and only logs that nothing was sent.
 */
#include "game/services/ZanboSendInfoScript.h"

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/platform/WebRequest.h"
#include "game/services/PartnerSettings.h"

#include <fmt/format.h>

namespace game {

void ZanboSendInfoScript::Awake() {
    const PartnerSettings& settings = PartnerSettings::Current();
    url = ReportUrl(settings.reportAddress, settings.offerId, settings.affId);
}

std::string ZanboSendInfoScript::ReportUrl(const std::string& service, const std::string& offerId,
                                           const std::string& affId) {
    if (service.empty()) {
        return {};
    }
    // Trailing slashes are dropped, so a service that ends in "//" still gets exactly one "/"
    // before aff_lsr.
    std::string base = service;
    while (!base.empty() && base.back() == '/') {
        base.pop_back();
    }
    return fmt::format("{}/aff_lsr?offer_id={}&aff_id={}&adv_sub=", base, offerId, affId);
}

void ZanboSendInfoScript::Send(double /*price*/, const std::string& /*currency*/) {}

void ZanboSendInfoScript::NewResult() {
    if (url.empty()) {
        engine::Log::Info("install report: no address configured; nothing sent");
        return;
    }
    StartRoutine(Result(engine::WebClient::Current().Get(url, timeout)));
}

// The shared pointer is held by value in the coroutine's frame, which keeps the request alive over
// the frames it waits.
engine::Routine ZanboSendInfoScript::Result(std::shared_ptr<engine::WebRequest> request) {
    while (!request->isDone()) {
        co_await engine::NextFrame();
    }
    const engine::WebResponse response = request->response();
    if (response.ok) {
        engine::Log::Info("install report: {}", response.text);
    } else {
        // The report is best effort: a failure is only noted.
        engine::Log::Info("install report failed: {}", response.error);
    }
}

}  // namespace game

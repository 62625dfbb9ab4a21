/*
 * Plays the part of an ad network whose answers are queued as closures and run by Update. Loads
 * and shows are recorded at once, while their events wait for the next Update. The methods meant
 * for the test, such as Fill and Hide, raise their events immediately, and the queued closures go
 * through the same methods. The ready flags and the unit on screen are shared by both routes.
 */
#include "tests/support/ScriptedAdService.h"

namespace engine {

void ScriptedAdService::Record(const std::string& what, AdFormat format, const std::string& unit) {
    calls.push_back({what, format, unit, now_});
}

void ScriptedAdService::Initialize() {
    // Initialising has no format or unit; Interstitial is a filler here, as it is for banners.
    Record("initialize", AdFormat::Interstitial, "");
    if (answersInitialize) {
        queued_.push_back([this] { FinishInitialize(); });
    }
}

void ScriptedAdService::SetHasUserConsent(bool value) {
    consents.push_back(value);
}

void ScriptedAdService::FinishInitialize() {
    initializedFlag = true;
    initialized.Raise();
}

void ScriptedAdService::Load(AdFormat format, const std::string& unit, Answer answer) {
    Record("load", format, unit);
    if (answer == Answer::Fill) {
        // The unit is captured by copy, because the caller's string may be gone by the time Update
        // runs this.
        queued_.push_back([this, format, unit] { Fill(format, unit); });
    } else if (answer == Answer::Fail) {
        queued_.push_back([this, format, unit] { FailLoad(format, unit); });
    }
}

void ScriptedAdService::LoadInterstitial(const std::string& unit) {
    Load(AdFormat::Interstitial, unit, interstitialLoads);
}

void ScriptedAdService::LoadRewarded(const std::string& unit) {
    Load(AdFormat::Rewarded, unit, rewardedLoads);
}

bool ScriptedAdService::IsInterstitialReady(const std::string& unit) const {
    // Uses find because operator[] would insert an entry, which a const method cannot do; a unit
    // never loaded counts as not ready.
    auto it = ready_.find({AdFormat::Interstitial, unit});
    return it != ready_.end() && it->second;
}

bool ScriptedAdService::IsRewardedReady(const std::string& unit) const {
    auto it = ready_.find({AdFormat::Rewarded, unit});
    return it != ready_.end() && it->second;
}

void ScriptedAdService::Show(AdFormat format, const std::string& unit) {
    Record("show", format, unit);
    // A show is refused when the unit has no fill or another ad is on screen. The refusal leaves
    // the ad on screen alone, and a loaded unit stays ready.
    if (!ready_[{format, unit}] || !showing_.empty()) {
        queued_.push_back([this, format, unit] { EventsOf(format).displayFailed.Raise(unit); });
        return;
    }
    // The fill is used up and the screen taken at once, before the displayed event, so a second
    // show in the same frame is refused.
    ready_[{format, unit}] = false;
    showing_ = unit;
    queued_.push_back([this, format, unit] {
        EventsOf(format).displayed.Raise(unit);
        if (closesShownAds) {
            Hide(format, unit);
        }
    });
}

void ScriptedAdService::ShowInterstitial(const std::string& unit) {
    Show(AdFormat::Interstitial, unit);
}

void ScriptedAdService::ShowRewarded(const std::string& unit) {
    Show(AdFormat::Rewarded, unit);
}

void ScriptedAdService::CreateBanner(const std::string& unit, unsigned background) {
    Record("banner", AdFormat::Interstitial, unit);
    bannerBackground = background;
}

void ScriptedAdService::ShowBanner(const std::string&) {
    bannerShown = true;
}

void ScriptedAdService::HideBanner(const std::string&) {
    bannerShown = false;
}

void ScriptedAdService::Update(double realtime) {
    now_ = realtime;
    std::vector<std::function<void()>> due;
    // Swapping the queue out first means that calls queued by a handler run at the next Update,
    // and that the loop never walks a vector that is growing. For example, a loaded handler that
    // shows the ad gets its displayed event one Update later.
    due.swap(queued_);
    for (auto& call : due) {
        call();
    }
}

void ScriptedAdService::Fill(AdFormat format, const std::string& unit) {
    // Set before the event, so that a handler can show the ad straight away.
    ready_[{format, unit}] = true;
    EventsOf(format).loaded.Raise(unit);
}

void ScriptedAdService::FailLoad(AdFormat format, const std::string& unit) {
    ready_[{format, unit}] = false;
    EventsOf(format).loadFailed.Raise(unit, "no fill");
}

void ScriptedAdService::FailDisplay(AdFormat format, const std::string& unit) {
    if (showing_ == unit) {
        showing_.clear();
    }
    EventsOf(format).displayFailed.Raise(unit);
}

void ScriptedAdService::Reward(const std::string& unit) {
    rewarded.rewardReceived.Raise(unit);
}

void ScriptedAdService::Hide(AdFormat format, const std::string& unit) {
    // The screen is freed before the event so that a handler can show the next ad. Hiding some
    // other unit leaves the current one in place.
    if (showing_ == unit) {
        showing_.clear();
    }
    EventsOf(format).hidden.Raise(unit);
}

std::vector<ScriptedAdService::Call> ScriptedAdService::CallsOf(const std::string& what) const {
    std::vector<Call> found;
    for (const Call& call : calls) {
        if (call.what == what) {
            found.push_back(call);
        }
    }
    return found;
}

std::vector<ScriptedAdService::Call> ScriptedAdService::CallsOf(const std::string& what,
                                                                AdFormat format) const {
    std::vector<Call> found;
    for (const Call& call : CallsOf(what)) {
        if (call.format == format) {
            found.push_back(call);
        }
    }
    return found;
}

}  // namespace engine

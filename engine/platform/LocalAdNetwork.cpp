/*
 * Plays an ad network inside the process. Requests change a unit's state at once, but the events
 * they lead to are raised from Update. A unit goes from Idle to Loading, Ready, Showing and back
 * to Idle, and one full-screen ad at a time can be visible. Update starts the service, runs the
 * queued calls, finishes the loads that are due and then advances the ad on screen, in that order.
 * One seeded generator decides failures, fills and pictures, so the same calls at the same times
 * repeat the same outcome.
 */
#include "engine/platform/LocalAdNetwork.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr const char* kNoFill = "no fill";
constexpr const char* kNetworkError = "network error";

int SecondsLeft(double until, double elapsed) {
    // Rounding up keeps the last second at 1 until it is over: a 5 s wait with 3.2 s elapsed
    // leaves 1.8 and reads 2. Past the end the negative rest becomes 0.
    return std::max(0, static_cast<int>(std::ceil(until - elapsed)));
}

}  // namespace

LocalAdNetwork::LocalAdNetwork(LocalNetworkConfig config)
    : config_(std::move(config)), random_(config_.seed) {}

void LocalAdNetwork::Initialize() {
    if (initialized_) {
        // Every start asked of a running service is answered, as the first one was.
        queued_.push_back([this] { initialized.Raise(); });
        return;
    }
    // Asking again during the start keeps the first due time, so repeated calls cannot put it off.
    if (!starting_) {
        starting_ = true;
        initDue_ = now_ + config_.initLatency;
    }
}

double LocalAdNetwork::Draw() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(random_);
}

void LocalAdNetwork::Load(const std::string& id, AdFormat format) {
    Unit& unit = units_[id];
    unit.format = format;
    if (unit.status != Status::Idle) {
        return;  // already on its way, ready or on screen
    }
    unit.status = Status::Loading;
    // A load asked before the service is up is held, and Update gives it a new due time at the
    // start.
    unit.waitsForStart = !initialized_;
    unit.due = now_ + config_.loadLatency;
}

void LocalAdNetwork::LoadInterstitial(const std::string& unit) {
    Load(unit, AdFormat::Interstitial);
}

void LocalAdNetwork::LoadRewarded(const std::string& unit) {
    Load(unit, AdFormat::Rewarded);
}

bool LocalAdNetwork::IsReady(const std::string& id, AdFormat format) const {
    auto it = units_.find(id);
    return it != units_.end() && it->second.format == format && it->second.status == Status::Ready;
}

bool LocalAdNetwork::IsInterstitialReady(const std::string& unit) const {
    return IsReady(unit, AdFormat::Interstitial);
}

bool LocalAdNetwork::IsRewardedReady(const std::string& unit) const {
    return IsReady(unit, AdFormat::Rewarded);
}

void LocalAdNetwork::Show(const std::string& id, AdFormat format) {
    AdUnitEvents& events = EventsOf(format);
    // This refusal uses no draw and leaves the unit's status alone, so an ad that was ready stays
    // ready for a later try.
    if (!IsReady(id, format) || state_.visible) {
        queued_.push_back([&events, id] { events.displayFailed.Raise(id); });
        return;
    }
    Unit& unit = units_[id];
    if (Draw() < config_.displayFailureRate) {
        // A failed display uses the ad up; the unit has to be loaded again.
        unit.status = Status::Idle;
        queued_.push_back([&events, id] { events.displayFailed.Raise(id); });
        return;
    }
    unit.status = Status::Showing;
    showing_ = id;
    closeAsked_ = false;
    state_.visible = true;
    state_.format = format;
    state_.closable = false;
    state_.rewardEarned = false;
    state_.personalised = consent_;
    state_.secondsLeft = SecondsLeft(
        format == AdFormat::Interstitial ? config_.interstitialCloseAfter : config_.rewardedLength,
        0.0);
    // With no creatives configured the index is still 0, so this check leads to empty texts
    // instead of a read past the list.
    if (unit.creative < config_.creatives.size()) {
        const HouseCreative& creative = config_.creatives[unit.creative];
        state_.sprite = creative.sprite;
        state_.title = creative.title;
        state_.line = creative.line;
    } else {
        state_.sprite.clear();
        state_.title.clear();
        state_.line.clear();
    }
    // The countdown starts with the first frame that shows it.
    shownAt_ = -1.0;
    const double revenue = config_.revenue;
    // Runs in the next Update before Advance, so the ad's first step sees no time elapsed. Until
    // then the negative shownAt_ keeps Advance from counting or closing.
    queued_.push_back([this, &events, id, revenue] {
        shownAt_ = now_;
        events.displayed.Raise(id);
        events.revenuePaid.Raise(id, revenue);
    });
}

void LocalAdNetwork::ShowInterstitial(const std::string& unit) {
    Show(unit, AdFormat::Interstitial);
}

void LocalAdNetwork::ShowRewarded(const std::string& unit) {
    Show(unit, AdFormat::Rewarded);
}

void LocalAdNetwork::CreateBanner(const std::string& unit, unsigned) {
    banner_ = unit;
}

void LocalAdNetwork::ShowBanner(const std::string& unit) {
    // The last banner created is the one that can be shown; an empty name never matches.
    if (unit == banner_ && !banner_.empty()) {
        state_.banner = true;
    }
}

void LocalAdNetwork::HideBanner(const std::string& unit) {
    if (unit == banner_) {
        state_.banner = false;
    }
}

void LocalAdNetwork::RequestClose() {
    // A press before the close button shows is no close.
    if (state_.visible && state_.closable) {
        closeAsked_ = true;
    }
}

void LocalAdNetwork::Click() {
    if (state_.visible) {
        // The queued call needs its own copy, as showing_ may be cleared before the event is
        // raised.
        const std::string id = showing_;
        AdUnitEvents& events = EventsOf(state_.format);
        queued_.push_back([&events, id] { events.clicked.Raise(id); });
    }
}

void LocalAdNetwork::Update(double realtime) {
    now_ = realtime;
    if (starting_ && now_ >= initDue_) {
        starting_ = false;
        initialized_ = true;
        // Held loads count their latency from here: a start at 2 s with a latency of 1 s makes
        // them due at 3 s, however early they were asked.
        for (auto& [id, unit] : units_) {
            if (unit.status == Status::Loading && unit.waitsForStart) {
                unit.waitsForStart = false;
                unit.due = now_ + config_.loadLatency;
            }
        }
        initialized.Raise();
    }
    // Handlers may ask for more; that waits for the next frame.
    std::vector<std::function<void()>> due;
    due.swap(queued_);
    for (auto& call : due) {
        call();
    }
    // The due ids are gathered first because FinishLoad runs handlers that may load other units
    // and so change the map during the walk.
    std::vector<std::string> loads;
    for (const auto& [id, unit] : units_) {
        if (unit.status == Status::Loading && !unit.waitsForStart && unit.due <= now_) {
            loads.push_back(id);
        }
    }
    for (const std::string& id : loads) {
        FinishLoad(id);
    }
    Advance(now_);
}

// Failure is drawn before fill: with a failure rate of 0.1 and a fill rate of 0.8, about 10% of
// loads end in a network error, 18% in no fill and 72% are ready. The status is set before each
// event, so a handler already sees the result.
void LocalAdNetwork::FinishLoad(const std::string& id) {
    Unit& unit = units_[id];
    if (unit.status != Status::Loading) {
        return;
    }
    AdUnitEvents& events = EventsOf(unit.format);
    if (Draw() < config_.failureRate) {
        unit.status = Status::Idle;
        events.loadFailed.Raise(id, kNetworkError);
        return;
    }
    if (Draw() >= config_.fillRate) {
        unit.status = Status::Idle;
        events.loadFailed.Raise(id, kNoFill);
        return;
    }
    unit.status = Status::Ready;
    if (!config_.creatives.empty()) {
        unit.creative = static_cast<size_t>(random_() % config_.creatives.size());
    }
    events.loaded.Raise(id);
}

void LocalAdNetwork::Advance(double realtime) {
    if (!state_.visible || shownAt_ < 0.0) {
        return;
    }
    const double elapsed = realtime - shownAt_;
    bool closeNow = false;
    if (state_.format == AdFormat::Interstitial) {
        state_.closable = elapsed >= config_.interstitialCloseAfter;
        state_.secondsLeft = SecondsLeft(config_.interstitialCloseAfter, elapsed);
        closeNow = state_.closable && (closeAsked_ || selfClosing_);
    } else {
        if (!state_.rewardEarned && elapsed >= config_.rewardedLength) {
            // Set before the event, so one showing pays once however many frames follow.
            state_.rewardEarned = true;
            rewarded.rewardReceived.Raise(showing_);
        }
        state_.closable = state_.rewardEarned || elapsed >= config_.rewardedCloseAfter;
        state_.secondsLeft = SecondsLeft(config_.rewardedLength, elapsed);
        // A press may close the ad unpaid, but self-closing waits for the reward. With a length of
        // 15 s and closing allowed after 5 s, a press at 7 s hides it without a reward.
        closeNow = (state_.closable && closeAsked_) || (selfClosing_ && state_.rewardEarned);
    }
    if (closeNow) {
        Close();
    }
}

void LocalAdNetwork::Close() {
    const std::string id = showing_;
    const AdFormat format = state_.format;
    units_[id].status = Status::Idle;
    showing_.clear();
    closeAsked_ = false;
    shownAt_ = -1.0;
    state_.visible = false;
    state_.closable = false;
    // Raised last, when the unit is idle and the screen is free, so a handler can load or show the
    // next ad right away.
    EventsOf(format).hidden.Raise(id);
}

}  // namespace engine

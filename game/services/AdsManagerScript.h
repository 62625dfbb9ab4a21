#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/EnumNames.h"

#include <array>
#include <cstdint>
#include <string>

namespace game {

class LevelDataScript;
class PanelBoostScript;
class PanelPauseScript;
class UnlockLevelScript;

// The game's one gateway to the ad service, on the long-lived object "AdsManager": it starts the
// service, keeps one interstitial and one rewarded video loaded, freezes game time and mutes the
// music during an interstitial, and pays the panel whose rewarded video was watched.
class AdsManagerScript : public engine::Component {
public:
    // The reward the video on screen pays for.
    enum Rewarded { level = 0, rez = 1, boost = 2 };

    Rewarded currRewarded = level;
    engine::Ref<UnlockLevelScript> unlockLevel;
    engine::Ref<PanelBoostScript> panelBoost;
    // The in-level pause panel while it is registered; no ad flow consults it.
    engine::Ref<PanelPauseScript> panelPauseScript;
    bool pauseAvailable = false;
    // The partner-device edition, where rewarded videos are never ready.
    bool zanbo = false;
    // The ad units, from the ad configuration unless set in the scene.
    std::string adUnitId;
    std::string adUntitRewardedId;
    // Load failures in a row, shared by both units.
    int retryAttempt = 0;
    inline static bool exist = false;
    // Seconds since start: 35 s after the last interstitial asked for past it.
    inline static int startTime = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowAd();
    void ForceAds();
    bool IsRewardedReady() const;
    void ShowRewardedUnlock(UnlockLevelScript* tmp);
    void ShowBoost(PanelBoostScript* tmp);
    void DefinePausePanel(PanelPauseScript* panel);
    void RemovePause();
    void LoadsEndTuto();
    void StopMusic();
    void AllowMusic();
    // The partner check, 3 s after start.
    void DefineZanbo();
    // Load the next ad of each unit (also the back-off's timed calls).
    void LoadInterstitial();
    void LoadRewardedAd();

private:
    void OnSdkInitialized();
    void OnInterstitialLoaded(const std::string& unit);
    void OnInterstitialLoadFailed(const std::string& unit, const std::string& error);
    void OnInterstitialEnded(const std::string& unit);
    void OnRewardedLoaded(const std::string& unit);
    void OnRewardedLoadFailed(const std::string& unit, const std::string& error);
    void OnRewardedEnded(const std::string& unit);
    void OnRewardReceived(const std::string& unit);
    void ScheduleRetry(const char* load);
    bool ShowRewarded(Rewarded kind);
    void Unsubscribe();

    // The level whose clock the interstitial on screen holds, if one was running.
    engine::Ref<LevelDataScript> heldLevel_;
    uint64_t logToken_ = 0;
    bool owner_ = false;
    bool adsSetUp_ = false;
    bool interstitialShowing_ = false;
    bool rewardedShowing_ = false;
};

}  // namespace game

template <>
struct engine::EnumNames<game::AdsManagerScript::Rewarded> {
    static constexpr std::array names{"level", "rez", "boost"};
};

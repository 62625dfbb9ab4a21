#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/Instant.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class GameSettingsScript;
class SkinsSettingsScript;

// The menu's seven-day gift calendar: the first gift 20 minutes after the first start, each
// next one at the local midnight after a claim, and day 1 again for a player more than a day
// late. Opens itself as a pop-up when a gift is ready.
class DailyGiftScript : public engine::Component {
public:
    // Per day: its highlight and its label.
    std::vector<engine::Ref<engine::Image>> backgroundImage;
    std::vector<engine::Ref<engine::Text>> dayText;
    engine::Ref<engine::GameObject> mainGO;
    // Per day: the mark of a claimed gift.
    std::vector<engine::Ref<engine::GameObject>> gifts;
    // The skin of day 2 (entries 0 and 3), day 3 (1 and 4) and day 6 (2 and 5).
    std::vector<engine::Ref<engine::Image>> iconSkins;
    // The calendar place of the next gift, 0 to 6.
    int lastDay = 0;
    // The skin drawn for today's skin gift.
    std::string skinsRef;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void Show();
    void ClaimReward();
    // Opens the panel when a gift is ready.
    void RefreshText();
    // The back key: the gift waits for the next look.
    void Close();

    // When the next gift is ready.
    engine::Instant timeReward() const { return timeReward_; }
    bool IsOpen() const;

    static constexpr int kDays = 7;
    static constexpr int kFirstGiftMinutes = 20;
    static constexpr int kLateSeconds = 86'400;

private:
    void Reset();
    void DrawSkin();

    engine::Instant timeReward_{};
    engine::Ref<engine::Animator> animator_;
    engine::Ref<GameSettingsScript> settings_;
    engine::Ref<SkinsSettingsScript> skins_;
};

}  // namespace game

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <array>
#include <vector>

namespace game {

class GameSettingsScript;

// The upgrade tables of the three power-ups, on the long-lived object "BonusSettings": what a
// glider, a TNT or a nitro gives at its current upgrade level, and what the next level costs.
class BonusSettingsScript : public engine::Component {
public:
    enum class bonus { fly, tnt, nitro };

    // The speed, duration and area tables hold the value of level 1 at entry 0 and the gain of
    // each further level after it: level L is worth the sum of entries 0 to L - 1.
    // Gold to go from level L to L + 1, at entry L - 1.
    std::vector<int> price{5, 10, 100, 250, 450, 700, 1000, 1350};
    std::vector<int> speedSeagull{24, 1, 1, 1, 1, 1, 1, 1};
    std::vector<float> durationSeagull{2.3f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f};
    // The ground pound's blast radius; a scene played without this service reads the defaults.
    static constexpr std::array<float, 8> kUseTnt{3.0f, 0.2f, 0.2f, 0.3f, 0.3f, 0.4f, 0.4f, 0.5f};
    std::vector<float> useTnt{kUseTnt.begin(), kUseTnt.end()};
    std::vector<int> speedNitro{22, 1, 1, 1, 1, 1, 1, 1};
    std::vector<float> durationNitro{1.3f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f};
    inline static bool exist = false;
    // The wallet, which keeps the upgrade levels and the cards.
    engine::Ref<GameSettingsScript> settings;
    static constexpr int maxLevel = 8;

    void Awake() override;
    void OnDestroy() override;

    // The speed at the current level; the TNT has none (0).
    int GetCurrSpeed(bonus currBonus) const;
    // The glide or burn time in seconds at the current level, or the TNT's blast radius.
    float GetCurrDuration(bonus currBonus) const;
    // What the next level adds; 0 at the top level.
    int GetNextSpeed(bonus currBonus) const;
    float GetNextDuration(bonus currBonus) const;
    // Gold to reach the next level.
    int GetPrice(bonus currBonus) const;
    // Enough cards collected toward the next level.
    bool CanLevelUp(bonus currBonus) const;

    // The power-up's upgrade level, 1 to maxLevel.
    int Level(bonus currBonus) const;

private:
    void FindWallet();

    bool owner_ = false;
};

}  // namespace game

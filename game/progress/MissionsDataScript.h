#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace game {

class MissionsLevelScript;

// The mission table of every level, on the long-lived object "MissionsData": per level, the kinds
// of its three mission slots and their goals.
class MissionsDataScript : public engine::Component {
public:
    enum class missions { gold, secret, monster, noMonster, jump, box, plane, tnt, nitro };
    static constexpr int kKinds = 9;

    std::vector<missions> level_1;
    std::vector<int> value_1;
    std::vector<missions> level_2;
    std::vector<int> value_2;
    std::vector<missions> level_3;
    std::vector<int> value_3;
    std::vector<missions> level_4;
    std::vector<int> value_4;
    std::vector<missions> level_5;
    std::vector<int> value_5;
    std::vector<missions> level_6;
    std::vector<int> value_6;
    std::vector<missions> level_7;
    std::vector<int> value_7;
    std::vector<missions> level_8;
    std::vector<int> value_8;
    std::vector<missions> level_9;
    std::vector<int> value_9;
    std::vector<missions> level_10;
    std::vector<int> value_10;
    std::vector<missions> level_11;
    std::vector<int> value_11;
    std::vector<missions> level_12;
    std::vector<int> value_12;
    std::vector<missions> level_13;
    std::vector<int> value_13;
    std::vector<missions> level_14;
    std::vector<int> value_14;
    std::vector<missions> level_15;
    std::vector<int> value_15;
    std::vector<missions> level_16;
    std::vector<int> value_16;
    // The task texts by kind.
    std::vector<std::string> textMissions;
    engine::Ref<MissionsLevelScript> missionsLevel;

    inline static bool exist = false;

    void Awake() override;
    void OnDestroy() override;

    // {kind, goal, the player's count} of slot `pos`; currLevel -1 means the active scene's level.
    std::optional<std::array<int, 3>> GetBackMission(int pos, int currLevel) const;

    // The table number a scene name plays, or 0 for a scene that has none.
    static int TableOfScene(const std::string& sceneName);

private:
    bool owner_ = false;
};

}  // namespace game

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}  // namespace engine

namespace game {
class MedalReferenceScript;
class MissionsDataScript;
}  // namespace game

namespace host {

// The rules a level scene ("level_N") keeps beyond loading: the objects the game looks up, its
// secrets and emeralds, its entries in the mission and medal tables, and a kill volume under
// every surface the character can stand on.
class LevelRules {
public:
    // The tables the levels are judged against, as the boot scene holds them; either may be
    // missing, which breaks the rule that needs it.
    LevelRules(const game::MissionsDataScript* missions, const game::MedalReferenceScript* medals);

    // The rules with the tables of the boot scene's objects `boot` (may be null), else those the
    // level's own objects `level` hold.
    static LevelRules WithTablesOf(const std::vector<std::unique_ptr<engine::GameObject>>* boot,
                                   const std::vector<std::unique_ptr<engine::GameObject>>& level);

    // The level number of a scene named "level_N", else nullopt.
    static std::optional<int> LevelOfScene(const std::string& scene);

    // The first broken rule, as "<scene>: object '<name>': <what>", or nullopt when it keeps
    // them all. `roots` are the scene's objects as the loader built them.
    std::optional<std::string> Check(
        const std::string& scene,
        const std::vector<std::unique_ptr<engine::GameObject>>& roots) const;

private:
    const game::MissionsDataScript* missions_;
    const game::MedalReferenceScript* medals_;
};

}  // namespace host

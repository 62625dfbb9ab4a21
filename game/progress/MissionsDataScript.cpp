/*
 * Answers what a level's mission at a given position is, what it asks for and how far the player
 * has come. The kinds and goals come from this long-lived object's own tables, while the progress
 * comes from the MissionsLevelScript of the running scene. TableOfScene links the two by turning a
 * scene name into a table number.
 */
#include "game/progress/MissionsDataScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/core/LongLivedService.h"
#include "game/i18n/LanguageScript.h"
#include "game/progress/MissionsLevelScript.h"

namespace game {

namespace {

// The task texts of the nine kinds follow one another in the string table.
constexpr int kFirstTaskText = 9;

}  // namespace

void MissionsDataScript::Awake() {
    if (!LongLivedService::Claim(*this, exist)) {
        return;
    }
    owner_ = true;
    // Emptied first so that an index into the list is the mission kind: kind 0 reads string 9,
    // kind 4 string 13.
    textMissions.clear();
    for (int kind = 0; kind < kKinds; ++kind) {
        textMissions.push_back(LanguageScript::GetLowerString(kFirstTaskText + kind));
    }
    if (engine::GameObject* o = engine::GameObject::Find("Missions")) {
        missionsLevel = o->GetComponent<MissionsLevelScript>();
    }
}

void MissionsDataScript::OnDestroy() {
    // An instance that failed its claim must not clear the flag of the one that holds it.
    if (owner_) {
        exist = false;
    }
}

int MissionsDataScript::TableOfScene(const std::string& sceneName) {
    // The base and copy scenes, the sandbox and the hazards ground are test grounds that play
    // the tables of the levels they stand in for.
    if (sceneName == "level_base" || sceneName == "sandbox" || sceneName == "hazards") {
        return 1;
    }
    if (sceneName == "level_4 - Copy") {
        return 4;
    }
    constexpr std::string_view prefix = "level_";
    if (sceneName.size() <= prefix.size() || sceneName.compare(0, prefix.size(), prefix) != 0) {
        return 0;
    }
    int level = 0;
    for (size_t i = prefix.size(); i < sceneName.size(); ++i) {
        char c = sceneName[i];
        // Checking the number so far before adding a digit keeps long names from overflowing:
        // "level_170" reaches 17 and is refused at the 0. Any character that is not a digit
        // refuses the whole name.
        if (c < '0' || c > '9' || level > 16) {
            return 0;
        }
        level = level * 10 + (c - '0');
    }
    // 0 means no table; "level_12" gives 12 and "level_0" gives 0.
    return level >= 1 && level <= 16 ? level : 0;
}

// Returns the kind, the goal and the current count, in that order. A currLevel of -1 stands for
// the active scene. A level without a table or a position outside it gives nothing.
std::optional<std::array<int, 3>> MissionsDataScript::GetBackMission(int pos, int currLevel) const {
    int level =
        currLevel != -1 ? currLevel : TableOfScene(engine::SceneManager::GetActiveSceneName());
    const std::pair<const std::vector<missions>*, const std::vector<int>*> tables[] = {
        {&level_1, &value_1},   {&level_2, &value_2},   {&level_3, &value_3},
        {&level_4, &value_4},   {&level_5, &value_5},   {&level_6, &value_6},
        {&level_7, &value_7},   {&level_8, &value_8},   {&level_9, &value_9},
        {&level_10, &value_10}, {&level_11, &value_11}, {&level_12, &value_12},
        {&level_13, &value_13}, {&level_14, &value_14}, {&level_15, &value_15},
        {&level_16, &value_16}};
    if (level < 1 || level > 16 || pos < 0) {
        return std::nullopt;
    }
    const auto& [kinds, goals] = tables[level - 1];
    // Kinds and goals are parallel lists, so a position must exist in both.
    if (pos >= static_cast<int>(kinds->size()) || pos >= static_cast<int>(goals->size())) {
        return std::nullopt;
    }
    missions kind = (*kinds)[pos];
    int count = 0;
    // Looked up on every call: the counters live and die with each level scene.
    engine::GameObject* o = engine::GameObject::Find("Missions");
    // Without a counter object in the scene the mission is still returned, with a count of 0.
    if (const MissionsLevelScript* m = o ? o->GetComponent<MissionsLevelScript>() : nullptr) {
        count = m->CountOf(kind);
    }
    return std::array<int, 3>{static_cast<int>(kind), (*goals)[pos], count};
}

}  // namespace game

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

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
class GooglePlayGamesScript;
class MedalReferenceScript;
class MissionsDataScript;

// The level pop-up of the map, on the object "LaunchLevel": the level's missions and their
// stars, its medal times, the player's record and medal, and the play button that starts it.
class LaunchLevelScript : public engine::Component {
public:
    // Its animator opens it ("PopUpLevel") and closes it ("idle_popup_level").
    engine::Ref<engine::GameObject> popUpGO;
    // Shown while the level loads.
    engine::Ref<engine::GameObject> loading;
    // The scene of the level shown.
    std::string lastLevel;
    engine::Ref<engine::Text> levelName;
    std::vector<engine::Ref<engine::Text>> missions;
    std::vector<engine::Ref<engine::Text>> missionsValue;
    engine::Ref<engine::Text> recordTime;
    engine::Ref<engine::Text> boardScore_name;
    engine::Ref<engine::Text> boardScore_time;
    // One star per mission.
    std::vector<engine::Ref<engine::Image>> Allstars;
    // One per result: 0 no medal, 1 wood, 2 iron, 3 gold.
    std::vector<engine::Ref<engine::GameObject>> AllMedals;
    // The wood, iron and gold times.
    std::vector<engine::Ref<engine::Text>> valueMedal;
    // The weekly board of the ten best times.
    std::vector<engine::Ref<engine::Text>> rankingPos;
    std::vector<engine::Ref<engine::Text>> rankingName;
    std::vector<engine::Ref<engine::Text>> rankingScore;
    // The number of the level shown, as text.
    std::string currLevel;
    // The pop-up may be closed: not in its first moments, so the opening tap cannot close it.
    bool allowClose = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Opens the pop-up for a level given as its number in text.
    void PopUpLevel(std::string level);
    void ClosePopUp();
    void ShowLeaderBoard();
    // Starts the level shown.
    void LaunchLevel();
    // Lets the pop-up close again.
    void AllowClose();
    // The pop-up is on screen (its animator is in the open state).
    bool IsShowing() const;

    static constexpr double kCloseDelay = 0.42;

private:
    void ShowMissions(int level);
    void ShowMedals(int level);

    engine::Ref<engine::Animator> popUpLevel_;
    engine::Ref<GooglePlayGamesScript> googlePlay_;
    engine::Ref<GameSettingsScript> settings_;
    engine::Ref<MissionsDataScript> missionData_;
    engine::Ref<MedalReferenceScript> medalReference_;
};

}  // namespace game

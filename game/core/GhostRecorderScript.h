#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <string>

namespace game {

class CameraFollowScript;
class GhostRun;
class GhostScript;
class LevelDataScript;
class PlayerController;

// Records the character's run on the level clock and keeps it as the level's ghost when it
// beats the stored one; races the stored ghosts (the best run, and one imported) while the
// player runs. In a replay the best run plays alone and the camera follows it.
class GhostRecorderScript : public engine::Component {
public:
    // Scene values: the two ghosts.
    engine::Ref<GhostScript> best;
    engine::Ref<GhostScript> imported;

    // Set by the replay command before the level loads.
    inline static bool replay = false;

    GhostRecorderScript();
    ~GhostRecorderScript() override;

    void Start() override;
    void LateUpdate() override;

    // The run being recorded (its poses so far).
    const GhostRun& recording() const { return *recording_; }
    // A replay that has played its whole run.
    bool replayFinished() const { return replayFinished_; }

private:
    void FindPartners();
    void RaceStored(GhostScript* ghost, std::string_view kind, bool always);
    void StartReplay();
    void Record(std::int32_t timeMs);
    void Finish();
    void Restart();

    engine::Ref<LevelDataScript> levelData_;
    engine::Ref<PlayerController> player_;
    engine::Ref<CameraFollowScript> camera_;
    std::unique_ptr<GhostRun> recording_;
    std::int32_t nextSampleMs_ = 0;
    bool wasRunning_ = false;
    bool wasGliding_ = false;
    bool wasNitro_ = false;
    bool wasDead_ = false;
    bool finished_ = false;
    bool replayFinished_ = false;
};

}  // namespace game

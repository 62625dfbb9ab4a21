/*
 * Samples the character's pose and state changes on the level clock into one run, and drives the
 * stored ghosts from that same clock. Start must find the level data: without it nothing is
 * recorded or shown. LateUpdate then reads the clock once, shows the ghosts at that time and,
 * outside a replay, samples, finishes or starts over depending on the timer's state. A finished
 * run goes to the store only when it beats the one kept there.
 */
#include "game/core/GhostRecorderScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/platform/Clocks.h"
#include "engine/platform/TrustedClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/CameraFollowScript.h"
#include "game/core/GhostScript.h"
#include "game/core/LevelDataScript.h"
#include "game/core/PlayerController.h"
#include "game/progress/GhostRun.h"
#include "game/progress/GhostStore.h"
#include "game/progress/SavedKeys.h"

#include <chrono>
#include <cmath>
#include <optional>

namespace game {
namespace {

constexpr const char* kMainCameraTag = "MainCamera";
// Room for two minutes of poses before the recording grows, so that a run records without
// allocating frame after frame.
constexpr std::size_t kReservedPoses = 2 * 60 * 1000 / GhostRun::kSampleMs;

// Level time as whole milliseconds, rounded to nearest and never below zero: 1.2346 s gives 1235.
std::int32_t Millis(double seconds) {
    return static_cast<std::int32_t>(std::llround(std::max(seconds, 0.0) * 1000.0));
}

}  // namespace

// Defined here because the header only forward-declares GhostRun, and unique_ptr needs the
// complete type to delete it.
GhostRecorderScript::GhostRecorderScript() : recording_(std::make_unique<GhostRun>()) {}
GhostRecorderScript::~GhostRecorderScript() = default;

void GhostRecorderScript::Start() {
    FindPartners();
    if (!levelData_) {
        return;
    }
    // Filled in before any ghost is loaded, since RaceStored compares a stored run's content
    // version with this one.
    recording_->level = levelData_->level;
    recording_->contentVersion = GhostStore::ContentVersion(levelData_->level);
    recording_->poses.reserve(kReservedPoses);
    recording_->events.reserve(64);
    if (replay) {
        StartReplay();
        return;
    }
    // The setting decides only whether ghosts are raced; the run is recorded either way.
    bool shown = engine::PlayerPrefs::GetInt(SavedKeys::kShowGhost.name,
                                             SavedKeys::kShowGhost.defaultValue) != 0;
    if (shown) {
        RaceStored(best.get(), GhostStore::kBest, false);
        RaceStored(imported.get(), GhostStore::kImported, false);
    }
}

void GhostRecorderScript::FindPartners() {
    if (engine::GameObject* data = engine::GameObject::Find("LevelData")) {
        levelData_ = data->GetComponent<LevelDataScript>();
    }
    if (engine::GameObject* tirlo = engine::GameObject::Find("Tirlo")) {
        player_ = tirlo->GetComponent<PlayerController>();
    }
    if (engine::GameObject* camera = engine::GameObject::FindWithTag(kMainCameraTag)) {
        camera_ = camera->GetComponent<CameraFollowScript>();
    }
}

void GhostRecorderScript::RaceStored(GhostScript* ghost, std::string_view kind, bool always) {
    if (!ghost) {
        return;
    }
    std::optional<GhostRun> run = GhostStore::Load(levelData_->level, kind);
    if (!run) {
        return;
    }
    if (!always && run->contentVersion != recording_->contentVersion) {
        // Raced on another layout it would run through walls.
        engine::Log::Info("ghost: the {} run of level {} was recorded on other content", kind,
                          levelData_->level);
        return;
    }
    ghost->Race(*run);
}

void GhostRecorderScript::StartReplay() {
    // Passing true plays the run even when the level's content has changed since it was recorded.
    RaceStored(best.get(), GhostStore::kBest, true);
    if (!best || !best->racing()) {
        engine::Log::Warning("ghost: level {} has no stored run to replay", levelData_->level);
        // With nothing to play, the replay counts as finished at once, so replayFinished() does
        // not stay false for good.
        replayFinished_ = true;
        return;
    }
    // The character stays out of the way: the run plays alone and the camera follows it.
    if (player_) {
        player_->SetEnabled(false);
        if (player_->tirlo) {
            player_->tirlo->SetActive(false);
        }
    }
    if (camera_) {
        camera_->target = &best->gameObject();
    }
    levelData_->StartTimer();
}

void GhostRecorderScript::LateUpdate() {
    if (!levelData_) {
        return;
    }
    std::int32_t now = Millis(levelData_->ElapsedTime());
    if (best && best->racing()) {
        best->ShowAt(now);
    }
    if (imported && imported->racing()) {
        imported->ShowAt(now);
    }
    if (replay) {
        // The replay ends once the clock reaches the run's own time; the flag keeps StopTimer from
        // being called again on later frames.
        if (!replayFinished_ && best && best->racing() && now >= best->run()->timeMs) {
            replayFinished_ = true;
            levelData_->StopTimer();
        }
        return;
    }
    if (!player_ || finished_) {
        return;
    }
    // Tested before the restart check: StopTimer also clears TimerStart, so a finish would
    // otherwise look like a restart and wipe the recording.
    if (levelData_->levelFinish) {
        Finish();
        return;
    }
    bool running = levelData_->TimerStart;
    if (!running && wasRunning_) {
        // The clock went back to zero: a restart from the pause screen.
        Restart();
    }
    wasRunning_ = running;
    if (running && !levelData_->pause && now >= nextSampleMs_) {
        Record(now);
        // The next multiple of the step after now, so a late frame does not shift the grid: with a
        // 50 ms step, a sample at 130 ms sets the next one to 150.
        nextSampleMs_ = (now / GhostRun::kSampleMs + 1) * GhostRun::kSampleMs;
    }
}

void GhostRecorderScript::Record(std::int32_t timeMs) {
    const PlayerController& p = *player_;
    const auto event = [this, timeMs](bool now, bool& was, GhostEventKind on, GhostEventKind off) {
        if (now != was) {
            recording_->events.push_back({timeMs, now ? on : off});
            was = now;
        }
    };
    event(p.dead, wasDead_, GhostEventKind::Death, GhostEventKind::Revive);
    event(p.isFlying, wasGliding_, GhostEventKind::GliderOn, GhostEventKind::GliderOff);
    event(p.nitroActivated, wasNitro_, GhostEventKind::NitroOn, GhostEventKind::NitroOff);

    GhostPose pose;
    pose.timeMs = timeMs;
    const engine::Transform& body = p.transform();
    pose.position = body.position();
    pose.yaw = body.eulerAngles().y;
    if (p.tirlo) {
        pose.tilt = p.tirlo->transform().localRotation();
    }
    if (p.animator) {
        pose.animation = recording_->AnimationIndex(p.animator->currentStateName());
    }
    recording_->poses.push_back(pose);
}

void GhostRecorderScript::Finish() {
    finished_ = true;
    // endTime is rounded to hundredths, so it can fall before the last sample: with a pose at
    // 12344 ms and an end of 12340 no pose is added, which keeps the pose times in order.
    std::int32_t end = Millis(levelData_->endTime);
    // The last pose at the finish itself, so that the ghost ends where the run did.
    if (recording_->poses.empty() || recording_->poses.back().timeMs < end) {
        Record(end);
    }
    recording_->timeMs = end;
    recording_->recordedAt = std::chrono::duration_cast<std::chrono::seconds>(
                                 engine::Clocks::Trusted().Now().time_since_epoch())
                                 .count();
    if (recording_->contentVersion.empty()) {
        return;
    }
    std::optional<GhostRun> stored = GhostStore::Load(recording_->level, GhostStore::kBest);
    if (GhostStore::Beats(*recording_, stored)) {
        GhostStore::Save(*recording_, GhostStore::kBest);
    }
}

// Drops the poses and events but keeps the level and content version. The state flags go back to
// false so that a state still on at the first new sample is logged again.
void GhostRecorderScript::Restart() {
    recording_->poses.clear();
    recording_->events.clear();
    nextSampleMs_ = 0;
    wasGliding_ = false;
    wasNitro_ = false;
    wasDead_ = false;
}

}  // namespace game

/*
 * Fills the type registry with the level data, ghost and ghost recorder components, then hands
 * over to the player and camera registrations. Each entry ties a string to a member pointer, so
 * fields and operations can be reached by name. Values that no plain field holds come from small
 * functions instead: State builds JSON from an instance's getters, and AddGlobal reads a class's
 * static member. It only binds names and creates no component.
 */
#include "game/core/Register.h"

#include "engine/anim/Animator.h"
#include "engine/data/TypeBuilder.h"
#include "engine/view/MeshRenderer.h"
#include "game/core/GhostRecorderScript.h"
#include "game/core/GhostScript.h"
#include "game/core/JoystickSizeScript.h"
#include "game/core/LevelDataScript.h"
#include "game/core/RegisterCamera.h"
#include "game/core/RegisterPlayer.h"
#include "game/core/RenderStaticScript.h"
#include "game/core/ShieldPlayerScript.h"
#include "game/progress/GhostRun.h"
#include "game/progress/PanelEndScript.h"

#include <nlohmann/json.hpp>

namespace game {

void RegisterCoreTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    // The compiler checks the member pointers but not the strings: renaming a member leaves its
    // registered name as it was, while editing a string changes the name that look-ups must use.
    // planeur, grounder and nitro are the flags PlayerController::DropPowerUps tests before it
    // takes a power-up away. The static idlevel belongs to no instance, so it is published as a
    // global further down.
    registry.Register<LevelDataScript>("LevelDataScript")
        .Field("level", &LevelDataScript::level)
        .Field("panelEnd", &LevelDataScript::panelEnd)
        .Field("NitroReward", &LevelDataScript::NitroReward)
        .Field("endAnim", &LevelDataScript::endAnim)
        .Field("TimerStart", &LevelDataScript::TimerStart)
        .Field("planeur", &LevelDataScript::planeur)
        .Field("grounder", &LevelDataScript::grounder)
        .Field("nitro", &LevelDataScript::nitro)
        .Field("startTime", &LevelDataScript::startTime)
        .Field("valueGold", &LevelDataScript::valueGold)
        .Field("endTime", &LevelDataScript::endTime)
        .Field("minute", &LevelDataScript::minute)
        .Field("seconde", &LevelDataScript::seconde)
        .Field("levelFinish", &LevelDataScript::levelFinish)
        .Field("pause", &LevelDataScript::pause)
        .Field("newEm", &LevelDataScript::newEm)
        .Field("pauseValue", &LevelDataScript::pauseValue)
        .Field("startPause", &LevelDataScript::startPause)
        .Operation("StartTimer", &LevelDataScript::StartTimer)
        .Operation("StopTimer", &LevelDataScript::StopTimer)
        .Operation("EndLevel", &LevelDataScript::EndLevel)
        .Operation("ResetTimer", &LevelDataScript::ResetTimer)
        .Operation("Pause", &LevelDataScript::Pause)
        .Operation("PlayerDie", &LevelDataScript::PlayerDie)
        .Operation("ResetFromPause", &LevelDataScript::ResetFromPause)
        .Operation("LootEmerald", &LevelDataScript::LootEmerald)
        .Operation("MonsterDead", &LevelDataScript::MonsterDead)
        .Operation("MonsterDeadElement", &LevelDataScript::MonsterDeadElement)
        .Operation("BoxExplode", &LevelDataScript::BoxExplode)
        .Operation("FindSecretArea", &LevelDataScript::FindSecretArea)
        .Operation("LootCircle", &LevelDataScript::LootCircle)
        .Operation("BossDie", &LevelDataScript::BossDie)
        .Operation("GetBonus", &LevelDataScript::GetBonus)
        .Operation("RemovePlaneur", &LevelDataScript::RemovePlaneur)
        .Operation("RemoveNitro", &LevelDataScript::RemoveNitro);
    // The unary plus turns the lambda into a plain function pointer, which works only while it
    // captures nothing.
    registry.Register<GhostScript>("GhostScript")
        .Field("model", &GhostScript::model)
        .Field("glider", &GhostScript::glider)
        .Field("body", &GhostScript::body)
        .Field("animator", &GhostScript::animator)
        .Field("color", &GhostScript::color)
        .Field("nitroColor", &GhostScript::nitroColor)
        .State(+[](const GhostScript& ghost) {
            // run() can return null. timeMs is then written as JSON null, so the key stays present
            // and cannot be mistaken for a time of 0.
            const GhostRun* run = ghost.run();
            return nlohmann::json{{"racing", ghost.racing()},
                                  {"timeMs", run ? nlohmann::json(run->timeMs) : nullptr}};
        });
    registry.Register<GhostRecorderScript>("GhostRecorderScript")
        .Field("best", &GhostRecorderScript::best)
        .Field("imported", &GhostRecorderScript::imported)
        .State(+[](const GhostRecorderScript& recorder) {
            const GhostRun& run = recorder.recording();
            // Poses and events are written as counts, not contents: a run holding 120 poses and 3
            // events gives 120 and 3.
            return nlohmann::json{{"poses", run.poses.size()},
                                  {"events", run.events.size()},
                                  {"timeMs", run.timeMs},
                                  {"replayFinished", recorder.replayFinished()}};
        });
    // The player and the camera keep their long lists in files of their own.
    RegisterPlayerTypes();
    RegisterCameraTypes();

    // The lambda reads the static when it is called, so the result is the value at that moment and
    // not the one at registration.
    registry.AddGlobal("LevelDataScript.idlevel",
                       [] { return nlohmann::json(LevelDataScript::idlevel); });
    registry.AddGlobal("ShieldPlayerScript.active",
                       [] { return nlohmann::json(ShieldPlayerScript::active); });
    registry.AddGlobal("JoystickSizeScript.androidPlatform",
                       [] { return nlohmann::json(JoystickSizeScript::androidPlatform); });
    using Shading = engine::FieldCodec<engine::ShadingKind>;
    // nlohmann::json would store a bare enum as its integer by default, so the four shading kinds
    // go through their FieldCodec. Until a RenderStaticScript wakes, they report the engine's own
    // kinds.
    registry.AddGlobal("RenderStaticScript.SHADER_GREY",
                       [] { return Shading::Save(RenderStaticScript::SHADER_GREY); });
    registry.AddGlobal("RenderStaticScript.SHADER_NORMAL",
                       [] { return Shading::Save(RenderStaticScript::SHADER_NORMAL); });
    registry.AddGlobal("RenderStaticScript.SHADER_NORMAL_OUTLINE",
                       [] { return Shading::Save(RenderStaticScript::SHADER_NORMAL_OUTLINE); });
    registry.AddGlobal("RenderStaticScript.SHADER_RIM_SPECULAR",
                       [] { return Shading::Save(RenderStaticScript::SHADER_RIM_SPECULAR); });
}

}  // namespace game

/*
 * Plays short level scenes in code and checks how scripts react when they are entered or called: a
 * start line that fires a gun and starts the level clock, an event that opens a reward after a
 * delay, tutorial zones that report to analytics, and a shared table of shading kinds. The tests
 * build objects, step frames of 0.02 s and read the scripts' public fields. Sounds go by clip name
 * through one process-wide library, which the LevelStart fixture fills and clears. LevelEvent
 * inherits that clip and the gun but listens through a recording audio backend.
 */
#include "CameraTestSupport.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/EventLevelScript.h"
#include "game/core/LevelDataScript.h"
#include "game/core/RenderStaticScript.h"
#include "game/core/StartScript.h"
#include "game/core/TutorialAreaScript.h"
#include "game/progress/MissionsLevelScript.h"
#include "tests/support/RecordingAudioBackend.h"

#include <memory>

namespace game::test {
namespace {

class LevelStart : public CameraWorld {
protected:
    // Registers one second of silence (22050 samples at 22050 Hz, mono). That outlasts the walk
    // from the line's near face at z 4.5 to z 8, about 0.44 s at 8 units a second, so the shot is
    // still playing when a crossing ends.
    LevelStart() {
        engine::AudioClipLibrary::Instance().Add(std::make_shared<engine::AudioClip>(
            "test_shot", 22050, 1, std::vector<int16_t>(22050, 0)));
    }
    ~LevelStart() override { engine::AudioClipLibrary::Instance().Clear(); }

    engine::Animator* Gun(engine::GameObject* parent) {
        // Built switched off so that the controller is in place when it wakes, as in a scene.
        engine::GameObject* gun = engine::GameObject::Create("gun", parent);
        gun->SetActive(false);
        auto* anim = gun->AddComponent<engine::Animator>();
        anim->controller = {
            "start_gun", engine::AnimatorController::Load(GLUBBARA_CAMERA_FIXTURES, "start_gun")};
        gun->SetActive(true);
        return anim;
    }

    // A level state that runs (it needs its mission counters) and a start line across the path.
    StartScript* BuildStartLine() {
        engine::GameObject::Create("Missions")->AddComponent<MissionsLevelScript>();
        level = engine::GameObject::Create("LevelData")->AddComponent<LevelDataScript>();
        engine::GameObject* line = engine::GameObject::Create("StartLine");
        line->transform().SetPosition({0, 1, 5});
        auto* box = line->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = {10, 4, 1};
        pistol = line->AddComponent<engine::AudioSource>();
        pistol->clip = "test_shot";
        // A source that played by itself would make isPlaying() true without a crossing; the smoke
        // is held back below for the same reason.
        pistol->playOnAwake = false;
        start = line->AddComponent<StartScript>();
        start->gunAnim = Gun(line);
        start->playParticles =
            engine::GameObject::Create("smoke", line)->AddComponent<engine::ParticleSystem>();
        start->playParticles->playOnAwake = false;
        start->playParticles->looping = false;
        Floor();
        Character({0, 0, 0});
        // Neither pistolAudio nor levelData is assigned here; the script has to find them itself
        // by the end of this frame, which the first test checks.
        Frames(1);
        return start;
    }

    // Walks through the line and stops beyond it.
    void Cross(float fromZ, float toZ) {
        mover->transform().SetPosition({0, 1.09f, fromZ});
        Frames(2);
        walker->velocity = {0, 0, 8};
        for (int i = 0; i < 200 && target().z < toZ; ++i) {
            Frames(1);
        }
        walker->velocity = glm::vec3(0.0f);
        Frames(1);
    }

    // Silences the effects of the last shot without touching the clock, so that whatever plays
    // after the next crossing was started by it. The one-second clip could otherwise still be
    // running.
    void Reset() {
        start->playParticles->Stop(true);
        pistol->Stop();
        start->gunAnim->Play("idle");
    }

    LevelDataScript* level = nullptr;
    StartScript* start = nullptr;
    engine::AudioSource* pistol = nullptr;
};

TEST_F(LevelStart, TheStartLineFiresOnceWhileTheClockRunsAndAgainAfterARestart) {
    BuildStartLine();
    EXPECT_EQ(start->pistolAudio.get(), pistol);
    EXPECT_EQ(start->levelData.get(), level);
    ASSERT_FALSE(level->TimerStart);

    Cross(0, 8);
    EXPECT_TRUE(level->TimerStart);
    EXPECT_TRUE(pistol->isPlaying());
    EXPECT_TRUE(start->playParticles->isPlaying());
    EXPECT_TRUE(start->gunAnim->IsInState("fire"));
    const double started = level->startTime;

    // Back through it with the clock running: no second shot, the clock keeps its start.
    Reset();
    Cross(0, 8);
    EXPECT_FALSE(pistol->isPlaying());
    EXPECT_FALSE(start->playParticles->isPlaying());
    EXPECT_TRUE(start->gunAnim->IsInState("idle"));
    EXPECT_EQ(level->startTime, started);

    // A restart from the pause screen stops the clock, which arms the line again.
    level->ResetFromPause();
    // No Reset() comes before this: the second crossing left the pistol silent and the gun idle,
    // so a shot heard now is a new one.
    Cross(0, 8);
    EXPECT_TRUE(level->TimerStart);
    EXPECT_TRUE(pistol->isPlaying());
    EXPECT_TRUE(start->gunAnim->IsInState("fire"));
}

TEST_F(LevelStart, OnlyThePlayerStartsTheClock) {
    BuildStartLine();
    engine::GameObject* crab = engine::GameObject::Create("crab");
    auto* box = crab->AddComponent<engine::BoxCollider>();
    // The handler is called directly with a collider whose object lacks the Player tag, so the
    // result doesn't depend on physics reporting an overlap.
    start->OnTriggerEnter(*box);
    EXPECT_FALSE(level->TimerStart);
    EXPECT_FALSE(pistol->isPlaying());
}

// Takes the clip and Gun() from LevelStart but does not build its start line, so level, start and
// pistol remain null in these tests.
class LevelEvent : public LevelStart {
protected:
    EventLevelScript* Build() {
        runtime.GetOrCreateSystem<engine::AudioSystem>().SetBackend(sound);
        MainCamera({3, 9, -11});
        engine::GameObject* o = engine::GameObject::Create("EventPortal");
        counter = o->AddComponent<EventLevelScript>();
        // Two seconds are 100 frames, which lets the tests look just before and just after the
        // delay ends.
        counter->delai = 2;
        counter->clipPortal = "test_shot";
        reward = engine::GameObject::Create("reward");
        reward->SetActive(false);
        counter->rewards = reward;
        counter->myAnim = Gun(o);
        counter->playAnim = "fire";
        Frames(1);
        return counter;
    }
    std::vector<engine::test::RecordingAudioBackend::Record> Shots() {
        return sound->StartsOf("test_shot");
    }
    std::shared_ptr<engine::test::RecordingAudioBackend> sound =
        std::make_shared<engine::test::RecordingAudioBackend>();
    EventLevelScript* counter = nullptr;
    engine::GameObject* reward = nullptr;
};

TEST_F(LevelEvent, ThreeActionsOpenTheRewardAfterTheDelayAndAFourthReplaysIt) {
    Build();
    counter->ActionEvent();
    counter->ActionEvent();
    // Three seconds exceed the two-second delay, so silence here means that two actions started no
    // countdown.
    Seconds(3);
    EXPECT_FALSE(reward->activeSelf());
    EXPECT_TRUE(Shots().empty());

    counter->ActionEvent();
    // 1.9 s is 95 frames and the next 0.2 s is 10, so the delay of 100 frames ends between the two
    // checks.
    Seconds(1.9);
    EXPECT_FALSE(reward->activeSelf());
    Seconds(0.2);
    EXPECT_TRUE(reward->activeSelf());
    ASSERT_EQ(Shots().size(), 1u);
    EXPECT_TRUE(Shots()[0].atPoint);
    EXPECT_EQ(Shots()[0].position, glm::vec3(3, 9, -11));
    EXPECT_FLOAT_EQ(Shots()[0].volume, 0.5f);
    EXPECT_TRUE(counter->myAnim->IsInState("fire"));

    counter->myAnim->Play("idle");
    counter->ActionEvent();
    EXPECT_EQ(counter->actionReceived, 4);
    Seconds(1.9);
    EXPECT_EQ(Shots().size(), 1u);
    Seconds(0.2);
    EXPECT_EQ(Shots().size(), 2u);
    EXPECT_TRUE(counter->myAnim->IsInState("fire"));
}

TEST_F(LevelEvent, AMissingRewardOrAnimationIsSkipped) {
    Build();
    counter->rewards.reset();
    counter->myAnim.reset();
    // One action now suffices and there is no delay, so two frames are enough to see that the
    // sound still plays when the other two targets are empty.
    counter->actionRequired = 1;
    counter->delai = 0;
    counter->ActionEvent();
    Frames(2);
    EXPECT_EQ(Shots().size(), 1u);
}

class TutorialZones : public CameraWorld {
protected:
    TutorialAreaScript* Zone(TutorialAreaScript::posTuto pos, const glm::vec3& at) {
        engine::GameObject* o = engine::GameObject::Create("tuto");
        o->transform().SetPosition(at);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = {10, 4, 1};
        auto* zone = o->AddComponent<TutorialAreaScript>();
        zone->currPos = pos;
        return zone;
    }
    std::vector<engine::DesignEvent> Tutorial() const {
        std::vector<engine::DesignEvent> out;
        for (const auto& e : analytics.DesignEvents()) {
            // rfind() with position 0 can match only at the start, so this keeps paths that begin
            // with the prefix, in the order they were reported.
            if (e.path.rfind("Tutorial:", 0) == 0) {
                out.push_back(e);
            }
        }
        return out;
    }
};

TEST_F(TutorialZones, EachZoneReportsOncePerLoadWhoeverEntersIt) {
    using P = TutorialAreaScript::posTuto;
    TutorialAreaScript* first = Zone(P::double_jump, {0, 1, 4});
    TutorialAreaScript* second = Zone(P::end_bridge, {0, 1, 10});
    Floor();
    Character({0, 0, 0});
    // Something else through the first zone uses it up.
    engine::GameObject* crateObject = engine::GameObject::Create("crate");
    crateObject->transform().SetPosition({50, 0, 50});
    // The crate stands at x 50, z 50, far from both zones, so this direct call is its one contact
    // with them.
    first->OnTriggerEnter(*crateObject->AddComponent<engine::BoxCollider>());
    // Then the character walks through both, and back through the first.
    walker->velocity = {0, 0, 8};
    for (int i = 0; i < 200 && target().z < 12.0f; ++i) {
        Frames(1);
    }
    walker->velocity = {0, 0, -8};
    for (int i = 0; i < 200 && target().z > 0.0f; ++i) {
        Frames(1);
    }
    // Makes sure the way back was really walked and the loop did not just run out of frames.
    ASSERT_LE(target().z, 0.0f);
    EXPECT_TRUE(first->onlyOnce);
    EXPECT_TRUE(second->onlyOnce);
    // The full list is compared: the first zone's event comes from the crate, and the character's
    // two passes through it add nothing.
    EXPECT_EQ(Tutorial(), (std::vector<engine::DesignEvent>{{"Tutorial:double_jump", 1.0f},
                                                            {"Tutorial:end_bridge", 1.0f}}));
}

TEST_F(TutorialZones, ChinesePlayersAreNotReportedButTheZoneIsUsedUp) {
    TutorialAreaScript* zone = Zone(TutorialAreaScript::posTuto::krab, {0, 1, 4});
    auto* crate = engine::GameObject::Create("crate")->AddComponent<engine::BoxCollider>();
    // The flag is static, so it is switched off again before the test ends; the second call then
    // shows that the silent first one used the zone up.
    LanguageScript::chinese = true;
    zone->OnTriggerEnter(*crate);
    LanguageScript::chinese = false;
    zone->OnTriggerEnter(*crate);
    EXPECT_TRUE(Tutorial().empty());
}

// Reads the shader table before its first frame, as a sleepable enemy does.
class ReadsShaders : public engine::Component {
public:
    void Start() override { grey = RenderStaticScript::SHADER_GREY; }
    engine::ShadingKind grey = engine::ShadingKind::Normal;
};

TEST_F(CameraWorld, TheShaderTableIsSetBeforeAnyEnemyReadsIt) {
    // The enemy comes first in the scene; the table still wins.
    std::vector<std::unique_ptr<engine::GameObject>> staged;
    staged.push_back(std::make_unique<engine::GameObject>("crab"));
    auto* enemy = staged.back()->AddComponent<ReadsShaders>();
    staged.push_back(std::make_unique<engine::GameObject>("RenderStatic"));
    auto* table = staged.back()->AddComponent<RenderStaticScript>();
    // The kinds are shuffled against the ones put back at the end, so a field copied to the wrong
    // place, or not at all, fails a check.
    table->ref_shaderGrey = engine::ShadingKind::Outline;
    table->ref_normalShader = engine::ShadingKind::RimSpecular;
    table->ref_normalShaderOutline = engine::ShadingKind::Grey;
    table->ref_normalShaderSpecularRim = engine::ShadingKind::Normal;
    runtime.Adopt(std::move(staged));
    Frames(1);
    EXPECT_EQ(enemy->grey, engine::ShadingKind::Outline);
    EXPECT_EQ(RenderStaticScript::SHADER_NORMAL, engine::ShadingKind::RimSpecular);
    EXPECT_EQ(RenderStaticScript::SHADER_NORMAL_OUTLINE, engine::ShadingKind::Grey);
    EXPECT_EQ(RenderStaticScript::SHADER_RIM_SPECULAR, engine::ShadingKind::Normal);
    // Put the engine's own table back for the other tests.
    table->ref_shaderGrey = engine::ShadingKind::Grey;
    table->ref_normalShader = engine::ShadingKind::Normal;
    table->ref_normalShaderOutline = engine::ShadingKind::Outline;
    table->ref_normalShaderSpecularRim = engine::ShadingKind::RimSpecular;
    // The table is static and outlives the test. Changing the fields alone doesn't alter it, so
    // Awake() is called by hand to copy them again.
    table->Awake();
}

}  // namespace
}  // namespace game::test

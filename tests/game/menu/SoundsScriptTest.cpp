/*
 * Runs a sound manager against a recording audio backend, so the tests judge which sounds were
 * started and not what is heard. SetUp installs the backend before the manager exists, lets one
 * frame pass and then clears the records, which leaves a test with just the sounds it asked for.
 * One-shot effects are checked through the recorded starts, loops also through the playing state
 * of their own sources.
 */
#include "game/menu/SoundsScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/GameTestFixture.h"
#include "tests/support/RecordingAudioBackend.h"

#include <gtest/gtest.h>

#include <memory>

namespace game {
namespace {

using Record = engine::test::RecordingAudioBackend::Record;

// A sound manager with three effects (index 1 left empty) and two loops, under a camera away
// from the manager.
class SoundsScriptTest : public test::GameTestFixture {
protected:
    void SetUp() override {
        runtime.GetOrCreateSystem<engine::AudioSystem>().SetBackend(sound);
        engine::GameObject* camera = engine::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->transform().SetPosition({3.0f, 9.0f, -11.0f});

        engine::GameObject* object = engine::GameObject::Create("SoundsManager");
        object->transform().SetPosition({50.0f, 0.0f, 0.0f});
        sounds = object->AddComponent<SoundsScript>();
        sounds->hitSound = {"reward_tap", "", "reward_gold"};
        for (const char* name : {"loop_a", "loop_b"}) {
            engine::GameObject* child = engine::GameObject::Create(name);
            child->transform().SetParent(&object->transform());
            auto* source = child->AddComponent<engine::AudioSource>();
            source->clip = "reward_count";
            source->loop = true;
            // A loop that started by itself would already be playing before the first PlayLong,
            // and the counts of starts would be off.
            source->playOnAwake = false;
            loops.push_back(source);
            // Both lists are filled in the same order, so loops[i] is the source that PlayLong(i)
            // and StopLong(i) act on.
            sounds->longSound.emplace_back(source);
        }
        runtime.Step(1.0 / 60.0);
        sound->ClearRecords();
    }

    std::vector<Record> Starts() const {
        std::vector<Record> starts;
        for (const Record& r : sound->records()) {
            if (r.kind == engine::test::RecordingAudioBackend::Kind::Start) {
                starts.push_back(r);
            }
        }
        return starts;
    }

    std::shared_ptr<engine::test::RecordingAudioBackend> sound =
        std::make_shared<engine::test::RecordingAudioBackend>();
    SoundsScript* sounds = nullptr;
    std::vector<engine::AudioSource*> loops;
};

TEST_F(SoundsScriptTest, EffectsPlayOnceAtTheCameraAndOnlyForAnIndexThatHasAClip) {
    sounds->PLayButton(2);
    sounds->PlaySound(0, 0.5f);
    // Below the range, the empty entry, one past the last of three, and far past it: eight calls
    // that must add nothing to the two starts above.
    for (int none : {-1, 1, 3, 40}) {
        sounds->PLayButton(none);
        sounds->PlaySound(none, 1.0f);
    }
    const std::vector<Record> starts = Starts();
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].clip, "reward_gold");
    EXPECT_EQ(starts[1].clip, "reward_tap");
    for (const Record& r : starts) {
        EXPECT_TRUE(r.atPoint);
        EXPECT_FALSE(r.loop);
        EXPECT_EQ(r.position, glm::vec3(3.0f, 9.0f, -11.0f));
    }
    // The button's effect is at full volume, the other at the volume asked for.
    EXPECT_GT(starts[0].volume, 0.0f);
    // Compared as a ratio, so the test holds whatever the full volume is. The check above rules
    // out zero, with which this one would pass for silence.
    EXPECT_FLOAT_EQ(starts[1].volume, starts[0].volume * 0.5f);
}

TEST_F(SoundsScriptTest, ALoopStartsOnceAndStopsByIndexOrAllTogether) {
    sounds->PlayLong(0);
    sounds->PlayLong(0);
    sounds->PlayLong(1);
    sounds->PlayLong(2);
    sounds->PlayLong(-1);
    // Five calls give two starts: the repeat finds loop 0 already playing, and 2 and -1 lie
    // outside the two loops.
    EXPECT_EQ(Starts().size(), 2u);
    EXPECT_TRUE(loops[0]->isPlaying());
    EXPECT_TRUE(loops[1]->isPlaying());

    sounds->StopLong(0);
    sounds->StopLong(5);
    EXPECT_FALSE(loops[0]->isPlaying());
    EXPECT_TRUE(loops[1]->isPlaying());

    // Loop 0 was stopped above, so it is started again to give StopAllLong two running sources.
    sounds->PlayLong(0);
    sounds->StopAllLong();
    EXPECT_FALSE(loops[0]->isPlaying());
    EXPECT_FALSE(loops[1]->isPlaying());
}

TEST_F(SoundsScriptTest, EffectsSwitchedOffInTheStorePlayNothing) {
    // Set after SetUp, so the switch has to work on a manager that is already running.
    engine::PlayerPrefs::SetInt("soundEffect", 0);
    sounds->PLayButton(0);
    sounds->PlaySound(2, 1.0f);
    sounds->PlayLong(0);
    EXPECT_TRUE(Starts().empty());
    EXPECT_FALSE(loops[0]->isPlaying());
}

TEST_F(SoundsScriptTest, TheInstanceIsFoundByNameAndFoundAgainAfterItsSceneGoes) {
    EXPECT_EQ(SoundsScript::GetInstance(), sounds);
    engine::Destroy(&sounds->gameObject());
    // From here on the sounds pointer is dead; the lookup must give null and not the old address.
    runtime.Step(1.0 / 60.0);
    EXPECT_EQ(SoundsScript::GetInstance(), nullptr);

    auto* next = engine::GameObject::Create("SoundsManager")->AddComponent<SoundsScript>();
    EXPECT_EQ(SoundsScript::GetInstance(), next);
}

}  // namespace
}  // namespace game

/*
 * Drives playback through a recording backend, so the tests read back the starts, stops and volume
 * changes that sources cause instead of listening for sound. The fixture installs the recorder,
 * builds a runtime and puts a 0.5 s clip in the shared library; a test then plays a source, steps
 * the runtime by chosen amounts and compares the records or the source's own state. Backend and
 * library are reached statically, so the fixture takes the backend out again at the end. One test
 * does without the fixture and opens the real mixer on SDL's dummy driver.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Register.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/audio/ToneDescription.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "tests/support/RecordingAudioBackend.h"
#include "tests/support/RegisterOnce.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>

namespace engine {
namespace {

using Kind = test::RecordingAudioBackend::Kind;

// A world recording into a null backend, with a half-second clip "beep" in the library.
class PlaybackTest : public ::testing::Test {
protected:
    PlaybackTest() {
        ToneDescription tone;
        // The step counts in the tests below rest on this length.
        tone.duration = 0.5f;
        AudioClipLibrary::Instance().Add(AudioClip::Synthesize("beep", std::span(&tone, 1)));
    }
    // The body runs before the members are destroyed, so the backend is taken out while the
    // runtime and the recorder still exist.
    ~PlaybackTest() override { AudioSystem::InstallBackend(nullptr); }

    AudioSource* MakeSource(bool playOnAwake = false) {
        GameObject* o = GameObject::Create("Speaker");
        o->transform().SetPosition({1, 2, 3});
        // Set up while inactive, as a scene would be, so that it wakes with its fields.
        o->SetActive(false);
        AudioSource* source = o->AddComponent<AudioSource>();
        source->clip = "beep";
        source->playOnAwake = playOnAwake;
        // Activation wakes the source, so with playOnAwake set the clip has already started when
        // this function returns.
        o->SetActive(true);
        return source;
    }

    // Installed before the world is made, as the host does.
    static std::shared_ptr<test::RecordingAudioBackend> Install() {
        auto backend = std::make_shared<test::RecordingAudioBackend>();
        AudioSystem::InstallBackend(backend);
        return backend;
    }

    // Members are initialised in the order declared, so this one has to stay above the runtime for
    // the backend to be in place when the audio system is made.
    std::shared_ptr<test::RecordingAudioBackend> recorder = Install();
    Runtime runtime;
    AudioSystem& audio = runtime.GetOrCreateSystem<AudioSystem>();
};

TEST_F(PlaybackTest, PlayClipAtPointIsRecordedWithItsPositionAndVolume) {
    AudioSystem::PlayClipAtPoint("beep", {4, 5, 6}, 0.5f);
    // An unknown clip leaves no record of any kind, which the total of one at the end checks.
    AudioSystem::PlayClipAtPoint("no_such_sound", {0, 0, 0}, 1.0f);
    auto starts = recorder->StartsOf("beep");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_TRUE(starts[0].atPoint);
    EXPECT_EQ(starts[0].position, glm::vec3(4, 5, 6));
    EXPECT_FLOAT_EQ(starts[0].volume, 0.5f);
    EXPECT_EQ(recorder->records().size(), 1u);
}

TEST_F(PlaybackTest, ASourcePlaysForItsClipsLengthInRealTime) {
    AudioSource* source = MakeSource();
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Time::SetTimeScale(0.0f);  // sound runs on real time: a paused game still plays it
    // Three steps reach 0.375 s of the 0.5 s clip and the fourth lands exactly on its end. Eighths
    // are exact in binary, so no rounding blurs that edge.
    for (int i = 0; i < 3; ++i) {
        runtime.Step(0.125);
    }
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.375f, 1e-6f);
    runtime.Step(0.125);
    EXPECT_FALSE(source->isPlaying());
    ASSERT_FALSE(recorder->records().empty());
    EXPECT_EQ(recorder->records().back().kind, Kind::Stop);

    // A loop keeps going; Stop and switching the source off end it.
    source->loop = true;
    source->Play();
    // Ten steps make 1.25 s, two and a half times the clip's length, so only looping can keep it
    // playing.
    for (int i = 0; i < 10; ++i) {
        runtime.Step(0.125);
    }
    EXPECT_TRUE(source->isPlaying());
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    // Switching the object off also gives up the voice, rather than leaving a silent one behind.
    EXPECT_EQ(audio.voiceCount(), 0u);
}

TEST_F(PlaybackTest, PausingAllOutputHoldsTimeUntilResumed) {
    AudioSource* source = MakeSource(true);  // plays when enabled
    EXPECT_EQ(recorder->StartsOf("beep").size(), 1u);
    runtime.Step(0.25);
    AudioSystem::SetPause(true);
    EXPECT_TRUE(recorder->paused());
    // Five seconds pass here, ten times the clip's length, and none of it counts. With 0.25 s
    // played before the pause, the first 0.125 s step after it leaves the source at 0.375 and the
    // second ends it at 0.5.
    for (int i = 0; i < 20; ++i) {
        runtime.Step(0.25);
    }
    EXPECT_TRUE(source->isPlaying());  // held, not stopped
    AudioSystem::SetPause(false);
    runtime.Step(0.125);
    EXPECT_TRUE(source->isPlaying());
    runtime.Step(0.125);
    EXPECT_FALSE(source->isPlaying());
    // A source paused on its own does not count as playing.
    source->Play();
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(PlaybackTest, VolumesMultiplyAndFollowTheSource) {
    AudioSource* effect = MakeSource();
    AudioSource* music = MakeSource();
    music->music = true;
    music->loop = true;
    effect->volume = 0.5f;
    audio.SetMasterVolume(0.8f);
    audio.SetMusicVolume(0.5f);
    effect->Play();
    music->Play();
    auto starts = recorder->StartsOf("beep");
    ASSERT_EQ(starts.size(), 2u);
    // The effect gets 0.5 x 0.8 = 0.4, untouched by the music volume; the music gets 1.0 x 0.8 x
    // 0.5 = 0.4 from its own, the master and the music volume.
    EXPECT_FLOAT_EQ(starts[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(starts[1].volume, 0.4f);
    EXPECT_EQ(starts[1].position, glm::vec3(1, 2, 3));
    EXPECT_TRUE(starts[1].loop);

    recorder->ClearRecords();
    audio.SetMusicVolume(0.0f);  // music off, effects untouched
    music->mute = false;
    effect->mute = true;
    runtime.Step(0.02);
    std::vector<float> volumes;
    for (const auto& r : recorder->records()) {
        if (r.kind == Kind::Volume) {
            volumes.push_back(r.volume);
        }
    }
    // The list must hold exactly two zeros, one from the music volume and one from the mute; a
    // voice that reported its level twice would fail here.
    EXPECT_EQ(volumes, (std::vector<float>{0.0f, 0.0f}));
}

// The speaker stands at (1, 2, 3); a listener on the x axis from it.
TEST_F(PlaybackTest, ASourceWithAReachFadesWithItsDistanceToTheListener) {
    AudioSource* source = MakeSource();
    source->maxDistance = 20.0f;
    EXPECT_FLOAT_EQ(source->effectiveVolume(), 1.0f) << "no listener: heard everywhere";

    GameObject* ear = GameObject::Create("Main Camera");
    auto* listener = ear->AddComponent<AudioListener>();
    struct Case {
        float away;
        float volume;
    };
    // The volume falls in a straight line, 1 - away / 20: 5 away gives 0.75 and 19 gives 0.05. At
    // the reach and beyond it stays at zero and never goes negative.
    for (const Case& c :
         {Case{0, 1.0f}, Case{5, 0.75f}, Case{19, 0.05f}, Case{20, 0.0f}, Case{60, 0.0f}}) {
        ear->transform().SetPosition(glm::vec3(1, 2, 3) + glm::vec3(c.away, 0, 0));
        EXPECT_NEAR(source->effectiveVolume(), c.volume, 1e-5f) << c.away << " away";
    }
    source->maxDistance = 0.0f;
    // The listener is still 60 away from the last case, so full volume here shows that a reach of
    // zero switches the fade off.
    EXPECT_FLOAT_EQ(source->effectiveVolume(), 1.0f) << "no reach: heard everywhere";

    // A playing voice follows the listener's walk frame by frame.
    source->maxDistance = 20.0f;
    source->loop = true;
    // This is 10 from the speaker, so the voice starts at 1 - 10 / 20 = 0.5; the later move to x =
    // 16 makes it 15 away, or 0.25.
    ear->transform().SetPosition({11, 2, 3});
    source->Play();
    ASSERT_EQ(recorder->StartsOf("beep").size(), 1u);
    EXPECT_FLOAT_EQ(recorder->StartsOf("beep")[0].volume, 0.5f);
    recorder->ClearRecords();
    ear->transform().SetPosition({16, 2, 3});
    runtime.Step(0.02);
    // A disabled listener counts as no listener, so the next step brings the voice back to full
    // volume.
    listener->SetEnabled(false);
    runtime.Step(0.02);
    std::vector<float> volumes;
    for (const auto& r : recorder->records()) {
        if (r.kind == Kind::Volume) {
            volumes.push_back(r.volume);
        }
    }
    ASSERT_EQ(volumes.size(), 2u);
    EXPECT_NEAR(volumes[0], 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(volumes[1], 1.0f) << "the listener gone, full volume again";
}

TEST(SdlMixerBackendTest, PlaysSilentlyOnTheDummyDriver) {
    // The final 0 keeps a driver already chosen in the environment. It has to be set before Open,
    // which picks the driver.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SdlMixerBackend backend;
    ASSERT_TRUE(backend.Open());
    ToneDescription tone;
    // Long enough that the voice should not run out by itself, so the last check is about Stop.
    tone.duration = 2.0f;
    VoiceStart start;
    start.id = 42;
    start.clip = AudioClip::Synthesize("long", std::span(&tone, 1));
    backend.Start(start);
    EXPECT_TRUE(backend.IsVoiceSounding(42));
    backend.SetPaused(true);
    backend.SetVolume(42, 0.3f);
    backend.SetPaused(false);
    backend.Stop(42);
    EXPECT_FALSE(backend.IsVoiceSounding(42));
    backend.Close();
    EXPECT_FALSE(backend.isOpen());
}

// The state dump shows what was last heard from a source, after the sound has ended too.
TEST_F(PlaybackTest, RunningStateKeepsTheLastPlayAndOneShotAfterTheyEnd) {
    using nlohmann::json;
    // The state reader is looked up by type name, so the audio types must be registered first.
    test::RegisterOnce(RegisterAudioTypes);
    const StateReader& read = TypeRegistry::Instance().Find("AudioSource")->state();
    ASSERT_TRUE(read);
    AudioSource* source = MakeSource();
    // Times are null before the first play, which keeps "not yet" apart from a play at time zero.
    EXPECT_EQ(read(*source), (json{{"playing", false},
                                   {"plays", 0},
                                   {"lastPlayAt", nullptr},
                                   {"lastOneShot", nullptr},
                                   {"lastOneShotAt", nullptr}}));

    // Moves the clock off zero, so that the play at 0.25 and the one-shots at 0.5 have times that
    // can be told apart.
    runtime.Step(0.25);
    source->Play();
    runtime.Step(0.25);
    source->PlayOneShot("beep", 0.5f);
    source->PlayOneShot("no_such_sound");  // still what was asked for last
    json playing = read(*source);
    EXPECT_EQ(playing["playing"], true);
    EXPECT_EQ(playing["plays"], 1);
    EXPECT_DOUBLE_EQ(playing["lastPlayAt"].get<double>(), 0.25);
    EXPECT_EQ(playing["lastOneShot"], "no_such_sound");
    EXPECT_DOUBLE_EQ(playing["lastOneShotAt"].get<double>(), 0.5);

    // Takes the clock from 0.5 to 1.5, well past the clip's end at 0.75, so the next Play is a
    // second one and not a restart.
    for (int i = 0; i < 4; ++i) {
        runtime.Step(0.25);
    }
    source->Play();
    json ended = read(*source);
    EXPECT_EQ(ended["plays"], 2);
    EXPECT_DOUBLE_EQ(ended["lastPlayAt"].get<double>(), 1.5);
    EXPECT_EQ(ended["lastOneShot"], "no_such_sound");
    source->Stop();
    EXPECT_EQ(read(*source)["playing"], false);
    EXPECT_EQ(read(*source)["lastOneShot"], "no_such_sound");
}

}  // namespace
}  // namespace engine

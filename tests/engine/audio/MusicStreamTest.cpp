#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "tests/support/RecordingAudioBackend.h"
#include "tests/support/TestSupport.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace engine {
namespace {

const std::string kMusic = std::string(GLUBBARA_CONTENT_DIR) + "/music";

class MusicStreamTest : public ::testing::Test {
protected:
    MusicStreamTest() { AudioClipLibrary::Instance().SetMusicFolder(kMusic); }
    ~MusicStreamTest() override {
        AudioSystem::InstallBackend(nullptr);
        AudioClipLibrary::Instance().SetMusicFolder("");
    }

    AudioSource* MakeSource(const std::string& clip, bool stream) {
        GameObject* o = GameObject::Create("Music");
        o->SetActive(false);
        AudioSource* source = o->AddComponent<AudioSource>();
        source->clip = clip;
        source->music = true;
        source->stream = stream;
        source->loop = true;
        source->playOnAwake = false;
        o->SetActive(true);
        return source;
    }
};

// A track is known by its header alone, long enough to loop on the stream; an ambience loop
// from the same folder decodes into memory for a channel of its own.
TEST_F(MusicStreamTest, TracksStreamAndAmbienceDecodes) {
    auto recorder = std::make_shared<test::RecordingAudioBackend>();
    AudioSystem::InstallBackend(recorder);
    Runtime runtime;
    AudioSystem& audio = runtime.GetOrCreateSystem<AudioSystem>();

    auto track = AudioClipLibrary::Instance().GetTrack("world1_theme");
    ASSERT_NE(track, nullptr);
    EXPECT_TRUE(track->streamed());
    EXPECT_TRUE(track->samples().empty()) << "a streamed track holds no samples";
    EXPECT_NEAR(track->length(), 94.3, 0.1);
    EXPECT_EQ(track->channels(), 2);

    auto ambience = AudioClipLibrary::Instance().Get("world1_ambience");
    ASSERT_NE(ambience, nullptr);
    EXPECT_FALSE(ambience->streamed());
    EXPECT_EQ(ambience->sampleRate(), 44100);
    EXPECT_NEAR(ambience->length(), 16.0, 0.01);
    EXPECT_EQ(ambience->samples().size(), ambience->frameCount() * 2);

    AudioSource* music = MakeSource("world1_theme", true);
    AudioSource* shore = MakeSource("world1_ambience", false);
    music->Play();
    shore->Play();
    ASSERT_EQ(recorder->StartsOf("world1_theme").size(), 1u);
    EXPECT_TRUE(recorder->StartsOf("world1_theme")[0].streamed);
    EXPECT_FALSE(recorder->StartsOf("world1_ambience")[0].streamed);

    // Music is under the music volume, and the master volume (the sound switch) silences both.
    audio.SetMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(recorder->records().back().volume, 0.5f);
    audio.SetMasterVolume(0.0f);
    runtime.Step(0.5);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(recorder->records().back().kind, test::RecordingAudioBackend::Kind::Volume);
    EXPECT_FLOAT_EQ(recorder->records().back().volume, 0.0f);

    test::LogCapture log;
    EXPECT_EQ(AudioClipLibrary::Instance().GetTrack("no_such_track"), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
}

// The real mixer on the dummy driver: a track streams, the next one waits for it to fade out,
// then takes the stream; stopping fades the stream out to silence.
TEST_F(MusicStreamTest, TheMixerFadesOneTrackOutBeforeTheNext) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SdlMixerBackend backend;
    ASSERT_TRUE(backend.Open());
    auto menu = AudioClipLibrary::Instance().GetTrack("menu_theme");
    auto level = AudioClipLibrary::Instance().GetTrack("world1_theme");
    ASSERT_TRUE(menu && level);

    VoiceStart first;
    first.id = 1;
    first.clip = menu;
    first.loop = true;
    backend.Start(first);
    EXPECT_EQ(backend.musicVoice(), 1u);
    EXPECT_NE(Mix_PlayingMusic(), 0);

    VoiceStart second = first;
    second.id = 2;
    second.clip = level;
    backend.Start(second);
    EXPECT_EQ(backend.musicVoice(), 2u) << "the next track is the one the stream is for";
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_OUT) << "the menu's track fades out first";

    auto waitFor = [&](auto done) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!done() && std::chrono::steady_clock::now() < until) {
            backend.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return done();
    };
    EXPECT_TRUE(waitFor([] { return Mix_FadingMusic() == MIX_FADING_IN; }))
        << "the level's track fades in once the menu's is silent";
    EXPECT_EQ(backend.musicVoice(), 2u);

    // The listener's pause (the sound switch, an interstitial) holds the stream with the rest.
    backend.SetPaused(true);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    backend.SetVoicePaused(2, true);
    backend.SetPaused(false);
    EXPECT_EQ(Mix_PausedMusic(), 1) << "paused on its own, it stays paused";
    backend.SetVoicePaused(2, false);
    EXPECT_EQ(Mix_PausedMusic(), 0);

    backend.Stop(2);
    EXPECT_EQ(backend.musicVoice(), 0u);
    EXPECT_TRUE(waitFor([] { return Mix_PlayingMusic() == 0; })) << "stopped, it fades to silence";
    backend.Close();
}

}  // namespace
}  // namespace engine

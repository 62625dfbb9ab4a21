#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MusicStream.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "tests/support/RecordingAudioBackend.h"
#include "tests/support/TestSupport.h"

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

// The real mixer on the dummy driver: the next track fades in while the one before fades out,
// each read from its file into a ring of a few buffers; the listener's pause holds the fades;
// stopping fades the music out to silence.
TEST_F(MusicStreamTest, TheMixerCrossFadesTracksFromTheirFiles) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SdlMixerBackend backend;
    ASSERT_TRUE(backend.Open());
    auto menu = AudioClipLibrary::Instance().GetTrack("menu_theme");
    auto level = AudioClipLibrary::Instance().GetTrack("world1_theme");
    ASSERT_TRUE(menu && level);

    auto waitFor = [&](auto done) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!done() && std::chrono::steady_clock::now() < until) {
            backend.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    };
    auto levels = [&] { return backend.musicLevels(); };

    VoiceStart first;
    first.id = 1;
    first.clip = menu;
    first.loop = true;
    backend.Start(first);
    EXPECT_EQ(backend.musicVoice(), 1u);
    ASSERT_TRUE(waitFor([&] { return levels().size() == 1 && levels()[0].gain >= 1.0f; }))
        << "the menu's track fades in to full";

    VoiceStart second = first;
    second.id = 2;
    second.clip = level;
    backend.Start(second);
    EXPECT_EQ(backend.musicVoice(), 2u) << "the newest track is the one the music is for";
    ASSERT_TRUE(waitFor([&] {
        auto l = levels();
        return l.size() == 2 && l[0].gain > 0.2f && l[0].gain < 0.9f && l[1].gain > 0.1f;
    })) << "both tracks sound at once, the menu's going down and the level's coming up";
    {
        auto l = levels();
        ASSERT_EQ(l.size(), 2u);
        EXPECT_EQ(l[0].target, 0.0f);
        EXPECT_EQ(l[1].target, 1.0f);
        EXPECT_LE(l[0].gain + l[1].gain, 1.0f + 1e-3f) << "the two gains leave headroom";
        // Two rings of a few device buffers, not the decoded tracks (16 MB for the level's).
        EXPECT_EQ(backend.musicBufferBytes(), 2 * MusicStream::kRingFrames * 2 * sizeof(float));
        EXPECT_LE(MusicStream::kRingFrames, 4u * SdlMixerBackend::kBufferFrames);
    }

    // The listener's pause (the sound switch, an interstitial) holds the fades where they are.
    backend.SetPaused(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    auto held = levels();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    auto later = levels();
    ASSERT_EQ(held.size(), later.size());
    for (size_t i = 0; i < held.size(); ++i) {
        EXPECT_EQ(held[i].gain, later[i].gain) << "track " << i << " moved while paused";
    }
    backend.SetPaused(false);

    ASSERT_TRUE(waitFor([&] { return levels().size() == 1 && levels()[0].gain >= 1.0f; }))
        << "the menu's track fades away and the level's reaches full";
    EXPECT_EQ(levels()[0].id, 2u);
    backend.Update();
    EXPECT_EQ(backend.musicBufferBytes(), MusicStream::kRingFrames * 2 * sizeof(float))
        << "the silent track was closed";

    // A track paused on its own stays paused through the listener's resume; stopped like that
    // it is already silent, so nothing is left to fade.
    backend.SetVoicePaused(2, true);
    backend.SetPaused(true);
    backend.SetPaused(false);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(levels().at(0).gain, 1.0f);
    backend.Stop(2);
    EXPECT_EQ(backend.musicVoice(), 0u);
    EXPECT_TRUE(levels().empty());

    VoiceStart third = first;
    third.id = 3;
    backend.Start(third);
    EXPECT_EQ(levels().size(), 1u) << "the paused track left nothing behind";
    backend.Stop(3);
    EXPECT_TRUE(waitFor([&] { return levels().empty(); })) << "stopped, it fades to silence";
    backend.Update();
    EXPECT_EQ(backend.musicBufferBytes(), 0u);
    backend.Close();
}

}  // namespace
}  // namespace engine

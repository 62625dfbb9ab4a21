#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "host/GameHost.h"
#include "host/InputDriver.h"
#include "tests/support/RecordingAudioBackend.h"

#include <SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <thread>
#include <vector>

namespace host {
namespace {

namespace fs = std::filesystem;

const std::string kContent = GLUBBARA_CONTENT_DIR;

constexpr double kSeconds = 5.0;
constexpr double kWindow = 0.25;

double Db(double v) {
    return 20.0 * std::log10(std::max(v, 1e-9));
}

// The first seconds of the first level, played in real time through SDL's disk audio driver,
// which writes exactly what the mixer sends the device: the track fading in under the shore's
// ambience, the start pistol and the jumps of the level's bot route on top.
TEST(LevelSoundTest, AMixedLevelNeverClipsAndIsNeverSilentWhileItPlays) {
    const fs::path dir = fs::temp_directory_path() / fmt::format("glubbara-sound-{}", ::getpid());
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path recording = dir / "mix.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);

    auto mixer = std::make_shared<engine::SdlMixerBackend>();
    bool opened = mixer->Open();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(opened);
    engine::AudioSystem::InstallBackend(mixer);
    {
        HostOptions options;
        options.contentDir = kContent;
        options.dataDir = (dir / "data").string();
        GameHost host(options);
        engine::Runtime runtime;
        engine::Random::InitState(1);
        InputDriver input(kContent + "/input/level_1.json");
        ASSERT_TRUE(input.ok());
        runtime.scenes().LoadNow("level_1");
        input.Attach(runtime);
        const double dt = 1.0 / 60.0;
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < static_cast<int>(kSeconds / dt); ++frame) {
            runtime.Step(dt);
            std::this_thread::sleep_until(start + std::chrono::duration<double>((frame + 1) * dt));
        }
    }
    engine::AudioSystem::InstallBackend(nullptr);
    mixer->Close();

    std::ifstream in(recording, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    fs::remove_all(dir);
    const auto* s = reinterpret_cast<const int16_t*>(bytes.data());
    const size_t count = bytes.size() / sizeof(int16_t);
    const size_t window = static_cast<size_t>(kWindow * engine::SdlMixerBackend::kFrequency) * 2;
    ASSERT_GT(count, window * static_cast<size_t>(kSeconds / kWindow) * 3 / 4)
        << "the recording holds most of the run";

    // Levels over time, for whoever reads the log; the fade-in takes the first second.
    int clipped = 0;
    for (size_t at = 0; at + window <= count; at += window) {
        double sum = 0.0;
        int peak = 0;
        for (size_t i = at; i < at + window; ++i) {
            int v = s[i];
            sum += static_cast<double>(v) * v;
            peak = std::max(peak, std::abs(v));
            clipped += (v >= 32767 || v <= -32767) ? 1 : 0;
        }
        const double seconds = static_cast<double>(at) / 2 / engine::SdlMixerBackend::kFrequency;
        const double rms = Db(std::sqrt(sum / static_cast<double>(window)) / 32768.0);
        std::cout << fmt::format("  {:5.2f} s  rms {:6.1f} dBFS  peak {:6.1f} dBFS\n", seconds, rms,
                                 Db(peak / 32768.0));
        if (seconds >= 1.0 && seconds + kWindow <= kSeconds - 0.25) {
            EXPECT_GT(rms, -40.0) << "silent at " << seconds << " s";
        }
    }
    EXPECT_EQ(clipped, 0) << "samples at full scale";
}

// From the menu to a level of world 1 and on to the boss level: each scene names its own track
// on the music stream, and leaving a scene stops its track (the mixer fades it out) before the
// next one starts; the shore's ambience plays under the level's track on a channel.
TEST(LevelSoundTest, EachSceneStreamsItsOwnTrackAndLeavingStopsIt) {
    using Kind = engine::test::RecordingAudioBackend::Kind;
    const fs::path dir = fs::temp_directory_path() / fmt::format("glubbara-tracks-{}", ::getpid());
    fs::remove_all(dir);
    auto recorder = std::make_shared<engine::test::RecordingAudioBackend>();
    engine::AudioSystem::InstallBackend(recorder);
    {
        HostOptions options;
        options.contentDir = kContent;
        options.dataDir = dir.string();
        GameHost host(options);
        engine::Runtime runtime;
        std::vector<engine::VoiceId> tracks;
        for (const char* scene : {"menu", "level_1", "level_4"}) {
            runtime.scenes().LoadNow(scene);
            runtime.Step(1.0 / 60.0);
            const auto& records = recorder->records();
            auto started = std::find_if(records.rbegin(), records.rend(), [](const auto& r) {
                return r.kind == Kind::Start && r.streamed;
            });
            ASSERT_NE(started, records.rend()) << scene << " streams no track";
            tracks.push_back(started->id);
            SCOPED_TRACE(scene);
            EXPECT_EQ(started->clip, std::string(scene) == "menu"      ? "menu_theme"
                                     : std::string(scene) == "level_1" ? "world1_theme"
                                                                       : "boss_theme");
            EXPECT_TRUE(started->loop);
            if (tracks.size() > 1) {
                const engine::VoiceId before = tracks[tracks.size() - 2];
                auto stopped = std::find_if(records.begin(), records.end(), [&](const auto& r) {
                    return r.kind == Kind::Stop && r.id == before;
                });
                EXPECT_NE(stopped, records.end()) << "the last scene's track goes on";
            }
        }
        EXPECT_EQ(recorder->StartsOf("world1_ambience").size(), 2u)
            << "both levels keep the shore under their track";
    }
    engine::AudioSystem::InstallBackend(nullptr);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace host

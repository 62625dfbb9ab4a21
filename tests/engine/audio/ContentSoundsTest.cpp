#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/audio/ToneDescription.h"
#include "tests/support/TestSupport.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace engine {
namespace {

// Every sound the game ships loads into a clip that is heard: no typo silences one.
TEST(ContentSoundsTest, EverySoundInContentLoads) {
    test::LogCapture log;
    AudioClipLibrary library;
    library.SetFolder(std::string(GLUBBARA_CONTENT_DIR) + "/sounds");
    int checked = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(GLUBBARA_CONTENT_DIR) + "/sounds")) {
        std::string name = entry.path().stem().string();
        auto clip = library.Get(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->length(), 0.05) << name;
        ++checked;
    }
    EXPECT_GT(checked, 0);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

// Effects leave headroom for each other and the music: no shipped clip peaks above -1 dBFS,
// neither as synthesized nor as the device gets it, resampled (where a sharp wave's ringing
// would otherwise overshoot into clipping).
TEST(ContentSoundsTest, NoSoundPeaksAboveHeadroom) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SdlMixerBackend backend;
    ASSERT_TRUE(backend.Open());
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    ASSERT_EQ(format, AUDIO_S16SYS);
    AudioClipLibrary library;
    library.SetFolder(std::string(GLUBBARA_CONTENT_DIR) + "/sounds");
    const int limit = static_cast<int>(32767.0f * AudioClip::kMaxPeak) + 1;
    VoiceId id = 1;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(GLUBBARA_CONTENT_DIR) + "/sounds")) {
        std::string name = entry.path().stem().string();
        auto clip = library.Get(name);
        ASSERT_NE(clip, nullptr) << name;
        int peak = 0;
        for (int16_t s : clip->samples()) {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        EXPECT_LE(peak, limit) << name << " as synthesized";

        VoiceStart start;
        start.id = id++;
        start.clip = clip;
        backend.Start(start);
        int played = 0;
        for (int c = 0; c < SdlMixerBackend::kMixChannels; ++c) {
            Mix_Chunk* chunk = Mix_Playing(c) ? Mix_GetChunk(c) : nullptr;
            if (!chunk) {
                continue;
            }
            const auto* s = reinterpret_cast<const int16_t*>(chunk->abuf);
            for (size_t i = 0; i < chunk->alen / sizeof(int16_t); ++i) {
                played = std::max(played, std::abs(static_cast<int>(s[i])));
            }
        }
        backend.Stop(start.id);
        EXPECT_GT(played, 0) << name << " was not heard";
        EXPECT_LE(played, limit) << name << " as the device gets it";
    }
    backend.Close();
}

// A tone asked louder than full scale keeps its shape, scaled down whole under the headroom.
TEST(ContentSoundsTest, ALoudToneIsScaledNotClipped) {
    ToneDescription tone;
    tone.wave = Waveform::Sine;
    tone.volume = 3.0f;
    tone.attack = 0.0f;
    tone.decay = 0.0f;
    auto clip = AudioClip::Synthesize("loud", std::span(&tone, 1));
    int peak = 0, nearPeak = 0;
    for (int16_t s : clip->samples()) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    for (int16_t s : clip->samples()) {
        nearPeak += std::abs(static_cast<int>(s)) > peak - 30 ? 1 : 0;
    }
    EXPECT_NEAR(peak, 32767.0f * AudioClip::kMaxPeak, 2.0f);
    // A clipped sine would sit flat at its peak for a third of every cycle; a scaled one
    // touches it for a few samples per cycle (88 cycles in 0.2 s at 440 Hz).
    EXPECT_LT(nearPeak, 88 * 6);
}

}  // namespace
}  // namespace engine

/*
 * Checks how audio clips come into being: synthesized from JSON tone descriptions, decoded from
 * WAV bytes, or looked up by name in a folder. The synthesis tests measure the samples themselves,
 * counting zero crossings for pitch and reading levels for the envelope. The WAV tests build their
 * input in memory with a small writer, which the library test reuses to put a file on disk. That
 * last test works on the shared library instance and the global log, so it sets both up and resets
 * them at its end.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/ToneDescription.h"
#include "engine/core/Log.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace engine {
namespace {

std::shared_ptr<AudioClip> Synth(const char* json) {
    // Parse throws on a bad description, so a mistake in a test's JSON shows up here and not as a
    // silent clip.
    auto tones = ToneDescription::Parse(nlohmann::json::parse(json));
    return AudioClip::Synthesize("t", tones);
}

TEST(SynthesisTest, ClipLengthFollowsTheDescription) {
    struct Case {
        const char* json;
        size_t frames;
    };
    // The counts are seconds times 22050: 0.5 s gives 11025. Segments play one after another, so
    // 0.1 s and 0.2 s add up to 0.3 s, or 6615 frames.
    const Case cases[] = {
        {R"({"wave": "sine", "frequency": 440, "duration": 0.5})", 11025},
        {R"({"wave": "noise", "duration": 0.1})", 2205},
        {R"({"segments": [{"duration": 0.1}, {"wave": "square", "duration": 0.2}]})", 6615},
    };
    for (const Case& c : cases) {
        auto clip = Synth(c.json);
        EXPECT_EQ(clip->frameCount(), c.frames) << c.json;
        EXPECT_EQ(clip->sampleRate(), AudioClip::kSynthRate);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_NEAR(clip->length(), static_cast<double>(c.frames) / AudioClip::kSynthRate, 1e-9);
    }
}

TEST(SynthesisTest, WaveEnvelopeAndSweepShapeTheSamples) {
    // One second of 441 Hz: 882 zero crossings; the envelope starts and ends silent.
    auto tone = Synth(R"({"frequency": 441, "duration": 1, "attack": 0.1, "decay": 0.1,
                          "volume": 0.5})");
    const auto& s = tone->samples();
    int crossings = 0;
    int16_t peak = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        // Zero counts as positive, so a sample of exactly 0 between the two signs gives one
        // crossing, not two.
        crossings += (s[i - 1] < 0) != (s[i] < 0) ? 1 : 0;
        peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(s[i])));
    }
    EXPECT_NEAR(crossings, 882, 2);
    EXPECT_NEAR(peak, 0.5 * 32767, 200);
    EXPECT_EQ(s.front(), 0);
    EXPECT_LT(std::abs(s[s.size() - 1]), 100);
    // Sample 220 lies a tenth of the way into the attack, so the level is about 0.1 * 0.5 = 0.05
    // of full scale, just under the limit.
    EXPECT_LT(std::abs(s[220]), 0.06 * 32767);  // 10 ms into a 100 ms attack

    // A rising sweep crosses zero more often in its second half.
    auto sweep =
        Synth(R"({"frequency": 200, "sweep": 800, "duration": 1, "attack": 0, "decay": 0})");
    const auto& w = sweep->samples();
    int first = 0, second = 0;
    for (size_t i = 1; i < w.size(); ++i) {
        bool crossed = (w[i - 1] < 0) != (w[i] < 0);
        (i < w.size() / 2 ? first : second) += crossed ? 1 : 0;
    }
    // The sweep is added to the start frequency over the clip, here 200 to 1000 Hz, passing 600 at
    // the middle. Each cycle crosses zero twice, so a mean of 400 Hz over half a second gives 400
    // crossings, and 800 Hz gives 800.
    EXPECT_NEAR(first, 2 * (200 + 200) / 2 + 0, 10);   // mean 400 Hz over the first half
    EXPECT_NEAR(second, 2 * (600 + 200) / 2 + 0, 10);  // mean 800 Hz over the second

    // Noise repeats exactly for a seed and differs between seeds.
    auto a = Synth(R"({"wave": "noise", "duration": 0.05, "seed": 7})");
    auto b = Synth(R"({"wave": "noise", "duration": 0.05, "seed": 7})");
    auto c = Synth(R"({"wave": "noise", "duration": 0.05, "seed": 8})");
    EXPECT_EQ(a->samples(), b->samples());
    EXPECT_NE(a->samples(), c->samples());
}

TEST(SynthesisTest, BadDescriptionsAreRejected) {
    // Each entry breaks one rule: an unknown wave, no length, too great a length, a negative
    // frequency, an unknown key, a wrong type, an empty list.
    const char* bad[] = {
        R"({"wave": "organ"})", R"({"duration": 0})", R"({"duration": 31})",
        R"({"frequency": -5})", R"({"pitch": 3})",    R"({"duration": "long"})",
        R"({"segments": []})",
    };
    for (const char* json : bad) {
        // The JSON library's own exceptions do not derive from std::runtime_error, so the wrong
        // type has to be reported by Parse in its own terms.
        EXPECT_THROW(ToneDescription::Parse(nlohmann::json::parse(json)), std::runtime_error)
            << json;
    }
}

// A canonical PCM WAV in memory.
std::vector<uint8_t> Wav(int channels, int rate, int bits, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> out;
    // WAV numbers are little-endian, lowest byte first: 8000 is 0x1F40 and goes out as 40 1F 00
    // 00.
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    // Byte by byte: GCC 12 warns falsely about range inserts here when optimising.
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<uint8_t>(t[i]));
        }
    };
    tag("RIFF");
    // The RIFF size leaves out the 8 bytes up to and including itself: 4 for WAVE, 24 for the
    // format chunk and 8 for the data header make 36.
    put32(static_cast<uint32_t>(36 + data.size()));
    tag("WAVE");
    tag("fmt ");
    // The format chunk has a 16-byte body, and the 1 after it marks plain PCM.
    put32(16);
    put16(1);
    put16(static_cast<uint16_t>(channels));
    put32(static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame: stereo 16-bit at 8000 Hz gives 32000 and 4.
    put32(static_cast<uint32_t>(rate * channels * bits / 8));
    put16(static_cast<uint16_t>(channels * bits / 8));
    put16(static_cast<uint16_t>(bits));
    tag("data");
    put32(static_cast<uint32_t>(data.size()));
    for (uint8_t byte : data) {
        out.push_back(byte);
    }
    return out;
}

TEST(WavTest, PcmFilesReadAsSixteenBitSamples) {
    // Stereo 16-bit: two frames.
    auto stereo =
        AudioClip::FromWav("s", Wav(2, 8000, 16, {0x01, 0x00, 0xFF, 0x7F, 0x00, 0x80, 0x00, 0x00}));
    EXPECT_EQ(stereo->channels(), 2);
    EXPECT_EQ(stereo->sampleRate(), 8000);
    EXPECT_EQ(stereo->frameCount(), 2u);
    // The byte pairs are read low byte first, so FF 7F is 32767 and 00 80 is -32768, the two ends
    // of the range.
    EXPECT_EQ(stereo->samples(), (std::vector<int16_t>{1, 32767, -32768, 0}));
    // 8-bit is unsigned around 128.
    auto byte = AudioClip::FromWav("b", Wav(1, 11025, 8, {128, 255, 0}));
    // Each byte loses 128 and is scaled by 256: 255 becomes 127 * 256 = 32512, and 0 becomes
    // -32768.
    EXPECT_EQ(byte->samples(), (std::vector<int16_t>{0, 127 << 8, -32768}));

    auto truncated = Wav(1, 8000, 16, {0, 0});
    // Cuts the 44-byte header inside the format chunk, before any data chunk.
    truncated.resize(30);
    EXPECT_THROW(AudioClip::FromWav("x", truncated), std::runtime_error);
    EXPECT_THROW(AudioClip::FromWav("x", Wav(1, 8000, 12, {0, 0})), std::runtime_error);
    // Longer than a whole header, so it is the content that gets it rejected, not the size.
    std::vector<uint8_t> junk(64, 'x');
    EXPECT_THROW(AudioClip::FromWav("x", junk), std::runtime_error);
}

TEST(ClipLibraryTest, ClipsComeFromDescriptionsOrWavFilesAndAMissingOneLogsOnce) {
    test::TempFolder temp;
    const auto& folder = temp.Path();
    std::ofstream(folder / "coin.json")
        << R"({"wave": "square", "frequency": 880, "duration": 0.25})";
    // 1600 bytes are 800 mono 16-bit frames, which last 0.1 s at 8000 Hz.
    auto wav = Wav(1, 8000, 16, std::vector<uint8_t>(1600, 0));
    std::ofstream(folder / "splash.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    std::ofstream(folder / "broken.json") << R"({"wave": "kazoo"})";

    std::vector<std::string> logs;
    Log::SetQuiet(true);
    Log::SetListener([&](LogLevel, std::string_view line) { logs.emplace_back(line); });
    AudioClipLibrary& library = AudioClipLibrary::Instance();
    library.SetFolder(folder.string());
    auto coin = library.Get("coin");
    ASSERT_TRUE(coin);
    EXPECT_NEAR(coin->length(), 0.25, 1e-4);
    // Compares the pointers, so an equal clip loaded a second time would fail.
    EXPECT_EQ(library.Get("coin"), coin);  // loaded once
    auto splash = library.Get("splash");
    ASSERT_TRUE(splash);
    EXPECT_NEAR(splash->length(), 0.1, 1e-9);
    EXPECT_FALSE(library.Get("nothing"));
    EXPECT_FALSE(library.Get("nothing"));
    EXPECT_FALSE(library.Get("broken"));
    // One line for the missing name, though it was asked for twice, and one for the broken
    // description.
    EXPECT_EQ(logs.size(), 2u);
    // The listener writes to the local vector, so it must not outlive this test.
    Log::SetListener(nullptr);
    Log::SetQuiet(false);
    library.SetFolder("");
}

}  // namespace
}  // namespace engine

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MusicStream.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/core/Runtime.h"
#include "tests/support/TestSupport.h"
#include "tools/make_music/OggWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <complex>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <numbers>
#include <thread>
#include <vector>

namespace engine {
namespace {

constexpr int kRate = SdlMixerBackend::kFrequency;
// 50 ms: every test tone is a whole number of cycles, so each lands on one frequency bin.
constexpr size_t kWindowFrames = kRate / 20;

std::vector<float> Sine(double frequency, double seconds, float amplitude, int channels) {
    size_t frames = static_cast<size_t>(seconds * kRate);
    std::vector<float> out(frames * static_cast<size_t>(channels));
    for (size_t f = 0; f < frames; ++f) {
        float v = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * frequency *
                                                          static_cast<double>(f) / kRate));
        for (int c = 0; c < channels; ++c) {
            out[f * static_cast<size_t>(channels) + static_cast<size_t>(c)] = v;
        }
    }
    return out;
}

// A looping sine track in Ogg Vorbis, streamed from `folder`.
std::shared_ptr<const AudioClip> SineTrack(const test::TempFolder& folder, const std::string& name,
                                           double frequency) {
    std::vector<uint8_t> bytes =
        music::OggWriter::Encode(Sine(frequency, 3.0, 0.5f, 2), kRate, 0.5f);
    std::string path = (folder / (name + ".ogg")).string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return AudioClip::StreamedOgg(name, path);
}

std::shared_ptr<const AudioClip> SineClip(const std::string& name, double frequency) {
    std::vector<float> wave = Sine(frequency, 4.0, 0.4f, 2);
    std::vector<int16_t> samples(wave.size());
    for (size_t i = 0; i < wave.size(); ++i) {
        samples[i] = static_cast<int16_t>(wave[i] * 32767.0f);
    }
    return std::make_shared<AudioClip>(name, kRate, 2, std::move(samples));
}

// What the mixer sent the device while `play` ran: SDL's disk audio driver writes it to a file.
std::vector<int16_t> Record(const test::TempFolder& folder,
                            const std::function<void(SdlMixerBackend&)>& play) {
    const std::string file = (folder / "mix.raw").string();
    SdlMixerBackend mixer;
    {
        test::ScopedEnvironment driver("SDL_AUDIODRIVER", "disk");
        test::ScopedEnvironment output("SDL_DISKAUDIOFILE", file.c_str());
        if (!mixer.Open()) {
            ADD_FAILURE() << "the disk audio driver does not open";
            return {};
        }
    }
    play(mixer);
    mixer.Close();
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<int16_t> samples(bytes.size() / sizeof(int16_t));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16_t));
    return samples;
}

// Per 50 ms window of the left channel: the amplitude of each tone (0..1), and the peak.
struct Window {
    double seconds = 0.0;
    std::vector<double> tones;
    int peak = 0;
};

std::vector<Window> Analyse(const std::vector<int16_t>& stereo, const std::vector<double>& tones) {
    std::vector<Window> windows;
    const size_t frames = stereo.size() / 2;
    for (size_t at = 0; at + kWindowFrames <= frames; at += kWindowFrames) {
        Window w;
        w.seconds = static_cast<double>(at) / kRate;
        for (double frequency : tones) {
            std::complex<double> sum = 0.0;
            for (size_t f = 0; f < kWindowFrames; ++f) {
                double phase = 2.0 * std::numbers::pi * frequency * static_cast<double>(f) / kRate;
                sum +=
                    static_cast<double>(stereo[(at + f) * 2]) / 32768.0 * std::polar(1.0, -phase);
            }
            w.tones.push_back(2.0 * std::abs(sum) / kWindowFrames);
        }
        for (size_t i = at * 2; i < (at + kWindowFrames) * 2; ++i) {
            w.peak = std::max(w.peak, std::abs(static_cast<int>(stereo[i])));
        }
        windows.push_back(std::move(w));
    }
    return windows;
}

void Sleep(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// A change of track as the device hears it: the old tone fades out while the new fades in,
// both heard in the same windows, with no silent gap between and never at full scale.
TEST(MixRecordingTest, AChangeOfTrackOverlapsTheTwo) {
    test::TempFolder folder;
    auto low = SineTrack(folder, "low", 440.0);
    auto high = SineTrack(folder, "high", 660.0);
    ASSERT_TRUE(low && high);
    auto samples = Record(folder, [&](SdlMixerBackend& mixer) {
        mixer.Start({1, low, 1.0f, true});
        Sleep(1.5);
        mixer.Start({2, high, 1.0f, true});
        mixer.Stop(1);
        Sleep(1.8);
    });
    auto windows = Analyse(samples, {440.0, 660.0});
    ASSERT_GT(windows.size(), 50u) << "the recording holds most of the run";

    int both = 0;
    bool heard = false;
    for (size_t i = 0; i < windows.size(); ++i) {
        const Window& w = windows[i];
        double a = w.tones[0];
        double b = w.tones[1];
        if (i % 4 == 0) {
            // Levels over time, for whoever reads the log.
            std::cout << "  " << w.seconds << " s  440 Hz " << a << "  660 Hz " << b << "\n";
        }
        EXPECT_LT(w.peak, 32767) << "full scale at " << w.seconds << " s";
        heard = heard || a > 0.45;
        if (heard) {
            EXPECT_GT(a + b, 0.3) << "a gap at " << w.seconds << " s";
        }
        both += (a > 0.05 && b > 0.05) ? 1 : 0;
    }
    EXPECT_TRUE(heard) << "the first track reached its full level";
    // The shorter fade is 0.6 s: about a dozen windows where both sound.
    EXPECT_GE(both, 6) << "windows where both tracks are heard";
    const Window& last = windows.back();
    EXPECT_LT(last.tones[0], 0.01) << "the old track is gone at the end";
    EXPECT_GT(last.tones[1], 0.45) << "the new track plays at its full level";
}

// The sound switch sets the master volume to 0: music, ambience and effects go silent in the
// same moment, not one after the other or through a fade.
TEST(MixRecordingTest, MasterVolumeZeroSilencesEverythingAtOnce) {
    test::TempFolder folder;
    auto track = SineTrack(folder, "track", 440.0);
    auto ambience = SineClip("ambience", 660.0);
    auto effect = SineClip("effect", 1000.0);
    ASSERT_TRUE(track);
    auto samples = Record(folder, [&](SdlMixerBackend& mixer) {
        auto backend = std::shared_ptr<AudioBackend>(&mixer, [](AudioBackend*) {});
        AudioSystem::InstallBackend(backend);
        {
            Runtime runtime;
            AudioSystem& audio = runtime.GetOrCreateSystem<AudioSystem>();
            audio.Play(track, 1.0f, true, true, nullptr);
            audio.Play(ambience, 0.5f, true, false, nullptr);
            audio.Play(effect, 0.5f, false, false, nullptr);
            for (int frame = 0; frame < 60; ++frame) {
                runtime.Step(1.0 / 60.0);
                Sleep(1.0 / 60.0);
            }
            audio.SetMasterVolume(0.0f);
            for (int frame = 0; frame < 40; ++frame) {
                runtime.Step(1.0 / 60.0);
                Sleep(1.0 / 60.0);
            }
        }
        AudioSystem::InstallBackend(nullptr);
    });
    auto windows = Analyse(samples, {440.0, 660.0, 1000.0});
    ASSERT_GT(windows.size(), 20u);

    // The last window where anything sounds, and the silence after it.
    size_t lastLoud = 0;
    for (size_t i = 0; i < windows.size(); ++i) {
        if (windows[i].peak > 0) {
            lastLoud = i;
        }
    }
    ASSERT_GT(lastLoud, 2u);
    ASSERT_LT(lastLoud + 8, windows.size()) << "silence follows the switch";
    // Each sound is heard at its level up to the window before the switch lands.
    const Window& before = windows[lastLoud - 1];
    EXPECT_GT(before.tones[0], 0.45) << "the music";
    EXPECT_GT(before.tones[1], 0.1) << "the ambience";
    EXPECT_GT(before.tones[2], 0.1) << "the effect";
}

// One stream on its own, no device: a looping track runs on past its end into its first
// sample, one that does not loop ends, and a device of another rate gets the track resampled.
TEST(MixRecordingTest, AStreamLoopsWithoutASeamAndEndsWhenItDoesNot) {
    test::TempFolder folder;
    auto track = SineTrack(folder, "track", 440.0);
    ASSERT_TRUE(track);
    const size_t total = track->frameCount();
    ASSERT_EQ(total, static_cast<size_t>(3 * kRate));

    MusicStream looping;
    ASSERT_TRUE(looping.Open(track->streamPath(), kRate, 2, true));
    looping.FadeTo(1.0f, 0.0);
    std::vector<float> out((total + 4096) * 2, 0.0f);
    EXPECT_EQ(looping.MixInto(out.data(), total + 4096, 1.0f), total + 4096);
    float jump = 0.0f;
    for (size_t i = 0; i < 4096 * 2; ++i) {
        jump = std::max(jump, std::abs(out[total * 2 + i] - out[i]));
    }
    EXPECT_LT(jump, 1e-4f) << "after its end the track plays its start again";
    EXPECT_EQ(looping.ringBytes(), MusicStream::kRingFrames * 2 * sizeof(float));

    MusicStream once;
    ASSERT_TRUE(once.Open(track->streamPath(), kRate, 2, false));
    once.FadeTo(1.0f, 0.0);
    std::fill(out.begin(), out.end(), 0.0f);
    EXPECT_EQ(once.MixInto(out.data(), total + 4096, 1.0f), total);
    EXPECT_TRUE(once.ended());
    EXPECT_TRUE(once.finished());

    MusicStream resampled;
    ASSERT_TRUE(resampled.Open(track->streamPath(), 48000, 1, false));
    resampled.FadeTo(1.0f, 0.0);
    std::vector<float> mono(4 * 48000, 0.0f);
    size_t frames = resampled.MixInto(mono.data(), mono.size(), 1.0f);
    EXPECT_NEAR(static_cast<double>(frames), 3.0 * 48000, 48.0)
        << "no more and no less than the track";
    float peak = 0.0f;
    for (size_t i = 0; i < frames; ++i) {
        peak = std::max(peak, std::abs(mono[i]));
    }
    EXPECT_NEAR(peak, 0.5f, 0.02f) << "the stereo track folded to mono keeps its level";

    MusicStream missing;
    test::LogCapture log;
    EXPECT_FALSE(missing.Open((folder / "none.ogg").string(), kRate, 2, true));
    EXPECT_EQ(log.Count("cannot be read"), 1);
}

}  // namespace
}  // namespace engine

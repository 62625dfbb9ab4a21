#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace engine {

// The shape of a synthesized tone.
enum class Waveform { Sine, Square, Saw, Triangle, Noise };

// A short synthesized sound as content describes it: a wave at a frequency that sweeps, under
// a linear attack and decay envelope. {"wave", "frequency", "sweep", "duration", "attack",
// "decay", "volume", "seed"}; or {"segments": [tone, tone, ...]} played one after the other.
struct ToneDescription {
    // Longer sounds belong in WAV files; this keeps a typo from filling memory.
    static constexpr float kMaxDuration = 30.0f;

    Waveform wave = Waveform::Sine;
    // Hz at the start, and its change in Hz per second.
    float frequency = 440.0f;
    float sweep = 0.0f;
    float duration = 0.2f;
    // Seconds of fade-in at the start and fade-out at the end.
    float attack = 0.005f;
    float decay = 0.05f;
    float volume = 0.8f;
    // Noise is drawn from its own generator, so a clip sounds the same on every run.
    unsigned seed = 1;

    // Parses one tone or a list of segments; throws std::runtime_error on bad content.
    static std::vector<ToneDescription> Parse(const nlohmann::json& json);
};

}  // namespace engine

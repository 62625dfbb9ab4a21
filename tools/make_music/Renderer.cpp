/*
 * Turns a parsed score into scaled stereo samples by adding up simple oscillators and filtered
 * noise. Render makes three buffers, each a tail longer than the piece: RenderMusic fills the main
 * one and a separate lead, Echo then mixes the lead into the main one, and RenderAmbience fills
 * the third. Render last joins the end to the start or appends the tail, and scales the sum. One
 * noise generator runs through all of this, so changing the order or number of its draws changes
 * the noise that follows.
 */
#include "tools/make_music/Renderer.h"

#include "tools/make_music/Score.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace music {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// A double, so that i / kRate gives seconds; with the integer rate it would be an integer
// division, and t would stay 0 for the whole first second.
constexpr double kRate = Renderer::kRate;
// Seconds rendered past the end: note releases and the lead's echo ring into it.
constexpr double kTail = 3.0;
// Ambience is continuous, so its loop joins by a cross-fade this long instead.
constexpr double kAmbienceJoin = 2.0;

// xorshift32: the same noise on every run and machine.
struct Noise {
    uint32_t state;
    // xorshift never leaves a state of 0, so a seed of 0 is swapped for a fixed nonzero one.
    explicit Noise(unsigned seed) : state(seed ? seed : 0x9E3779B9u) {}
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }
};

// Equal temperament on MIDI numbers: 69 gives 440 Hz, and 81, twelve semitones up, 880 Hz.
double Hz(int pitch) {
    return 440.0 * std::pow(2.0, (pitch - 69) / 12.0);
}

struct Bus {
    std::vector<double> left, right;
    explicit Bus(size_t frames) : left(frames, 0.0), right(frames, 0.0) {}
    void Add(size_t i, double v, float pan) {
        // Whatever rings past the tail is dropped, so the voices need not know the buffer's
        // length.
        if (i >= left.size()) {
            return;
        }
        // Constant-power pan.
        double angle = (pan + 1.0) * std::numbers::pi / 4.0;
        // Pan 0 gives both sides about 0.707 and pan -1 the left alone; the squares of the two
        // gains add up to 1.
        left[i] += v * std::cos(angle);
        right[i] += v * std::sin(angle);
    }
};

// A millisecond's rise, so a drum's first sample does not click.
double Onset(double t) {
    return std::min(1.0, t * 1000.0);
}

// A sine whose pitch falls from 143 Hz towards 48 Hz. The phase is summed step by step, so the
// falling pitch bends the wave without jumps. It does without Onset: its first sample is sin(2 pi
// * 143 / 44100), about 0.02.
void Kick(Bus& bus, size_t at, double gain) {
    double phase = 0.0;
    for (size_t i = 0; i < static_cast<size_t>(0.35 * kRate); ++i) {
        double t = i / kRate;
        phase += (48.0 + 95.0 * std::exp(-t * 28.0)) / kRate;
        bus.Add(at + i, std::sin(kTwoPi * phase) * std::exp(-t * 9.0) * gain, 0.0f);
    }
}

void Snare(Bus& bus, size_t at, double gain, Noise& noise) {
    double last = 0.0;
    for (size_t i = 0; i < static_cast<size_t>(0.25 * kRate); ++i) {
        double t = i / kRate;
        double n = noise.Next();
        // Taking off part of the previous sample weakens the low end of the noise; Hat takes off
        // all of it and so sounds thinner.
        double bright = n - 0.6 * last;
        last = n;
        double body = std::sin(kTwoPi * 185.0 * t) * std::exp(-t * 30.0);
        bus.Add(at + i, (0.45 * bright * std::exp(-t * 16.0) + 0.4 * body) * Onset(t) * gain,
                -0.05f);
    }
}

void Hat(Bus& bus, size_t at, double gain, Noise& noise) {
    double last = 0.0;
    for (size_t i = 0; i < static_cast<size_t>(0.07 * kRate); ++i) {
        double t = i / kRate;
        double n = noise.Next();
        bus.Add(at + i, (n - last) * 0.5 * std::exp(-t * 55.0) * Onset(t) * gain, 0.25f);
        last = n;
    }
}

// Attack, a gentle decay to a sustain, and a release after the note's end.
double Envelope(double t, double held, double attack, double decay, double sustain,
                double release) {
    double level;
    if (t < attack) {
        level = t / attack;
    } else {
        level = sustain + (1.0 - sustain) * std::exp(-(t - attack) / decay);
    }
    // The release is a straight line to 0: a pad held for 2 s with a release of 0.35 s is at half
    // its level at 2.175 s.
    if (t > held) {
        level *= std::max(0.0, 1.0 - (t - held) / release);
    }
    return level;
}

enum class Timbre { Bass, Pad, Lead };

void Tone(Bus& bus, size_t at, double seconds, int pitch, const Voice& voice, Timbre timbre,
          float pan) {
    double f = Hz(pitch);
    double attack = 0.006, decay = 0.25, sustain = 0.7, release = 0.08;
    if (timbre == Timbre::Pad) {
        attack = 0.12, decay = 0.8, sustain = 0.8, release = 0.35;
    } else if (timbre == Timbre::Lead) {
        attack = 0.012, decay = 0.3, sustain = 0.55, release = 0.12;
    }
    size_t frames = static_cast<size_t>((seconds + release) * kRate);
    double phase = 0.0, phase2 = 0.0, low = 0.0;
    // One-pole low-pass: the pad and lead stay soft, the bass keeps a little edge.
    double cutoff = timbre == Timbre::Bass ? 900.0 : timbre == Timbre::Pad ? 1400.0 : 2600.0;
    // The share of the gap to the input that is closed on each sample; a cutoff of 900 Hz gives
    // about 0.12.
    double k = 1.0 - std::exp(-kTwoPi * cutoff / kRate);
    for (size_t i = 0; i < frames; ++i) {
        double t = i / kRate;
        double wobble = 1.0;
        // The vibrato starts from sin(0), so it sets in without a step in pitch.
        if (timbre == Timbre::Lead && t > 0.18) {
            wobble += 0.003 * std::sin(kTwoPi * 5.2 * (t - 0.18));
        }
        phase += f * wobble / kRate;
        // The second phase runs 0.4% sharp; mixed with the first in the pad it beats slowly, about
        // 1.8 times a second at 440 Hz.
        phase2 += f * 1.004 / kRate;
        double a = phase - std::floor(phase);
        double b = phase2 - std::floor(phase2);
        double wave = 0.0;
        switch (timbre) {
            case Timbre::Bass:
                wave = 0.8 * (4.0 * std::abs(a - 0.5) - 1.0) + 0.2 * (2.0 * a - 1.0);
                break;
            case Timbre::Pad:
                wave = 0.5 * (2.0 * a - 1.0) + 0.5 * (2.0 * b - 1.0);
                break;
            case Timbre::Lead:
                wave = 0.55 * (4.0 * std::abs(a - 0.5) - 1.0) + 0.45 * (a < 0.5 ? 0.6 : -0.6);
                break;
        }
        low += k * (wave - low);
        double env = Envelope(t, seconds, attack, decay, sustain, release);
        bus.Add(at + i, low * env * voice.volume, pan);
    }
}

// Lays the sections end to end, moving on by each pattern's bars. The lead gets a bus of its own
// because it alone goes through Echo.
void RenderMusic(const Score& score, Bus& bus, Bus& lead, Noise& noise) {
    double bar = score.secondsPerBar();
    int barAt = 0;
    for (const std::string& name : score.sections) {
        const Pattern& p = score.patterns.at(name);
        double start = barAt * bar;
        auto place = [&](int step, int stepsPerBar) {
            // Rounds from the absolute time, so rounding errors do not pile up: with a 2 s bar of
            // 8 steps, step 3 of the first section starts at 0.75 s, frame 33075.
            return static_cast<size_t>(std::llround((start + step * bar / stepsPerBar) * kRate));
        };
        for (const auto& [drum, hits] : p.drums) {
            for (const auto& [step, velocity] : hits) {
                size_t at = place(step, p.drumSteps);
                double gain = velocity * score.drums.volume;
                if (drum == "kick") {
                    Kick(bus, at, gain);
                } else if (drum == "snare") {
                    Snare(bus, at, gain, noise);
                } else {
                    Hat(bus, at, gain * 0.6, noise);
                }
            }
        }
        for (const Note& n : p.bass) {
            // Held for 92% of its steps, so the release starts before the next note; the chords
            // below are held in full and overlap the next one.
            Tone(bus, place(n.start, p.bassSteps), n.length * bar / p.bassSteps * 0.92, n.pitch,
                 score.bass, Timbre::Bass, score.bass.pan);
        }
        int toneIndex = 0;
        for (const Note& n : p.chords) {
            // Chord tones spread across the field, alternately left and right.
            float pan = (toneIndex++ % 2 == 0 ? -0.35f : 0.35f) + score.chords.pan;
            Tone(bus, place(n.start, p.chordSteps), n.length * bar / p.chordSteps, n.pitch,
                 score.chords, Timbre::Pad, pan);
        }
        for (const Note& n : p.lead) {
            Tone(lead, place(n.start, p.leadSteps), n.length * bar / p.leadSteps * 0.9, n.pitch,
                 score.lead, Timbre::Lead, score.lead.pan);
        }
        barAt += p.bars;
    }
}

// A ping-pong echo of a dotted eighth on the lead, mixed into the bus.
void Echo(const Bus& lead, Bus& bus, double tempo) {
    size_t delay = static_cast<size_t>(60.0 / tempo * 0.75 * kRate);
    std::vector<double> l = lead.left, r = lead.right;
    // Reads samples that already carry echoes, so the repeats go on and change sides: a click of 1
    // on the left alone returns as 0.3 on the right after one delay and 0.09 on the left after
    // two.
    for (size_t i = delay; i < l.size(); ++i) {
        l[i] += 0.3 * r[i - delay];
        r[i] += 0.3 * l[i - delay];
    }
    for (size_t i = 0; i < l.size(); ++i) {
        bus.left[i] += l[i];
        bus.right[i] += r[i];
    }
}

// A whole number of swells over the loop, so the layer's rhythm joins with itself too.
double Cycles(double length, double period) {
    // A 10 s loop with a period of 3 s gets 3 swells of about 3.33 s each; a 25 s period would
    // round to 0 and is raised to one swell.
    return std::max(1.0, std::round(length / period));
}

void RenderAmbience(const Score& score, double length, Bus& bus, Noise& noise) {
    size_t frames = bus.left.size();
    for (const AmbienceLayer& layer : score.ambience) {
        double cycles = Cycles(length, layer.period);
        double l1 = 0.0, l2 = 0.0, r1 = 0.0, r2 = 0.0;
        for (size_t i = 0; i < frames; ++i) {
            double t = i / kRate;
            double u = t / length * cycles;
            // Drawn for every sound, drips included, so each layer moves the generator on by two
            // draws a frame before any drops are placed.
            double nl = noise.Next(), nr = noise.Next();
            double left = 0.0, right = 0.0;
            if (layer.sound == "waves") {
                // A surge that builds, breaks and draws back; the wash brightens as it breaks.
                double swell = std::pow(0.5 - 0.5 * std::cos(kTwoPi * u), 2.0);
                double lag = std::pow(0.5 - 0.5 * std::cos(kTwoPi * (u - 0.08)), 2.0);
                double k = 1.0 - std::exp(-kTwoPi * (250.0 + 1400.0 * swell) / kRate);
                l1 += k * (nl - l1);
                r1 += k * (nr - r1);
                left = l1 * (0.15 + 0.85 * swell);
                right = r1 * (0.15 + 0.85 * lag);
            } else if (layer.sound == "wind") {
                // Band-passed noise whose band and level drift in slow gusts.
                double gust =
                    0.55 + 0.3 * std::sin(kTwoPi * u) + 0.15 * std::sin(kTwoPi * 3.0 * u + 1.3);
                double centre = 300.0 + 500.0 * gust;
                double k = 1.0 - std::exp(-kTwoPi * centre / kRate);
                double k2 = 1.0 - std::exp(-kTwoPi * centre * 0.5 / kRate);
                l1 += k * (nl - l1);
                l2 += k2 * (l1 - l2);
                r1 += k * (nr - r1);
                r2 += k2 * (r1 - r2);
                // The difference of two low-passes, one at half the other's cutoff, leaves the
                // band between them.
                left = (l1 - l2) * 2.5 * gust;
                right = (r1 - r2) * 2.5 * gust;
            }
            bus.left[i] += left * layer.volume;
            bus.right[i] += right * layer.volume;
        }
        if (layer.sound == "drips") {
            // Drops at seeded times: a short sine that falls in pitch.
            double count = cycles * 3.0;
            for (int d = 0; d < static_cast<int>(count); ++d) {
                // Each drop falls at a random point of its own slot, so drops spread over the
                // whole piece: 6 drops in 6 s get one slot of a second each.
                double at = (d + 0.5 * (noise.Next() + 1.0)) * length / count;
                double f = 900.0 + 700.0 * (noise.Next() + 1.0);
                float pan = static_cast<float>(noise.Next() * 0.7);
                double phase = 0.0;
                for (size_t i = 0; i < static_cast<size_t>(0.12 * kRate); ++i) {
                    double t = i / kRate;
                    phase += f * (1.0 + 0.6 * std::exp(-t * 40.0)) / kRate;
                    size_t frame = static_cast<size_t>(at * kRate) + i;
                    bus.Add(frame,
                            std::sin(kTwoPi * phase) * std::exp(-t * 35.0) *
                                std::min(1.0, t * 2000.0) * layer.volume,
                            pan);
                }
            }
        }
    }
}

}  // namespace

std::vector<float> Renderer::Render(const Score& score) {
    double length = score.sections.empty() ? score.length : score.bars() * score.secondsPerBar();
    size_t loopFrames = static_cast<size_t>(std::llround(length * kRate));
    size_t frames = loopFrames + static_cast<size_t>(kTail * kRate);
    Noise noise(score.seed);
    Bus music(frames), lead(frames), ambience(frames);
    RenderMusic(score, music, lead, noise);
    Echo(lead, music, score.tempo);
    RenderAmbience(score, length, ambience, noise);

    std::vector<double> left(loopFrames), right(loopFrames);
    // At most 2 s, which is less than the 3 s tail, so loopFrames + i stays inside the buffers.
    size_t join = std::min(loopFrames, static_cast<size_t>(kAmbienceJoin * kRate));
    for (size_t i = 0; i < loopFrames; ++i) {
        left[i] = music.left[i];
        right[i] = music.right[i];
        double al = ambience.left[i], ar = ambience.right[i];
        if (score.loop && i < join) {
            // The end runs on into the start: fold the ringing tail back, and cross-fade the
            // ambience's continuation over its own beginning (equal power, uncorrelated).
            left[i] += music.left[loopFrames + i];
            right[i] += music.right[loopFrames + i];
            // At i = 0 the weights are 0 and 1, so the first sample is the very frame that follows
            // the loop's last one; by the end of the join the ambience's own beginning has taken
            // over.
            double w = std::sin(std::numbers::pi / 2.0 * static_cast<double>(i) / join);
            double v = std::cos(std::numbers::pi / 2.0 * static_cast<double>(i) / join);
            al = al * w + ambience.left[loopFrames + i] * v;
            ar = ar * w + ambience.right[loopFrames + i] * v;
        } else if (score.loop && i < frames - loopFrames) {
            left[i] += music.left[loopFrames + i];
            right[i] += music.right[loopFrames + i];
        }
        left[i] += al;
        right[i] += ar;
    }
    if (!score.loop) {
        // A sting ends on its ringing tail rather than cutting it off.
        left.insert(left.end(), music.left.begin() + static_cast<long>(loopFrames),
                    music.left.end());
        right.insert(right.end(), music.right.begin() + static_cast<long>(loopFrames),
                     music.right.end());
    }
    // Starts just above 0, so a silent score does not divide by zero and stays silent.
    double peak = 1e-9;
    for (size_t i = 0; i < left.size(); ++i) {
        peak = std::max({peak, std::abs(left[i]), std::abs(right[i])});
    }
    // Measured after the folding, so the added tail counts too: a peakDb of -3 puts the loudest
    // sample at about 0.708.
    double gain = std::pow(10.0, score.peakDb / 20.0) / peak;
    std::vector<float> out(left.size() * 2);
    for (size_t i = 0; i < left.size(); ++i) {
        out[2 * i] = static_cast<float>(left[i] * gain);
        out[2 * i + 1] = static_cast<float>(right[i] * gain);
    }
    return out;
}

}  // namespace music

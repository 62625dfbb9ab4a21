/*
 * Reads a score's JSON into the notes, drum hits, sections and ambience layers that the renderer
 * plays. Parse settles key, mode and instruments first, because ParseLine turns each scale degree
 * into a final pitch using the scale and the voice's octave. Patterns come next, so that sections
 * can be checked against them. A broken rule of the score throws std::runtime_error, while a value
 * of the wrong JSON type throws the library's own exception.
 */
#include "tools/make_music/Score.h"

#include <nlohmann/json.hpp>

#include <sstream>
#include <stdexcept>

namespace music {
namespace {

// Gives the key's MIDI pitch from 60 for C up to 71 for B, so the key A gives 69.
int TonicOf(const std::string& key) {
    static const std::map<std::string, int> names = {
        {"C", 0},  {"C#", 1}, {"Db", 1},  {"D", 2},   {"D#", 3}, {"Eb", 3},
        {"E", 4},  {"F", 5},  {"F#", 6},  {"Gb", 6},  {"G", 7},  {"G#", 8},
        {"Ab", 8}, {"A", 9},  {"A#", 10}, {"Bb", 10}, {"B", 11}};
    auto it = names.find(key);
    if (it == names.end()) {
        throw std::runtime_error("unknown key \"" + key + "\"");
    }
    return 60 + it->second;
}

// Semitones above the tonic for each degree. Every scale has seven entries, which matches the
// degrees 1-7 that ParseDegree accepts.
std::vector<int> ScaleOf(const std::string& mode) {
    if (mode == "major") {
        return {0, 2, 4, 5, 7, 9, 11};
    }
    if (mode == "minor") {
        return {0, 2, 3, 5, 7, 8, 10};
    }
    if (mode == "dorian") {
        return {0, 2, 3, 5, 7, 9, 10};
    }
    if (mode == "mixolydian") {
        return {0, 2, 4, 5, 7, 9, 10};
    }
    throw std::runtime_error("unknown mode \"" + mode + "\"");
}

// Bar marks only help the reader: they are dropped when they stand alone between spaces, and their
// place is not checked.
std::vector<std::string> Tokens(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    std::string token;
    while (in >> token) {
        if (token != "|") {
            out.push_back(token);
        }
    }
    return out;
}

// Degree 1-7 (of the scale, 0-based stack index), sharps or flats, and octave marks.
struct Degree {
    int index = 0;
    int shift = 0;
    int octave = 0;
    bool seventh = false;
};

Degree ParseDegree(const std::string& token) {
    if (token.empty() || token[0] < '1' || token[0] > '7') {
        throw std::runtime_error("bad note \"" + token + "\": a degree 1-7 comes first");
    }
    Degree d;
    d.index = token[0] - '1';
    for (size_t i = 1; i < token.size(); ++i) {
        switch (token[i]) {
            case '#':
                ++d.shift;
                break;
            case 'b':
                --d.shift;
                break;
            case '\'':
                ++d.octave;
                break;
            case ',':
                --d.octave;
                break;
            // Only a 7 after the first character means a seventh chord: "7" is the seventh degree,
            // "47" the fourth with its seventh.
            case '7':
                d.seventh = true;
                break;
            default:
                throw std::runtime_error("bad note \"" + token + "\"");
        }
    }
    return d;
}

// Stack indexes past the scale wrap into the next octave. In A minor at octave 4, index 8 gives
// oct 1 and inScale 1, so 69 + 12 + 2 = 83. The division rounds down for negative indexes too,
// which keeps inScale within the scale.
int PitchOf(const Score& s, int octave, int stackIndex, int shift) {
    int n = static_cast<int>(s.scale.size());
    int oct = stackIndex >= 0 ? stackIndex / n : -((-stackIndex + n - 1) / n);
    int inScale = stackIndex - oct * n;
    return s.tonic + (octave - 4 + oct) * 12 + s.scale[static_cast<size_t>(inScale)] + shift;
}

// Tokens to notes: a degree starts a note, "-" holds the last one, "." rests.
std::vector<Note> ParseLine(const Score& s, const Voice& voice, const std::string& text, int bars,
                            int& stepsPerBar, bool chords) {
    std::vector<std::string> tokens = Tokens(text);
    // Parse has already refused fewer than one bar, so this never divides by zero. Eight tokens
    // over 2 bars give 4 steps a bar.
    if (tokens.empty() || tokens.size() % static_cast<size_t>(bars) != 0) {
        throw std::runtime_error("a part's notes must fill its " + std::to_string(bars) +
                                 " bars evenly: \"" + text.substr(0, 60) + "\"");
    }
    stepsPerBar = static_cast<int>(tokens.size()) / bars;
    std::vector<Note> notes;
    size_t chordFirst = 0;
    bool holding = false;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const std::string& t = tokens[i];
        if (t == "-") {
            if (holding) {
                // Lengthens everything from the last start on, so all the notes of a chord are
                // held together. In a melody that is a single note.
                for (size_t k = chordFirst; k < notes.size(); ++k) {
                    ++notes[k].length;
                }
            }
            continue;
        }
        if (t == ".") {
            // After a rest, or at the very start of the line, a "-" has nothing to hold and just
            // passes a step in silence.
            holding = false;
            continue;
        }
        Degree d = ParseDegree(t);
        chordFirst = notes.size();
        holding = true;
        // Counted from the start of the pattern, not of the bar.
        int start = static_cast<int>(i);
        if (!chords) {
            notes.push_back({PitchOf(s, voice.octave + d.octave, d.index, d.shift), start, 1});
            continue;
        }
        int stack = d.seventh ? 4 : 3;
        // Stacks every second scale degree: "57" in A minor at octave 4 takes indexes 4, 6, 8 and
        // 10, giving 76, 79, 83 and 86. A sharp or flat moves the root alone.
        for (int k = 0; k < stack; ++k) {
            notes.push_back(
                {PitchOf(s, voice.octave + d.octave, d.index + 2 * k, k == 0 ? d.shift : 0), start,
                 1});
        }
    }
    return notes;
}

// The voice passed in holds the defaults, field by field, for what the JSON leaves out.
Voice ParseVoice(const nlohmann::json& j, Voice v) {
    v.volume = j.value("volume", v.volume);
    v.pan = j.value("pan", v.pan);
    v.octave = j.value("octave", v.octave);
    return v;
}

}  // namespace

Score Score::Parse(const nlohmann::json& j) {
    Score s;
    s.tempo = j.value("tempo", 100.0);
    s.beatsPerBar = j.value("beatsPerBar", 4);
    s.tonic = TonicOf(j.value("key", std::string("C")));
    s.scale = ScaleOf(j.value("mode", std::string("major")));
    s.loop = j.value("loop", true);
    s.length = j.value("length", 0.0);
    s.peakDb = j.value("peakDb", -3.0f);
    s.seed = j.value("seed", 1u);
    // Written as a negated range so that a NaN tempo is refused as well.
    if (!(s.tempo >= 30.0 && s.tempo <= 300.0) || s.beatsPerBar < 1 || s.peakDb > 0.0f) {
        throw std::runtime_error("tempo 30-300, at least one beat a bar, peak at most 0 dB");
    }
    // Must come before the patterns, whose pitches take in the voice's octave. Once this key is
    // present, an instrument it does not name gets the defaults given here.
    if (j.contains("instruments")) {
        const nlohmann::json& in = j["instruments"];
        s.drums = ParseVoice(in.value("drums", nlohmann::json::object()), {0.6f, 0.0f, 4});
        s.bass = ParseVoice(in.value("bass", nlohmann::json::object()), {0.5f, 0.0f, 2});
        s.chords = ParseVoice(in.value("chords", nlohmann::json::object()), {0.25f, 0.0f, 4});
        s.lead = ParseVoice(in.value("lead", nlohmann::json::object()), {0.35f, 0.1f, 5});
    }
    // Kept in a named variable because items() only refers to its object; looping over the items
    // of a temporary would leave that reference dangling.
    const nlohmann::json patterns = j.value("patterns", nlohmann::json::object());
    for (const auto& [name, p] : patterns.items()) {
        Pattern pattern;
        pattern.bars = p.value("bars", 1);
        if (pattern.bars < 1) {
            throw std::runtime_error("pattern \"" + name + "\": at least one bar");
        }
        if (p.contains("bass")) {
            pattern.bass = ParseLine(s, s.bass, p["bass"].get<std::string>(), pattern.bars,
                                     pattern.bassSteps, false);
        }
        if (p.contains("lead")) {
            pattern.lead = ParseLine(s, s.lead, p["lead"].get<std::string>(), pattern.bars,
                                     pattern.leadSteps, false);
        }
        if (p.contains("chords")) {
            pattern.chords = ParseLine(s, s.chords, p["chords"].get<std::string>(), pattern.bars,
                                       pattern.chordSteps, true);
        }
        const nlohmann::json drums = p.value("drums", nlohmann::json::object());
        for (const auto& [drum, line] : drums.items()) {
            if (drum != "kick" && drum != "snare" && drum != "hat") {
                throw std::runtime_error("unknown drum \"" + drum + "\"");
            }
            std::string hits;
            // Spaces and bar marks are left out, so "xoxoxoxo xoxoxoxo" is 16 hits, or 8 steps a
            // bar over 2 bars.
            for (char c : line.get<std::string>()) {
                if (c != ' ' && c != '|') {
                    hits.push_back(c);
                }
            }
            if (hits.empty() || hits.size() % static_cast<size_t>(pattern.bars) != 0) {
                throw std::runtime_error("drum \"" + drum + "\" must fill its bars evenly");
            }
            pattern.drumSteps = static_cast<int>(hits.size()) / pattern.bars;
            auto& list = pattern.drums[drum];
            for (size_t i = 0; i < hits.size(); ++i) {
                // An x is a full hit and an o one at half velocity; a dot takes up its step
                // without adding to the list.
                if (hits[i] == 'x') {
                    list.emplace_back(static_cast<int>(i), 1.0f);
                } else if (hits[i] == 'o') {
                    list.emplace_back(static_cast<int>(i), 0.5f);
                } else if (hits[i] != '.') {
                    throw std::runtime_error("drum hits are x, o or .");
                }
            }
        }
        s.patterns.emplace(name, std::move(pattern));
    }
    const nlohmann::json sections = j.value("sections", nlohmann::json::array());
    for (const nlohmann::json& section : sections) {
        std::string name = section.get<std::string>();
        // This check lets bars() and the renderer look the name up with at() without it throwing.
        if (!s.patterns.count(name)) {
            throw std::runtime_error("section names unknown pattern \"" + name + "\"");
        }
        s.sections.push_back(name);
    }
    const nlohmann::json layers = j.value("ambience", nlohmann::json::array());
    for (const nlohmann::json& layer : layers) {
        AmbienceLayer a;
        a.sound = layer.at("sound").get<std::string>();
        a.volume = layer.value("volume", 0.5f);
        a.period = layer.value("period", 8.0f);
        if (a.sound != "waves" && a.sound != "wind" && a.sound != "drips") {
            throw std::runtime_error("unknown ambience \"" + a.sound + "\"");
        }
        // Keeps the renderer's division of the length by the period away from zero.
        if (!(a.period > 0.1f)) {
            throw std::runtime_error("an ambience period is above 0.1 s");
        }
        s.ambience.push_back(a);
    }
    // The length matters only without sections; with them, the renderer takes the duration from
    // their bars.
    if (s.sections.empty() && !(s.length > 0.0)) {
        throw std::runtime_error("a score has sections or a length");
    }
    return s;
}

// A pattern counts each time it is played: sections "p", "p" with a 2-bar pattern make 4 bars.
int Score::bars() const {
    int total = 0;
    for (const std::string& name : sections) {
        total += patterns.at(name).bars;
    }
    return total;
}

}  // namespace music

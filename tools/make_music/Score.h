#pragma once

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <string>
#include <vector>

namespace music {

// A note of a melodic part: its pitch as a MIDI number, where it starts and how long it lasts,
// both in steps of its part.
struct Note {
    int pitch = 60;
    int start = 0;
    int length = 1;
};

// One bar-aligned stretch of music: per part, the notes or drum hits it plays.
struct Pattern {
    int bars = 1;
    // Steps per bar of each part, from the number of its tokens.
    int bassSteps = 1, chordSteps = 1, leadSteps = 1, drumSteps = 1;
    std::vector<Note> bass, lead;
    // Chords as stacks of notes starting together.
    std::vector<Note> chords;
    // Drum name ("kick", "snare", "hat") to hits: step and velocity.
    std::map<std::string, std::vector<std::pair<int, float>>> drums;
};

// A part's sound: level, place in the stereo field, octave of its scale degree 1.
struct Voice {
    float volume = 0.5f;
    float pan = 0.0f;
    int octave = 4;
};

// A layer of ambience: "waves", "wind" or "drips", its level and its swell in seconds.
struct AmbienceLayer {
    std::string sound;
    float volume = 0.5f;
    float period = 8.0f;
};

// A piece as content/music/*.json writes it: tempo, key and mode, the patterns of its
// sections, and the sound of each part. Parse throws std::runtime_error on bad content.
struct Score {
    double tempo = 100.0;
    int beatsPerBar = 4;
    // MIDI number of the tonic in octave 4, and the scale's steps in semitones.
    int tonic = 60;
    std::vector<int> scale;
    bool loop = true;
    // Seconds of ambience when there are no sections.
    double length = 0.0;
    float peakDb = -3.0f;
    unsigned seed = 1;
    std::map<std::string, Pattern> patterns;
    std::vector<std::string> sections;
    Voice drums, bass, chords, lead;
    std::vector<AmbienceLayer> ambience;

    static Score Parse(const nlohmann::json& json);
    // Length of the piece in bars.
    int bars() const;
    double secondsPerBar() const { return 60.0 / tempo * beatsPerBar; }
};

}  // namespace music

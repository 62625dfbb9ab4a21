/*
 * Turns JSON into a list of tone descriptions: one for a plain tone object, or several in order
 * for a "segments" list. ParseTone starts from the struct's defaults, overrides the keys it finds
 * and checks ranges once the whole object is read. Errors are thrown as std::runtime_error, so a
 * caller gets the full list or nothing.
 */
#include "engine/audio/ToneDescription.h"

#include "engine/data/JsonFile.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace engine {
namespace {

// The type is tested first, so the range check sees only numbers. The key is passed in just for
// the message.
float NumberAt(const nlohmann::json& j, const std::string& key) {
    if (!j.is_number() || !JsonFile::NumberFits<float>(j)) {
        throw std::runtime_error("\"" + key + "\": expected a number, got " + JsonFile::Excerpt(j));
    }
    return j.get<float>();
}

ToneDescription ParseTone(const nlohmann::json& j) {
    if (!j.is_object()) {
        throw std::runtime_error("expected a tone object, got " + JsonFile::Excerpt(j));
    }
    ToneDescription tone;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& value = it.value();
        if (key == "wave") {
            std::string name = value.is_string() ? value.get<std::string>() : "";
            if (name == "sine") {
                tone.wave = Waveform::Sine;
            } else if (name == "square") {
                tone.wave = Waveform::Square;
            } else if (name == "saw") {
                tone.wave = Waveform::Saw;
            } else if (name == "triangle") {
                tone.wave = Waveform::Triangle;
            } else if (name == "noise") {
                tone.wave = Waveform::Noise;
            } else {
                // A misspelt name and a value that is not a string both end here.
                throw std::runtime_error("\"wave\": unknown waveform " + JsonFile::Excerpt(value));
            }
        } else if (key == "frequency") {
            tone.frequency = NumberAt(value, key);
        } else if (key == "sweep") {
            tone.sweep = NumberAt(value, key);
        } else if (key == "duration") {
            tone.duration = NumberAt(value, key);
        } else if (key == "attack") {
            tone.attack = NumberAt(value, key);
        } else if (key == "decay") {
            tone.decay = NumberAt(value, key);
        } else if (key == "volume") {
            tone.volume = NumberAt(value, key);
        } else if (key == "seed") {
            // Refuses -1 and 1.5, and also a value built in code from a signed int, even when it
            // is not negative.
            if (!value.is_number_unsigned() || !JsonFile::IntegerFits<unsigned>(value)) {
                throw std::runtime_error("\"seed\": expected a positive 32-bit integer");
            }
            tone.seed = value.get<unsigned>();
        } else {
            // Throwing here keeps a mistyped key from silently leaving a default in place.
            throw std::runtime_error("unknown key \"" + key + "\"");
        }
    }
    // Written as a negation so that NaN fails too. A tone without the key has its default checked
    // the same way.
    if (!(tone.duration > 0.0f) || tone.duration > ToneDescription::kMaxDuration) {
        throw std::runtime_error("\"duration\" must be above 0 and at most 30 s");
    }
    // Sweep is left out on purpose of this test: it may be negative.
    if (tone.frequency < 0.0f || tone.attack < 0.0f || tone.decay < 0.0f || tone.volume < 0.0f) {
        throw std::runtime_error("frequency, attack, decay and volume cannot be negative");
    }
    return tone;
}

}  // namespace

std::vector<ToneDescription> ToneDescription::Parse(const nlohmann::json& json) {
    std::vector<ToneDescription> tones;
    if (json.is_object() && json.contains("segments")) {
        const nlohmann::json& segments = json["segments"];
        // A tone key placed beside "segments" is an error rather than being ignored.
        if (json.size() != 1 || !segments.is_array() || segments.empty()) {
            throw std::runtime_error("\"segments\" must be the only key, a non-empty list");
        }
        for (const nlohmann::json& segment : segments) {
            tones.push_back(ParseTone(segment));
        }
    } else {
        // Anything without "segments" goes here, so a value that is not an object gets ParseTone's
        // own error.
        tones.push_back(ParseTone(json));
    }
    return tones;
}

}  // namespace engine

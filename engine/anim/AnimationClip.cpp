/*
 * Turns a clip's JSON into a read-only AnimationClip and samples its curves. Load answers from a
 * process-wide cache or reads the file and passes it to FromJson, which checks each key through
 * ClipParser, collects curves and events, settles the length and only then builds the clip. Bad
 * content throws, so a half-read clip is neither returned nor cached. A curve keeps its times and
 * values in parallel arrays in time order, which the binary search in Evaluate relies on.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/data/ContentError.h"
#include "engine/data/JsonFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>

namespace engine {
namespace {

// Holds references only, so both strings must outlive it; FromJson's parameters do.
struct ClipParser {
    const std::string& file;
    const std::string& where;

    [[noreturn]] void Fail(const std::string& field, const std::string& what) const {
        throw ContentError(file, where, field, what);
    }

    float Number(const nlohmann::json& j, const std::string& field) const {
        if (!j.is_number()) {
            Fail(field, "expected a number, got " + JsonFile::Excerpt(j));
        }
        // Checked before converting, because a JSON number can exceed what a float holds: 1e39 is
        // beyond its limit of about 3.4e38.
        if (!JsonFile::NumberFits<float>(j)) {
            Fail(field, "number out of range: " + JsonFile::Excerpt(j));
        }
        return j.get<float>();
    }

    // A curve returned from here has at least one key and as many values as times. FromJson counts
    // on that when it takes times.back().
    AnimationCurve Curve(const std::string& path, AnimatedProperty property,
                         const nlohmann::json& keys, const std::string& field) const {
        if (!keys.is_array() || keys.empty()) {
            Fail(field, "expected a non-empty array of keys");
        }
        AnimationCurve curve;
        curve.path = path;
        curve.property = property;
        // An active key is a pair such as [0.5, true]; the other properties take four entries,
        // such as [0.5, 1, 2, 3].
        const size_t width = property == AnimatedProperty::Active ? 2 : 4;
        for (const nlohmann::json& key : keys) {
            if (!key.is_array() || key.size() != width) {
                Fail(field, width == 2
                                ? "expected keys [time, true|false], got " + JsonFile::Excerpt(key)
                                : "expected keys [time, x, y, z], got " + JsonFile::Excerpt(key));
            }
            float time = Number(key[0], field);
            // Equal times are allowed and make a jump. The empty test comes first because back()
            // on an empty vector is undefined.
            if (time < 0.0f || (!curve.times.empty() && time < curve.times.back())) {
                Fail(field,
                     "key times must be non-negative and in order, got " + JsonFile::Excerpt(key));
            }
            glm::vec3 value(0.0f);
            if (property == AnimatedProperty::Active) {
                if (!key[1].is_boolean()) {
                    Fail(field, "expected a boolean in " + JsonFile::Excerpt(key));
                }
                // The state travels in x as 1 or 0, so every property can share one value type; y
                // and z stay 0.
                value.x = key[1].get<bool>() ? 1.0f : 0.0f;
            } else {
                for (int i = 0; i < 3; ++i) {
                    value[i] = Number(key[i + 1], field);
                }
            }
            curve.times.push_back(time);
            curve.values.push_back(value);
        }
        return curve;
    }

    AnimationEvent Event(const nlohmann::json& j) const {
        if (!j.is_object()) {
            Fail("events", "expected an object, got " + JsonFile::Excerpt(j));
        }
        AnimationEvent event;
        for (const auto& [key, value] : j.items()) {
            if (key.starts_with('_')) {
                continue;  // a comment
            }
            if (key == "time") {
                event.time = Number(value, "events.time");
            } else if (key == "function") {
                if (!value.is_string() || value.get<std::string>().empty()) {
                    Fail("events.function",
                         "expected an operation name, got " + JsonFile::Excerpt(value));
                }
                event.function = value.get<std::string>();
            } else if (key == "int" && value.is_number_integer() &&
                       JsonFile::IntegerFits<int>(value)) {
                event.argument = value.get<int>();
            } else if (key == "float" && value.is_number() && JsonFile::NumberFits<float>(value)) {
                event.argument = value.get<float>();
            } else if (key == "string" && value.is_string()) {
                event.argument = value.get<std::string>();
            } else {
                Fail("events." + key, "unknown or mistyped event key");
            }
        }
        // Tested after the loop because keys may come in any order.
        if (event.function.empty()) {
            Fail("events", "an event needs a \"function\"");
        }
        return event;
    }
};

// The Position returned for an unknown key is only a filler; callers have to look at known before
// using the result.
AnimatedProperty PropertyOf(const std::string& key, bool& known) {
    known = true;
    if (key == "position") {
        return AnimatedProperty::Position;
    }
    if (key == "rotation") {
        return AnimatedProperty::Rotation;
    }
    if (key == "scale") {
        return AnimatedProperty::Scale;
    }
    if (key == "active") {
        return AnimatedProperty::Active;
    }
    known = false;
    return AnimatedProperty::Position;
}

}  // namespace

glm::vec3 AnimationCurve::Evaluate(float time) const {
    if (times.empty()) {
        return glm::vec3(0.0f);
    }
    // Finds the first key later than time, so i is the last key at or before it. Times before the
    // first key hold the first value, and times after the last hold the last. Where two keys share
    // a time, the later one wins at that moment.
    auto next = std::upper_bound(times.begin(), times.end(), time);
    if (next == times.begin()) {
        return values.front();
    }
    size_t i = static_cast<size_t>(next - times.begin()) - 1;
    // Active steps from key to key without blending. The end test also keeps i + 1 below within
    // the array.
    if (next == times.end() || property == AnimatedProperty::Active) {
        return values[i];
    }
    float span = times[i + 1] - times[i];
    // With keys at 1 and 3 holding 10 and 20, time 1.5 gives t = 0.5 / 2 = 0.25 and a value of
    // 12.5. Each component is blended on its own, rotation included, so going from 350 to 10
    // passes through 180.
    float t = span > 0.0f ? (time - times[i]) / span : 1.0f;
    return values[i] + (values[i + 1] - values[i]) * t;
}

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(std::max(length, 0.0f)), loop_(loop) {}

// Nothing is checked here: the caller must supply times in order and a value for each.
void AnimationClip::AddCurve(AnimationCurve curve) {
    curves_.push_back(std::move(curve));
}

void AnimationClip::AddEvent(AnimationEvent event) {
    // Inserting after the events of equal time keeps the list sorted and lets events at the same
    // moment stay in the order they were added.
    auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, std::move(event));
}

std::shared_ptr<const AnimationClip> AnimationClip::FromJson(const nlohmann::json& json,
                                                             std::string name,
                                                             const std::string& file,
                                                             const std::string& where) {
    ClipParser parse{file, where};
    if (!json.is_object()) {
        parse.Fail("", "a clip must be an object, got " + JsonFile::Excerpt(json));
    }
    bool loop = false;
    // Optional, so that an explicit length of 0 is kept apart from no length at all.
    std::optional<float> length;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;
    for (const auto& [key, value] : json.items()) {
        if (key.starts_with('_')) {
            continue;  // a comment
        }
        if (key == "length") {
            length = parse.Number(value, "length");
            if (*length < 0.0f) {
                parse.Fail("length", "must not be negative");
            }
        } else if (key == "loop") {
            if (!value.is_boolean()) {
                parse.Fail("loop", "expected a boolean, got " + JsonFile::Excerpt(value));
            }
            loop = value.get<bool>();
        } else if (key == "tracks") {
            if (!value.is_array()) {
                parse.Fail("tracks", "expected an array");
            }
            for (const nlohmann::json& track : value) {
                if (!track.is_object()) {
                    parse.Fail("tracks", "expected an object, got " + JsonFile::Excerpt(track));
                }
                std::string path;
                // Looked up ahead of the loop, because the loop may reach a property such as
                // "active" before "path". One track can hold several properties, and each becomes
                // a curve of its own with this path.
                if (auto p = track.find("path"); p != track.end()) {
                    if (!p->is_string()) {
                        parse.Fail("tracks.path",
                                   "expected a string, got " + JsonFile::Excerpt(*p));
                    }
                    path = p->get<std::string>();
                }
                for (const auto& [property, keys] : track.items()) {
                    if (property == "path" || property.starts_with('_')) {
                        continue;
                    }
                    bool known = false;
                    AnimatedProperty which = PropertyOf(property, known);
                    if (!known) {
                        parse.Fail("tracks." + property,
                                   "unknown property (position, rotation, "
                                   "scale or active)");
                    }
                    curves.push_back(parse.Curve(path, which, keys, "tracks." + property));
                }
            }
        } else if (key == "events") {
            if (!value.is_array()) {
                parse.Fail("events", "expected an array");
            }
            for (const nlohmann::json& event : value) {
                events.push_back(parse.Event(event));
            }
        } else {
            parse.Fail(key, "unknown clip key");
        }
    }
    if (!length) {
        // Without a given length the clip ends at its latest key: curves ending at 0.8 and 1.5
        // give 1.5. With no curves it is 0, which leaves room only for events at time 0.
        float last = 0.0f;
        for (const AnimationCurve& curve : curves) {
            last = std::max(last, curve.times.back());
        }
        length = last;
    }
    auto clip = std::make_shared<AnimationClip>(std::move(name), *length, loop);
    for (AnimationCurve& curve : curves) {
        clip->AddCurve(std::move(curve));
    }
    for (AnimationEvent& event : events) {
        // Checked here and not in Event, since the length may come from the curves and is known
        // only now. An event exactly at the end is accepted.
        if (event.time < 0.0f || event.time > clip->length()) {
            parse.Fail("events.time", "an event must lie within the clip's length");
        }
        clip->AddEvent(std::move(event));
    }
    return clip;
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(const std::string& contentRoot,
                                                         const std::string& name) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const AnimationClip>> cache;
    std::string path = contentRoot + "/anim/clips/" + name + ".json";
    // Held while the file is read as well, so two threads asking for one clip can't both parse it;
    // requests for other clips wait meanwhile.
    std::lock_guard lock(mutex);
    // The key is the full path, so the same name under two content roots gives two entries. An
    // entry is never dropped, so a file changed later is not read again.
    if (auto it = cache.find(path); it != cache.end()) {
        return it->second;
    }
    std::shared_ptr<const AnimationClip> clip;
    try {
        clip = FromJson(JsonFile::Read(path), name, path, "");
    } catch (const nlohmann::json::exception& e) {
        throw ContentError(path, "", "", std::string("bad value: ") + e.what());
    }
    cache.emplace(path, clip);
    return clip;
}

}  // namespace engine

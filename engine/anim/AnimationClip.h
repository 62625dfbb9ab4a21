#pragma once

#include "engine/data/TypeRegistry.h"

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// What a curve drives on its object. Rotation keys are Euler degrees; Active is a step curve.
enum class AnimatedProperty : uint8_t { Position, Rotation, Scale, Active };

// An operation called by name on the animator's object when playback crosses `time`.
struct AnimationEvent {
    float time = 0.0f;
    std::string function;
    OperationArgument argument;
};

// One animated property of one object (a path relative to the animator's object, "" for the
// object itself), keyed by time.
struct AnimationCurve {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<float> times;
    std::vector<glm::vec3> values;

    // Linear between keys (per Euler component for rotations, so a 0 to 360 key pair makes a
    // full turn); held before the first and after the last key; Active holds the last key.
    glm::vec3 Evaluate(float time) const;
};

// A keyframed clip of local transforms and active flags, with events; built from content JSON:
//   {"length": 1.0, "loop": true,
//    "tracks": [{"path": "Blade", "position": [[t, x, y, z], ...], "rotation": [[t, x, y, z]],
//                "scale": [[t, x, y, z]], "active": [[t, true], ...]}],
//    "events": [{"time": 0.5, "function": "Fire", "int" | "float" | "string": value}]}
// The length defaults to the last key's time.
class AnimationClip {
public:
    AnimationClip(std::string name, float length, bool loop);

    // Throws ContentError naming `file` and `where` when the JSON is not a valid clip.
    static std::shared_ptr<const AnimationClip> FromJson(const nlohmann::json& json,
                                                         std::string name, const std::string& file,
                                                         const std::string& where);
    // content/anim/clips/<name>.json under `contentRoot`, parsed once per path.
    static std::shared_ptr<const AnimationClip> Load(const std::string& contentRoot,
                                                     const std::string& name);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool loop() const { return loop_; }
    const std::vector<AnimationCurve>& curves() const { return curves_; }
    // Sorted by time.
    const std::vector<AnimationEvent>& events() const { return events_; }

    void AddCurve(AnimationCurve curve);
    void AddEvent(AnimationEvent event);

private:
    std::string name_;
    float length_;
    bool loop_;
    std::vector<AnimationCurve> curves_;
    std::vector<AnimationEvent> events_;
};

}  // namespace engine

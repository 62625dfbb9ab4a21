#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// Where the character was at one moment of a run, on the level clock.
struct GhostPose {
    // Milliseconds of the level clock.
    std::int32_t timeMs = 0;
    glm::vec3 position{0.0f};
    // The body's heading, degrees about the vertical.
    float yaw = 0.0f;
    // The model's tilt to the ground, local to the body.
    glm::quat tilt{1.0f, 0.0f, 0.0f, 0.0f};
    // Index into the run's animation state names.
    std::uint8_t animation = 0;

    bool operator==(const GhostPose&) const = default;
};

// What changes the character's look, at a moment of the run.
enum class GhostEventKind : std::uint8_t { GliderOn, GliderOff, NitroOn, NitroOff, Death, Revive };

struct GhostEvent {
    std::int32_t timeMs = 0;
    GhostEventKind kind = GhostEventKind::Death;

    bool operator==(const GhostEvent&) const = default;
};

// The look of the ghost at a moment: the pose between the two samples around it, and the
// events up to it.
struct GhostFrame {
    GhostPose pose;
    bool gliding = false;
    bool nitro = false;
    bool dead = false;
};

// One recorded run of a level: its poses at a fixed rate of the level clock and the events
// between them, with what it was recorded on. Poses and events are in time order.
class GhostRun {
public:
    static constexpr std::int32_t kSampleMs = 50;

    int level = 0;
    // The finish time, milliseconds.
    std::int32_t timeMs = 0;
    // Seconds since the Unix epoch.
    std::int64_t recordedAt = 0;
    std::string contentVersion;
    std::vector<std::string> animations;
    std::vector<GhostPose> poses;
    std::vector<GhostEvent> events;

    // The look at `timeMs`: before the first pose the first, after the last the last. `cursor`
    // carries the search from one call to the next, so a run played forward costs a step or two
    // a frame; any value is safe.
    GhostFrame FrameAt(std::int32_t timeMs, std::size_t& cursor) const;

    // The index of an animation state name, added when new; 255 names at most, the rest share
    // the last.
    std::uint8_t AnimationIndex(std::string_view name);

    bool operator==(const GhostRun&) const = default;
};

}  // namespace game

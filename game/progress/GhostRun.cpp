/*
 * Plays a recorded run back and builds its table of animation names. FrameAt finds the poses
 * around a time, blends them, then replays the events up to that time to get the gliding, nitro
 * and dead states. The caller keeps the cursor between calls, which saves searching from the
 * front; poses and events must be in time order.
 */
#include "game/progress/GhostRun.h"

#include <algorithm>
#include <cmath>

namespace game {

GhostFrame GhostRun::FrameAt(std::int32_t t, std::size_t& cursor) const {
    GhostFrame frame;
    if (poses.empty()) {
        return frame;
    }
    if (cursor >= poses.size()) {
        cursor = 0;
    }
    // Forward play moves the cursor by one sample a frame or less; a jump back (a restart)
    // starts the walk from the front.
    if (poses[cursor].timeMs > t) {
        cursor = 0;
    }
    // Stops at the last pose at or before t, even among equal times. The next pose is therefore
    // strictly later, and the division below cannot be by zero.
    while (cursor + 1 < poses.size() && poses[cursor + 1].timeMs <= t) {
        ++cursor;
    }
    const GhostPose& a = poses[cursor];
    if (t <= a.timeMs || cursor + 1 == poses.size()) {
        frame.pose = a;
    } else {
        const GhostPose& b = poses[cursor + 1];
        float f = static_cast<float>(t - a.timeMs) / static_cast<float>(b.timeMs - a.timeMs);
        frame.pose.timeMs = t;
        frame.pose.position = glm::mix(a.position, b.position, f);
        // The shorter way round, so that a turn through north does not spin.
        float turn = std::remainder(b.yaw - a.yaw, 360.0f);
        // The result may leave the 0 to 360 range: halfway from 350 to 10 it is 360.
        frame.pose.yaw = a.yaw + turn * f;
        frame.pose.tilt = glm::slerp(a.tilt, b.tilt, f);
        frame.pose.animation = f < 0.5f ? a.animation : b.animation;
    }
    // Replayed from the first event on each call, so the states are also right after a jump back.
    for (const GhostEvent& e : events) {
        if (e.timeMs > t) {
            break;
        }
        switch (e.kind) {
            case GhostEventKind::GliderOn:
                frame.gliding = true;
                break;
            case GhostEventKind::GliderOff:
                frame.gliding = false;
                break;
            case GhostEventKind::NitroOn:
                frame.nitro = true;
                break;
            case GhostEventKind::NitroOff:
                frame.nitro = false;
                break;
            case GhostEventKind::Death:
                frame.dead = true;
                frame.gliding = false;
                frame.nitro = false;
                break;
            case GhostEventKind::Revive:
                frame.dead = false;
                break;
        }
    }
    return frame;
}

std::uint8_t GhostRun::AnimationIndex(std::string_view name) {
    auto found = std::find(animations.begin(), animations.end(), name);
    if (found != animations.end()) {
        return static_cast<std::uint8_t>(found - animations.begin());
    }
    // Indices fit one byte and Decode accepts at most 255 names, so further new names share the
    // last entry, 254.
    if (animations.size() >= 255) {
        return 254;
    }
    animations.emplace_back(name);
    return static_cast<std::uint8_t>(animations.size() - 1);
}

}  // namespace game

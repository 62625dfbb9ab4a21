#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// The clocks of the running world: game time (scaled by timeScale), the fixed step, and the
// real-time clock (seconds since start, unscaled). Static accessors read the current Runtime.
class Time {
public:
    static double time();
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static double realtimeSinceStartup();
    static uint64_t frameCount();
    static bool inFixedStep();

    // Clock state, owned by the Runtime.
    struct State {
        double time = 0.0;
        double realtime = 0.0;
        float deltaTime = 0.0f;
        float unscaledDeltaTime = 0.0f;
        float fixedDeltaTime = 0.02f;
        float timeScale = 1.0f;
        float maximumDeltaTime = 1.0f / 3.0f;
        double fixedAccumulator = 0.0;
        uint64_t frameCount = 0;
        bool inFixedStep = false;
        // When set (the desktop host), the real-time clock reads it instead of summing frames.
        std::function<double()> realtimeSource;
    };
};

}  // namespace engine

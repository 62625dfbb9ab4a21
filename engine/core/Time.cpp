/*
 * Reads and adjusts the clock state of the current Runtime; no time is kept here.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace engine {
namespace {

const Time::State& Clock() {
    return Runtime::Current().clock();
}

}  // namespace

double Time::time() {
    return Clock().time;
}

float Time::deltaTime() {
    const State& s = Clock();
    // Inside a fixed step this is the step length, so movement code works unchanged in FixedUpdate
    // and Update.
    return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
}

float Time::unscaledDeltaTime() {
    return Clock().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return Clock().fixedDeltaTime;
}
float Time::timeScale() {
    return Clock().timeScale;
}

void Time::SetTimeScale(float scale) {
    // A negative scale becomes 0, which pauses game time instead of reversing it.
    Runtime::Current().clock().timeScale = scale < 0.0f ? 0.0f : scale;
}

double Time::realtimeSinceStartup() {
    const State& s = Clock();
    return s.realtimeSource ? s.realtimeSource() : s.realtime;
}

uint64_t Time::frameCount() {
    return Clock().frameCount;
}
bool Time::inFixedStep() {
    return Clock().inFixedStep;
}

}  // namespace engine

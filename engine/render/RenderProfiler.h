#pragma once

#include "engine/render/FrameTimes.h"

#include <cstddef>
#include <string>

namespace engine {

class Runtime;

// Simulation and rendering times of a run, measured apart.
struct RenderProfile {
    FrameTimes simulation;
    FrameTimes rendering;
    // CPU time of the whole process a frame, every thread counted: software GL fills pixels on
    // threads of its own, which the wall-clock times above see only as waiting. The first tenth
    // of the frames (shader builds, uploads) is left out.
    double cpuPerFrame = 0.0;
    // What the last frame's 3D pass drew.
    int drawCalls = 0;
    size_t vertices = 0;
    int width = 0;
    int height = 0;
    // The 3D pass's own size (smaller than the picture when it is scaled).
    int sceneWidth = 0;
    int sceneHeight = 0;
};

// Runs frames of a world offscreen, timing Runtime::Step and the finished drawing of each
// frame separately (the drawing waits for the GL to finish, so software GL is counted fully).
class RenderProfiler {
public:
    // False with a reason when no offscreen GL exists. `sceneScale` sizes the 3D pass as
    // RenderScale says.
    static bool Run(Runtime& runtime, int frames, double dt, int width, int height,
                    RenderProfile& out, std::string* error = nullptr, float sceneScale = 1.0f);
    // "simulation median 0.41 ms p95 0.52 ms; rendering median 3.10 ms p95 3.60 ms; CPU ...".
    static std::string Summary(const RenderProfile& profile);
    // CPU time of every thread of the process so far, the rasterizer's included.
    static double ProcessCpuMilliseconds();
};

}  // namespace engine

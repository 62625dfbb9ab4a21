#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::test {

// Steps the world `seconds` of real time in frames of `frame` seconds.
inline void Advance(Runtime& runtime, double seconds, double frame = 0.02) {
    int frames = static_cast<int>(seconds / frame + 0.5);
    for (int i = 0; i < frames; ++i) {
        runtime.Step(frame);
    }
}

// A controller from JSON text written in the test, clips by name from the anim fixtures.
std::shared_ptr<const AnimatorController> ControllerFrom(const std::string& json);

// Collects warning and error lines while alive.
class LogCapture {
public:
    LogCapture() {
        Log::SetQuiet(true);
        Log::SetListener([this](LogLevel level, std::string_view text) {
            if (level != LogLevel::Info) {
                lines.emplace_back(text);
            }
        });
    }
    ~LogCapture() {
        Log::SetListener(nullptr);
        Log::SetQuiet(false);
    }
    size_t CountContaining(const std::string& part) const {
        size_t n = 0;
        for (const std::string& line : lines) {
            n += line.find(part) != std::string::npos;
        }
        return n;
    }
    std::vector<std::string> lines;
};

}  // namespace engine::test

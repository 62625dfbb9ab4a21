#pragma once

#include <string>

namespace engine {
class Runtime;
}

namespace host {

// Hands a recorded input script (--input FILE) to the run's input system, which plays it
// frame by frame.
class InputDriver {
public:
    InputDriver(engine::Runtime& runtime, const std::string& file);
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

private:
    std::string error_;
};

}  // namespace host

#pragma once

#include <memory>
#include <string>

namespace engine {
class InputScript;
class Runtime;
}  // namespace engine

namespace host {

// A recorded input script (--input FILE) for a run's input system, which plays it frame by
// frame. The file is read when the driver is made, so a bad one stops the run before it opens
// anything.
class InputDriver {
public:
    // An empty file name is no script.
    explicit InputDriver(const std::string& file);
    ~InputDriver();
    InputDriver(const InputDriver&) = delete;
    InputDriver& operator=(const InputDriver&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    // Hands the script, if any, to the run's input system.
    void Attach(engine::Runtime& runtime);

private:
    std::unique_ptr<engine::InputScript> script_;
    std::string error_;
};

}  // namespace host

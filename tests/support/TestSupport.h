#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Helpers every test suite may use: a temporary folder, a log capture, a scoped environment.
namespace engine::test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "glubbara-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "mkdtemp failed";
        }
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Collects every log line while alive, and keeps them off stderr.
class LogCapture {
public:
    LogCapture() {
        Log::SetQuiet(true);
        Log::SetListener([this](LogLevel level, std::string_view text) {
            lines_.push_back({level, std::string(text)});
        });
    }
    ~LogCapture() {
        Log::SetListener(nullptr);
        Log::SetQuiet(false);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& Lines() const { return lines_; }
    void Clear() { lines_.clear(); }
    // How many lines contain `part`.
    int Count(std::string_view part) const {
        int count = 0;
        for (const Line& line : lines_) {
            count += line.text.find(part) != std::string::npos ? 1 : 0;
        }
        return count;
    }

private:
    std::vector<Line> lines_;
};

// Sets an environment variable for one scope and restores what was there.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Destroys every object of a world now, so that each component gets its OnDisable and OnDestroy
// (and the long-lived services free their class-wide places) before a fixture resets the
// class-wide state it set up; the runtime's destructor would do the same, but later.
inline void EndWorld(Runtime& world) {
    for (GameObject* root : world.RootObjects()) {
        world.Destroy(*root);
    }
    world.FlushDestroyed();
}

}  // namespace engine::test

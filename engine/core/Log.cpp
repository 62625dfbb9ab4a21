/*
 * Sends each log line to stderr, to an optional file and to an optional listener. Writing and the
 * setters share one process-wide state behind a mutex, so the file cannot be swapped or closed
 * halfway through a line.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    bool quiet = false;
    Log::Listener listener;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
    }
    return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    Listener listener;
    {
        std::lock_guard lock(state.mutex);
        if (!state.quiet) {
            fmt::print(stderr, "{}{}\n", Prefix(level), text);
        }
        if (state.file) {
            fmt::print(state.file, "{}{}\n", Prefix(level), text);
            // Flushed per line, so the file is up to date even if the process dies right after.
            std::fflush(state.file);
        }
        // Copied under the lock but called after its release, so a listener can log or change
        // settings itself without deadlocking on the mutex.
        listener = state.listener;
    }
    if (listener) {
        listener(level, text);
    }
}

void Log::SetFile(const std::string& path) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.file) {
        std::fclose(state.file);
        state.file = nullptr;
    }
    if (!path.empty()) {
        state.file = std::fopen(path.c_str(), "a");
    }
}

void Log::SetQuiet(bool quiet) {
    std::lock_guard lock(State().mutex);
    State().quiet = quiet;
}

void Log::SetListener(Listener listener) {
    std::lock_guard lock(State().mutex);
    State().listener = std::move(listener);
}

}  // namespace engine

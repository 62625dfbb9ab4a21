#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The platform's debug log: stderr, plus a file in the data folder once one is set.
class Log {
public:
    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }

    static void Write(LogLevel level, std::string_view text);

    // Appends every line to this file from now on (empty path: stop).
    static void SetFile(const std::string& path);
    // Hides lines from stderr (the file and the listener still get them); tests use it.
    static void SetQuiet(bool quiet);

    // One listener sees every line; tests use it to check what was logged.
    using Listener = std::function<void(LogLevel, std::string_view)>;
    static void SetListener(Listener listener);
};

}  // namespace engine

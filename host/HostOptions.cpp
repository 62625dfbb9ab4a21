/*
 * Checks the numbers and output paths of a run before anything is opened. Each function returns
 * the reason for a refusal as text, and an empty string means the value will do, so callers test
 * for emptiness.
 */
#include "host/HostOptions.h"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <system_error>

namespace host {

std::string CheckPositive(double value, double max) {
    // NaN has to be caught first: its comparisons are all false, so it would pass both range tests
    // below.
    if (std::isnan(value)) {
        return "must be a number, not NaN";
    }
    if (std::isinf(value)) {
        return "must be finite";
    }
    if (value <= 0.0) {
        return fmt::format("must be greater than 0, not {}", value);
    }
    // The bound itself is allowed: with a maximum of 60, 60.0 passes and 60.5 does not.
    if (value > max) {
        return fmt::format("must be at most {}, not {}", max, value);
    }
    return {};
}

std::string CheckRunNumbers(const HostOptions& options) {
    if (options.frames <= 0) {
        return fmt::format("--frames must be greater than 0, not {}", options.frames);
    }
    if (std::string why = CheckPositive(options.dt, kMaxFrameDelta); !why.empty()) {
        return "--dt " + why;
    }
    if (options.fps != 0 && options.fps != 30 && options.fps != 60) {
        return fmt::format("--fps must be 30 or 60, not {}", options.fps);
    }
    return {};
}

std::string PrepareOutputFile(const std::string& file) {
    namespace fs = std::filesystem;
    if (file.empty()) {
        return "no file named";
    }
    std::error_code ec;
    const fs::path path(file);
    if (fs::is_directory(path, ec)) {
        return fmt::format("{} is a folder", file);
    }
    // A bare name such as state.json has no parent path and means the current folder.
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    if (fs::is_directory(folder, ec)) {
        return {};
    }
    fs::create_directories(folder, ec);
    if (ec) {
        return fmt::format("cannot make the folder {}: {}", folder.string(), ec.message());
    }
    return {};
}

}  // namespace host

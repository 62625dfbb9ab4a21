#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>

namespace host::test {

// Keeps a run's analytics log for the catalogue check, under a name of its own.
inline void KeepAnalyticsLog(const std::filesystem::path& dataDir, std::string name) {
    std::error_code error;
    const std::filesystem::path log = dataDir / "analytics.jsonl";
    if (!std::filesystem::exists(log, error)) {
        return;
    }
    for (char& c : name) {
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    const std::filesystem::path kept = SCENARIO_ANALYTICS_DIR;
    std::filesystem::create_directories(kept, error);
    std::filesystem::copy_file(log, kept / (name + ".jsonl"),
                               std::filesystem::copy_options::overwrite_existing, error);
}

// The running test's full name, for the kept log.
inline std::string CurrentTestName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(info->test_suite_name()) + "." + info->name();
}

}  // namespace host::test

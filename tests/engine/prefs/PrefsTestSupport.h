#pragma once

#include "engine/core/Log.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace engine::test {

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Compares a file with the bytes it should hold, and on failure says so without dumping them.
inline ::testing::AssertionResult FileHolds(const std::filesystem::path& file,
                                            const std::string& bytes) {
    if (!std::filesystem::exists(file)) {
        return ::testing::AssertionFailure() << file << " does not exist";
    }
    std::string actual = ReadBytes(file);
    if (actual != bytes) {
        return ::testing::AssertionFailure()
               << file << " holds " << actual.size() << " other bytes instead of " << bytes.size();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace engine::test

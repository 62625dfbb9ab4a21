#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

// Reads content JSON; a missing file or a syntax error throws ContentError naming the file.
class JsonFile {
public:
    static nlohmann::json Read(const std::string& path);
    // The same, parsed once per path for the life of the process (content does not change).
    static const nlohmann::json& ReadCached(const std::string& path);
    // Drops one file from that cache, for a tool that rewrites it while running (the fuzzers);
    // nothing may still hold a reference from ReadCached to it.
    static void Forget(const std::string& path);
};

}  // namespace engine

#pragma once

#include <string>
#include <vector>

namespace engine {

// content/build.json: {"scenes": ["boot", ...]}; index 0 is the boot scene.
class BuildList {
public:
    // Throws ContentError when the file is missing or malformed.
    static std::vector<std::string> Read(const std::string& contentRoot);
};

}  // namespace engine

#pragma once

#include <string>

namespace engine {

// Reads a whole content file; a missing file, a folder or a read error throws ContentError
// naming the file.
class TextFile {
public:
    static std::string Read(const std::string& path);
};

}  // namespace engine

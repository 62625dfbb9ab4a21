/*
 * Loads a whole file into a string byte for byte, turning each failure it detects into a
 * ContentError that carries the path.
 */
#include "engine/data/TextFile.h"

#include "engine/data/ContentError.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace engine {

std::string TextFile::Read(const std::string& path) {
    // With an error code, status does not throw; a failure other than a missing file falls through
    // to fopen, whose errno gives the reason.
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        throw ContentError(path, "", "", "file not found");
    }
    // On some platforms fopen opens a directory and only the read fails, so it is ruled out first.
    if (status.type() == std::filesystem::file_type::directory) {
        throw ContentError(path, "", "", "is a directory, not a file");
    }
    // stdio rather than a stream: a failed read is reported, never thrown from inside a buffer.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         &std::fclose);
    if (!file) {
        throw ContentError(path, "", "", std::string("cannot be read: ") + std::strerror(errno));
    }
    std::string text;
    char buffer[1 << 16];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        text.append(buffer, got);
    }
    // fread returns 0 at the end of the file and on an error alike; only ferror tells them apart.
    if (std::ferror(file.get())) {
        throw ContentError(path, "", "", std::string("cannot be read: ") + std::strerror(errno));
    }
    return text;
}

}  // namespace engine

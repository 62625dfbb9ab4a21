#include "engine/data/JsonFile.h"

#include "engine/data/ContentError.h"

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

namespace engine {

nlohmann::json JsonFile::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ContentError(path, "", "", "file not found");
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    try {
        return nlohmann::json::parse(buffer.str());
    } catch (const nlohmann::json::parse_error& e) {
        throw ContentError(path, "", "", std::string("malformed JSON: ") + e.what());
    }
}

const nlohmann::json& JsonFile::ReadCached(const std::string& path) {
    static std::mutex mutex;
    static std::map<std::string, nlohmann::json> cache;
    std::lock_guard lock(mutex);
    auto it = cache.find(path);
    if (it == cache.end()) {
        it = cache.emplace(path, Read(path)).first;
    }
    return it->second;
}

}  // namespace engine

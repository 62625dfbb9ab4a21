#include "engine/data/JsonFile.h"

#include "engine/data/ContentError.h"

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

namespace engine {
namespace {

struct Cache {
    std::mutex mutex;
    std::map<std::string, nlohmann::json> files;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

}  // namespace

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
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    auto it = cache.files.find(path);
    if (it == cache.files.end()) {
        it = cache.files.emplace(path, Read(path)).first;
    }
    return it->second;
}

void JsonFile::Forget(const std::string& path) {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    cache.files.erase(path);
}

}  // namespace engine

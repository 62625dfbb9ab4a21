/*
 * Turns the content root's build.json into an ordered list of scene names, throwing a ContentError
 * that names the file for anything but a non-empty array of strings.
 */
#include "engine/data/BuildList.h"

#include "engine/data/ContentError.h"
#include "engine/data/JsonFile.h"

namespace engine {

std::vector<std::string> BuildList::Read(const std::string& contentRoot) {
    std::string path = contentRoot + "/build.json";
    nlohmann::json j = JsonFile::Read(path);
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
        throw ContentError(path, "", "scenes", "expected {\"scenes\": [names...]}");
    }
    std::vector<std::string> scenes;
    for (const auto& s : j["scenes"]) {
        if (!s.is_string()) {
            throw ContentError(path, "", "scenes",
                               "expected a scene name, got " + JsonFile::Excerpt(s));
        }
        scenes.push_back(s.get<std::string>());
    }
    // An empty list would leave no index 0, and so no boot scene.
    if (scenes.empty()) {
        throw ContentError(path, "", "scenes", "the build list is empty");
    }
    return scenes;
}

}  // namespace engine

#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// Builds scenes and prefabs from JSON under the content folder into staged objects (not yet
// live), parents before children. Any content error throws ContentError naming the file, the
// object path and the field; nothing is built half-way.
//
// An object: {"name", "tag", "layer", "active", "position", "rotation" (Euler degrees),
// "scale", "components": [{"type", "enabled", "fields": {...}}], "children": [...]}.
// A prefab instance: {"prefab": "Name", and optionally "name", "tag", "layer", "active",
// "position", "rotation", "scale", "children", and "overrides": {"child/path" or "": {"Type":
// {field: value}}}}. References in a scene are paths from its roots; in a prefab, paths from
// the prefab's root ("." is the root itself).
class SceneLoader {
public:
    explicit SceneLoader(std::string contentRoot);

    std::vector<std::unique_ptr<GameObject>> LoadScene(const std::string& name);
    std::vector<std::unique_ptr<GameObject>> LoadSceneFile(const std::string& path);
    // The prefab's objects; the first is its root.
    std::vector<std::unique_ptr<GameObject>> LoadPrefab(const std::string& name);

    std::string ScenePath(const std::string& name) const;
    std::string PrefabPath(const std::string& name) const;

private:
    std::string root_;
};

// Instantiates a prefab from content/prefabs into the running world at a pose, woken at once.
GameObject* Instantiate(std::string_view prefab, const glm::vec3& position,
                        const glm::quat& rotation, GameObject* parent = nullptr);
GameObject* Instantiate(std::string_view prefab, GameObject* parent = nullptr);

}  // namespace engine

#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;

// What a field codec may ask of the loader: errors with their location, and object references
// resolved once the whole scene is built.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    [[noreturn]] virtual void Fail(const std::string& message) = 0;
    // Calls `assign` with the object at `path` (null for an empty path) after the scene is
    // built; an unresolved non-empty path is an error.
    virtual void ResolveLater(std::string path, std::function<void(GameObject*)> assign) = 0;
};

}  // namespace engine

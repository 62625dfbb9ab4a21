#pragma once

#include "engine/core/Bounds.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// The primitive shapes every mesh is made of, in model space around the origin.
enum class Primitive { Box, Sphere, Capsule, Cylinder, Cone, Plane, Torus };
inline constexpr int kPrimitiveCount = 7;

// One primitive of a model, placed in the model's space, with its own colour.
struct ModelPart {
    Primitive primitive = Primitive::Box;
    glm::mat4 matrix{1.0f};
    glm::vec4 color{1.0f};
};

// A mesh by name: a single primitive or a model composed of primitives.
struct Model {
    std::string name;
    std::vector<ModelPart> parts;
    Bounds bounds;
    // False for a name that neither names a primitive nor a readable model file.
    bool found = true;
};

// Resolves mesh names to models: the seven primitives by name ("box", "sphere", "capsule",
// "cylinder", "cone", "plane", "torus") and models from content/models/<name>.json, read once.
// A model file: {"parts": [{"mesh": "sphere", "position": [x, y, z], "rotation": [x, y, z],
// "scale": [x, y, z], "color": [r, g, b, a]}]}, every key but "mesh" optional.
class ModelLibrary {
public:
    static ModelLibrary& Instance();

    // Never null; an unknown name gives a box flagged not found, logged once.
    const Model* Find(std::string_view name);
    // A model from JSON text (tests, tools); throws std::runtime_error on bad content.
    static Model Parse(std::string name, const std::string& json);

    static bool PrimitiveFromName(std::string_view name, Primitive& out);
    static const char* PrimitiveName(Primitive p);
    static Bounds PrimitiveBounds(Primitive p);

    // Forgets models read so far (content changed, or another content folder); holders of a
    // model re-resolve when the generation moves on.
    void Clear();
    int generation() const { return generation_; }

private:
    int generation_ = 0;
    std::unordered_map<std::string, std::unique_ptr<Model>> models_;
};

}  // namespace engine

#include "engine/data/FieldCodec.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"

namespace engine {
namespace {

std::string Describe(const std::string& file, const std::string& objectPath,
                     const std::string& field, const std::string& what) {
    std::string text = file;
    if (!objectPath.empty()) {
        text += ": object '" + objectPath + "'";
    }
    if (!field.empty()) {
        text += (objectPath.empty() ? ": field '" : ", field '") + field + "'";
    }
    return text + ": " + what;
}

}  // namespace

ContentError::ContentError(std::string file, std::string objectPath, std::string field,
                           std::string what)
    : std::runtime_error(Describe(file, objectPath, field, what)),
      file_(std::move(file)),
      objectPath_(std::move(objectPath)),
      field_(std::move(field)) {}

void FieldCodec<glm::quat>::Load(glm::quat& out, const nlohmann::json& j, LoadContext& ctx) {
    glm::vec3 euler;
    VecCodec<3>::Load(euler, j, ctx);
    out = MathUtil::Euler(euler);
}

nlohmann::json FieldCodec<glm::quat>::Save(const glm::quat& q) {
    return VecCodec<3>::Save(MathUtil::ToEuler(q));
}

std::string ObjectPathOf(const GameObject* object) {
    return object ? object->path() : "";
}

}  // namespace engine

/*
 * Reads and writes rotations through the three-number vector codec, converting between Euler
 * angles and quaternions, and supplies the paths under which references are saved.
 */
#include "engine/data/FieldCodec.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"

namespace engine {

void FieldCodec<glm::quat>::Load(glm::quat& out, const nlohmann::json& j, LoadContext& ctx) {
    glm::vec3 euler;
    VecCodec<3>::Load(euler, j, ctx);
    out = MathUtil::Euler(euler);
}

nlohmann::json FieldCodec<glm::quat>::Save(const glm::quat& q) {
    return VecCodec<3>::Save(MathUtil::ToEuler(q));
}

// Null gives an empty path, which loads back as no reference.
std::string ObjectPathOf(const GameObject* object) {
    return object ? object->path() : "";
}

}  // namespace engine

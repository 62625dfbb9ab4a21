/*
 * Converts a Material to and from JSON, one key per field. Load lays the keys it finds over the
 * material it is given, and Save builds a fresh object that Load can read back. A new field needs
 * a branch in Load as well as an entry in Save, since Load reports keys it does not know.
 */
#include "engine/view/Material.h"

#include "engine/data/FieldCodec.h"

namespace engine {

void FieldCodec<Material>::Load(Material& out, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Fail("expected a material object, got " + JsonFile::Excerpt(j));
    }
    // Fields without a key keep the value they came in with: {"outlineWidth": 0.1} leaves colour,
    // shading and texture alone.
    for (const auto& [key, value] : j.items()) {
        if (key == "color") {
            FieldCodec<glm::vec4>::Load(out.color, value, ctx);
        } else if (key == "shading") {
            FieldCodec<ShadingKind>::Load(out.shading, value, ctx);
        } else if (key == "outlineColor") {
            FieldCodec<glm::vec4>::Load(out.outlineColor, value, ctx);
        } else if (key == "outlineWidth") {
            FieldCodec<float>::Load(out.outlineWidth, value, ctx);
        } else if (key == "texture") {
            FieldCodec<std::string>::Load(out.texture, value, ctx);
        } else if (key == "textureOffset") {
            FieldCodec<glm::vec2>::Load(out.textureOffset, value, ctx);
        } else if (key == "textureScale") {
            FieldCodec<glm::vec2>::Load(out.textureScale, value, ctx);
        } else {
            ctx.Fail("unknown material key \"" + key + "\"");
        }
    }
}

nlohmann::json FieldCodec<Material>::Save(const Material& m) {
    nlohmann::json j = {{"color", FieldCodec<glm::vec4>::Save(m.color)},
                        {"shading", FieldCodec<ShadingKind>::Save(m.shading)},
                        {"outlineColor", FieldCodec<glm::vec4>::Save(m.outlineColor)},
                        {"outlineWidth", m.outlineWidth}};
    // Untextured materials save as they always did, so state dumps of old scenes keep.
    if (!m.texture.empty()) {
        // The offset and scale are written only along with a texture, even when they differ from
        // their defaults.
        j["texture"] = m.texture;
        j["textureOffset"] = FieldCodec<glm::vec2>::Save(m.textureOffset);
        j["textureScale"] = FieldCodec<glm::vec2>::Save(m.textureScale);
    }
    return j;
}

}  // namespace engine

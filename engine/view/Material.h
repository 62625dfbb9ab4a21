#pragma once

#include "engine/data/EnumNames.h"
#include "engine/data/FieldCodecFwd.h"

#include <glm/glm.hpp>

#include <array>
#include <string>

namespace engine {

// How a surface is shaded; the game swaps it at run time (grey for sleeping enemies...).
enum class ShadingKind { Normal, Outline, RimSpecular, Grey };

template <>
struct EnumNames<ShadingKind> {
    static constexpr std::array names{"Normal", "Outline", "RimSpecular", "Grey"};
};

// A colour and a shading kind, with the outline's look for the Outline kind, and an optional
// texture that the colour tints.
struct Material {
    glm::vec4 color{1.0f};
    ShadingKind shading = ShadingKind::Normal;
    glm::vec4 outlineColor{0.05f, 0.05f, 0.08f, 1.0f};
    // In object-space units along the normals.
    float outlineWidth = 0.04f;
    // A sprite of content/sprites, repeated across the surface; none when empty.
    std::string texture;
    // Where the texture starts, in texture widths; scrolling it moves the picture.
    glm::vec2 textureOffset{0.0f};
    // How many times the texture repeats across each of the mesh's sides.
    glm::vec2 textureScale{1.0f};

    bool operator==(const Material&) const = default;
};

// {"color": [r, g, b, a], "shading": "Outline", "outlineColor": [...], "outlineWidth": 0.04,
// "texture": "water", "textureOffset": [u, v], "textureScale": [u, v]}; every key optional.
template <>
struct FieldCodec<Material> {
    static void Load(Material& out, const nlohmann::json& j, LoadContext& ctx);
    static nlohmann::json Save(const Material& m);
};

}  // namespace engine

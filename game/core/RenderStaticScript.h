#pragma once

#include "engine/core/Component.h"
#include "engine/view/Material.h"

namespace game {

// The level's shader table, shared with everything that changes its look at run time (the
// sleep look of enemies). Set at creation, so it is ready before any enemy's first frame.
class RenderStaticScript : public engine::Component {
public:
    engine::ShadingKind ref_shaderGrey = engine::ShadingKind::Grey;
    engine::ShadingKind ref_normalShader = engine::ShadingKind::Normal;
    engine::ShadingKind ref_normalShaderOutline = engine::ShadingKind::Outline;
    engine::ShadingKind ref_normalShaderSpecularRim = engine::ShadingKind::RimSpecular;

    // Read by enemies; the engine's own kinds until a level sets its table.
    inline static engine::ShadingKind SHADER_GREY = engine::ShadingKind::Grey;
    inline static engine::ShadingKind SHADER_NORMAL = engine::ShadingKind::Normal;
    inline static engine::ShadingKind SHADER_NORMAL_OUTLINE = engine::ShadingKind::Outline;
    inline static engine::ShadingKind SHADER_RIM_SPECULAR = engine::ShadingKind::RimSpecular;

    void Awake() override;
};

}  // namespace game

/*
 * Copies a component's four shading kinds into shared statics; the last to wake wins.
 */
#include "game/core/RenderStaticScript.h"

namespace game {

void RenderStaticScript::Awake() {
    SHADER_GREY = ref_shaderGrey;
    SHADER_NORMAL = ref_normalShader;
    SHADER_NORMAL_OUTLINE = ref_normalShaderOutline;
    SHADER_RIM_SPECULAR = ref_normalShaderSpecularRim;
}

}  // namespace game

#pragma once

namespace engine {

// GLSL bodies of the 3D passes (no version line: ShaderProgram adds it).
struct SceneShaders {
    static const char* const kLitVertex;
    static const char* const kLitFragment;
    static const char* const kShadowVertex;
    static const char* const kShadowFragment;
    static const char* const kBillboardVertex;
    static const char* const kBillboardFragment;
    static const char* const kRibbonVertex;
    static const char* const kRibbonFragment;
};

}  // namespace engine

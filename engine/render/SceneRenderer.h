#pragma once

#include "engine/core/Bounds.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/MeshBuffers.h"
#include "engine/render/RibbonBuffer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SurfaceTextures.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Camera;
class Frustum;
class MeshRenderer;
class ParticleSimulation;
class RenderTargets;
class Transform;
class VisibilitySystem;

// What the last frame drew, for profiles and tests.
struct RenderStats {
    int drawCalls = 0;
    int instances = 0;
    int culled = 0;
    // Vertices sent through the vertex stage (indices times instances).
    size_t vertices = 0;
};

// Draws what the cameras of a world see: meshes by material batch, outlines, blob shadows,
// particles and trails' ribbons, with the light, the fog and the grey screen effect.
class SceneRenderer {
public:
    // Needs a current GL context; false with the reason in error().
    bool Initialize();
    const std::string& error() const { return error_; }

    // Draws every enabled camera that has a target texture into its target, and binds
    // `restore` again after. Before Render or Prepare: it uses the same scratch.
    void RenderTargetCameras(VisibilitySystem* view, ParticleSimulation* particles,
                             RenderTargets& targets, unsigned restore);
    // Draws every enabled camera but those with a target texture, in depth order, into the
    // bound framebuffer, with the particles of `particles` (either may be null).
    void Render(VisibilitySystem* view, ParticleSimulation* particles, int width, int height);
    // Render in two steps, so that what will change is known before anything is drawn:
    // Prepare gathers the frame and notes in `damage` what it will draw (with one camera; more
    // redraw everything), DrawPrepared draws it.
    void Prepare(VisibilitySystem* view, ParticleSimulation* particles, int width, int height,
                 FrameDamage& damage);
    // `within`, when given, is the box the draw is scissored to: what lies outside is left out.
    // A prepared frame may be drawn so once for each of several boxes.
    void DrawPrepared(VisibilitySystem* view, ParticleSimulation* particles, int width, int height,
                      const FrameDamage::Rect* within = nullptr);
    const RenderStats& stats() const { return stats_; }
    // How many shader programs have been built: each is built the first time a draw needs it.
    int programsBuilt() const;
    // 0..1: desaturates the 3D picture whatever the cameras' grey effects say; negative (the
    // default) follows each camera's GreyScreenEffect.
    void SetGreyScreen(float amount);

    // Where a blob shadow lands: the top of the highest box below `from` that covers its
    // x and z, within `maxDistance`, ignoring the meshes of `caster` and its descendants;
    // false when none.
    struct GroundBox {
        const MeshRenderer* renderer;
        Bounds bounds;
    };
    static bool FindGround(const std::vector<GroundBox>& boxes, const glm::vec3& from,
                           float maxDistance, const Transform* caster, float& groundY);

private:
    static constexpr int kKinds = 4;
    // A part's texture, 0 for none, with its repeats (xy) and offset (zw).
    struct Surface {
        unsigned texture = 0;
        glm::vec4 uv{1.0f, 1.0f, 0.0f, 0.0f};
    };
    struct Opaque {
        float distance;
        // Its place in the scene's order, which breaks ties.
        uint32_t order;
        MeshInstance instance;
    };
    struct Transparent {
        float distance;
        int kind;
        int mesh;
        bool pixelFog;
        MeshInstance instance;
        Surface surface;
    };
    struct Textured {
        Surface surface;
        int kind;
        int mesh;
        MeshInstance instance;
    };
    struct Batch {
        int kind;
        int mesh;
        bool pixelFog;
        size_t first;
        size_t count;
        Surface surface;
    };

    void CollectCameras(VisibilitySystem* view);
    void PrepareCamera(const Camera& camera, VisibilitySystem* view, int width, int height);
    void DrawCamera(const Camera& camera, VisibilitySystem* view, bool first, bool flush);
    void NoteDamage(const Camera& camera, VisibilitySystem* view, int width, int height,
                    FrameDamage& damage);
    void KeepWithin(const FrameDamage::Rect& box);
    // Hashes of what shapes the whole picture of a prepared camera, and of all it will draw.
    uint64_t SceneLook(const Camera& camera, VisibilitySystem* view) const;
    uint64_t PreparedLook(const Camera& camera, VisibilitySystem* view) const;
    void Gather(const Camera& camera, VisibilitySystem* view, float aspect);
    void GatherShadows(VisibilitySystem* view);
    void GatherParticles(const Frustum& frustum);
    void GatherRibbons(const Camera& camera, const Frustum& frustum, VisibilitySystem* view);
    void SetFrameUniforms(const ShaderProgram& program, const Camera& camera,
                          const glm::mat4& viewProjection, VisibilitySystem* view) const;

    // Lit programs by shading kind, each for smooth and for flat-faced meshes, with the fog
    // added per vertex or per pixel; and the outline hull's, with either fog.
    static constexpr int LitIndex(int kind, bool flat, bool pixelFog) {
        return (kind * 2 + (flat ? 1 : 0)) * 2 + (pixelFog ? 1 : 0);
    }
    // Where in opaque_ and hulls_ the instances of a mesh go.
    static constexpr size_t OpaqueIndex(int kind, int mesh, bool pixelFog, bool backdrop) {
        return static_cast<size_t>((((backdrop ? 2 : 0) + (pixelFog ? 1 : 0)) * kKinds + kind) *
                                       MeshBuffers::kQuad +
                                   mesh);
    }
    static constexpr size_t HullIndex(int mesh, bool pixelFog) {
        return static_cast<size_t>((pixelFog ? MeshBuffers::kQuad : 0) + mesh);
    }
    // Textured programs by shading kind and flat faces; their fog is always per pixel.
    static constexpr int TexturedIndex(int kind, bool flat) { return kind * 2 + (flat ? 1 : 0); }
    std::array<ShaderProgram, kKinds * 2 * 2> lit_;
    std::array<ShaderProgram, kKinds * 2> texturedLit_;
    SurfaceTextures textures_;
    std::array<ShaderProgram, 2> hull_;
    ShaderProgram shadow_;
    ShaderProgram billboard_;
    ShaderProgram ribbon_;
    MeshBuffers meshes_;
    RibbonBuffer ribbons_;
    std::string error_;
    RenderStats stats_;
    float greyScreen_ = -1.0f;
    float frameGrey_ = 0.0f;
    ParticleSimulation* particleSource_ = nullptr;
    int viewportHeight_ = 1;
    glm::mat4 viewProjection_{1.0f};
    // The view Prepare last drew with.
    glm::mat4 keptViewProjection_{0.0f};
    // Whether Prepare left one camera's frame ready to draw.
    bool prepared_ = false;

    // Scratch reused every frame so a steady frame allocates nothing.
    std::vector<Camera*> cameras_;
    std::array<std::vector<Opaque>, 4 * kKinds * MeshBuffers::kQuad> opaque_;
    std::array<std::vector<MeshInstance>, 2 * MeshBuffers::kQuad> hulls_;
    std::vector<Transparent> transparent_;
    std::vector<Textured> textured_;
    std::vector<MeshInstance> shadows_;
    std::vector<MeshInstance> particles_;
    std::vector<TrailRenderer::StripVertex> ribbonVertices_;
    // Each ribbon's first corner and corner count in ribbonVertices_.
    std::vector<std::pair<size_t, size_t>> ribbonStrips_;
    std::vector<GroundBox> visible_;
    std::vector<MeshRenderer*> candidates_;
    std::vector<MeshInstance> upload_;
    // Where each instance of upload_ lands on screen, when Prepare noted it.
    std::vector<FrameDamage::Rect> rects_;
    // The prepared frame, while its boxes are drawn one by one.
    bool saved_ = false;
    std::vector<MeshInstance> savedUpload_;
    std::array<std::vector<Batch>, 4> savedBatches_;
    Batch savedShadowBatch_{};
    Batch savedParticleBatch_{};
    std::vector<Batch> opaqueBatches_;
    std::vector<Batch> texturedBatches_;
    std::vector<Batch> hullBatches_;
    std::vector<Batch> transparentBatches_;
    Batch shadowBatch_{};
    Batch particleBatch_{};
};

}  // namespace engine

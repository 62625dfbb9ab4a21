#include "engine/render/SceneRenderer.h"

#include "engine/anim/GreyScreenEffect.h"
#include "engine/anim/ParticleSimulation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/RenderTargets.h"
#include "engine/render/SceneShaders.h"
#include "engine/view/BlobShadow.h"
#include "engine/view/BoundsMath.h"
#include "engine/view/Camera.h"
#include "engine/view/DirectionalLight.h"
#include "engine/view/Fog.h"
#include "engine/view/Frustum.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/ModelLibrary.h"
#include "engine/view/TrailRenderer.h"
#include "engine/view/VisibilitySystem.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

namespace engine {
namespace {

// Lighting of a scene that has no DirectionalLight.
constexpr glm::vec3 kDefaultLightDirection{0.3f, -0.85f, 0.4f};
constexpr glm::vec3 kDefaultLightColor{0.8f, 0.8f, 0.78f};
constexpr glm::vec3 kDefaultAmbient{0.45f, 0.47f, 0.52f};
// The clear colour when no camera draws.
constexpr glm::vec4 kNoCameraColor{0.08f, 0.08f, 0.1f, 1.0f};
// Shadows sit this far above the ground so they do not fight with it for depth.
constexpr float kShadowLift = 0.02f;
// A blob is this much wider than the caster's bounds.
constexpr float kShadowWidthFactor = 1.1f;
// Parts smaller than these many pixels across use the coarser meshes: software GL shades
// vertices on one thread, so small round parts must not cost hundreds of them.
constexpr float kCoarsePixels = 200.0f;
constexpr float kCoarserPixels = 60.0f;
constexpr float kSpeckPixels = 6.0f;
// Parts smaller than this are not drawn at all (an eye across the level).
constexpr float kTinyPixels = 1.0f;
// A part whose radius on screen passes this many picture heights is a backdrop (ground,
// water, a wall): it is drawn after the other opaque parts, which then hide much of it before
// it is shaded.
constexpr float kBackdropScreens = 1.0f;
// Software GL rasterizes only what has been flushed, and every flush wakes each of its threads
// and waits for them all. A busy frame is handed over in slices of this many vertices, so its
// threads fill pixels while later draws are set up; an everyday frame (the sandbox's) stays in
// one piece. Slices of 4000 cost the busy benchmark a third more CPU and no time; 32000 save it
// about a seventh of its time for a tenth more CPU.
constexpr size_t kFlushVertices = 32000;
// A change of the view smaller than this share of its largest entry moves nothing on screen by
// as much as a hundredth of a pixel.
constexpr float kViewWaver = 1e-5f;

bool HullFromPosition(int mesh) {
    Primitive p = static_cast<Primitive>(mesh % kPrimitiveCount);
    return p == Primitive::Box || p == Primitive::Cylinder || p == Primitive::Cone ||
           p == Primitive::Plane;
}

// Meshes whose every face is flat, with one normal for all its vertices.
bool FlatFaced(int mesh) {
    Primitive p = static_cast<Primitive>(mesh % kPrimitiveCount);
    return p == Primitive::Box || p == Primitive::Plane;
}

// Whether a part's depth range, grown by `grow`, holds the start or the end of the fog: only
// there does the clamped fog bend inside a triangle, so that adding it per vertex would show.
bool CrossesFogEdge(const glm::mat4& partWorld, Primitive primitive, float grow,
                    const glm::vec3& eye, const glm::vec3& forward, const Fog& fog) {
    Bounds local = ModelLibrary::PrimitiveBounds(primitive);
    glm::vec3 centre = glm::vec3(partWorld * glm::vec4(local.center(), 1.0f));
    glm::vec3 half = local.extents();
    float depth = glm::dot(centre - eye, forward);
    float reach = grow;
    for (int axis = 0; axis < 3; ++axis) {
        reach += std::fabs(glm::dot(glm::vec3(partWorld[axis]), forward)) * half[axis];
    }
    auto inside = [&](float edge) { return depth - reach < edge && depth + reach > edge; };
    return inside(fog.startDistance) || inside(fog.endDistance);
}

MeshInstance MakeInstance(const glm::mat4& model, const glm::vec4& color) {
    MeshInstance instance;
    instance.model = model;
    instance.model[0].w = 0.0f;
    instance.color = color;
    return instance;
}

// The pixels a world box covers on screen (GL's bottom-left origin), or all of them when any
// of it lies behind the eye, where the projection folds over.
FrameDamage::Rect ScreenRect(const glm::mat4& viewProjection, const glm::vec3& centre,
                             const glm::vec3& half, int width, int height) {
    glm::vec2 lo(1e30f);
    glm::vec2 hi(-1e30f);
    for (int corner = 0; corner < 8; ++corner) {
        glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                       (corner & 4) ? 1.0f : -1.0f);
        glm::vec4 clip = viewProjection * glm::vec4(centre + sign * half, 1.0f);
        if (clip.w < 1e-4f) {
            return {0, 0, width, height};
        }
        glm::vec2 ndc = glm::vec2(clip) / clip.w;
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
    }
    glm::vec2 size(static_cast<float>(width), static_cast<float>(height));
    // Far off screen the box is clamped before it is turned into whole pixels.
    lo = glm::clamp((lo * 0.5f + 0.5f) * size, glm::vec2(-1.0f), size + 1.0f);
    hi = glm::clamp((hi * 0.5f + 0.5f) * size, glm::vec2(-1.0f), size + 1.0f);
    return {static_cast<int>(std::floor(lo.x)), static_cast<int>(std::floor(lo.y)),
            static_cast<int>(std::ceil(hi.x)), static_cast<int>(std::ceil(hi.y))};
}

}  // namespace

bool SceneRenderer::Initialize() {
    for (bool pixelFog : {false, true}) {
        std::string fog = pixelFog ? "#define PIXEL_FOG 1\n" : "";
        for (int kind = 0; kind < kKinds; ++kind) {
            for (bool flat : {false, true}) {
                std::string defines = "#define KIND " + std::to_string(kind) + "\n" + fog;
                if (flat) {
                    defines += "#define FLAT 1\n";
                }
                lit_[static_cast<size_t>(LitIndex(kind, flat, pixelFog))].Prepare(
                    SceneShaders::kLitVertex, SceneShaders::kLitFragment, defines);
                if (pixelFog) {
                    std::string textured =
                        "#define KIND " + std::to_string(kind) + "\n#define TEXTURED 1\n" + fog;
                    if (flat) {
                        textured += "#define FLAT 1\n";
                    }
                    texturedLit_[static_cast<size_t>(TexturedIndex(kind, flat))].Prepare(
                        SceneShaders::kLitVertex, SceneShaders::kLitFragment, textured);
                }
            }
        }
        hull_[pixelFog ? 1 : 0].Prepare(SceneShaders::kLitVertex, SceneShaders::kLitFragment,
                                        "#define KIND 0\n#define HULL 1\n" + fog);
    }
    shadow_.Prepare(SceneShaders::kShadowVertex, SceneShaders::kShadowFragment);
    billboard_.Prepare(SceneShaders::kBillboardVertex, SceneShaders::kBillboardFragment);
    ribbon_.Prepare(SceneShaders::kRibbonVertex, SceneShaders::kRibbonFragment);
    // The plainest lit program is built now, so a driver that cannot take our shaders is
    // told at once; the others wait until a scene draws with them.
    const ShaderProgram& plain = lit_[static_cast<size_t>(LitIndex(0, false, false))];
    if (!plain.Ensure()) {
        error_ = "lit shader: " + plain.error();
        return false;
    }
    meshes_.Create();
    ribbons_.Create();
    return true;
}

int SceneRenderer::programsBuilt() const {
    int built = 0;
    auto count = [&built](const auto& programs) {
        for (const ShaderProgram& program : programs) {
            built += program.built() ? 1 : 0;
        }
    };
    count(lit_);
    count(texturedLit_);
    count(hull_);
    built += (shadow_.built() ? 1 : 0) + (billboard_.built() ? 1 : 0) + (ribbon_.built() ? 1 : 0);
    return built;
}

void SceneRenderer::CollectCameras(VisibilitySystem* view) {
    cameras_.clear();
    if (view) {
        for (Camera* camera : view->cameras()) {
            if (camera->isActiveAndEnabled() && !camera->hasTargetTexture()) {
                cameras_.push_back(camera);
            }
        }
    }
    // Insertion sort: stable like the enable order, and unlike std::stable_sort it never
    // allocates in a frame.
    for (size_t i = 1; i < cameras_.size(); ++i) {
        for (size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j) {
            std::swap(cameras_[j], cameras_[j - 1]);
        }
    }
}

void SceneRenderer::RenderTargetCameras(VisibilitySystem* view, ParticleSimulation* particles,
                                        RenderTargets& targets, unsigned restore) {
    if (!view) {
        return;
    }
    bool drew = false;
    for (Camera* camera : view->cameras()) {
        if (!camera->isActiveAndEnabled() || !camera->hasTargetTexture()) {
            continue;
        }
        RenderTargets::Target* target =
            targets.Prepare(camera->targetTexture, camera->targetWidth, camera->targetHeight);
        drew = true;
        if (!target) {
            continue;
        }
        particleSource_ = particles;
        PrepareCamera(*camera, view, target->width, target->height);
        uint64_t look = PreparedLook(*camera, view);
        if (target->drawn && look == target->look) {
            continue;
        }
        glViewport(0, 0, target->width, target->height);
        DrawCamera(*camera, view, true, true);
        target->look = look;
        target->drawn = true;
    }
    if (drew) {
        glBindFramebuffer(GL_FRAMEBUFFER, restore);
        prepared_ = false;
    }
}

void SceneRenderer::Render(VisibilitySystem* view, ParticleSimulation* particles, int width,
                           int height) {
    stats_ = {};
    prepared_ = false;
    particleSource_ = particles;
    glViewport(0, 0, width, height);
    CollectCameras(view);
    if (cameras_.empty()) {
        glClearColor(kNoCameraColor.r, kNoCameraColor.g, kNoCameraColor.b, kNoCameraColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    for (size_t i = 0; i < cameras_.size(); ++i) {
        PrepareCamera(*cameras_[i], view, width, height);
        DrawCamera(*cameras_[i], view, i == 0, true);
    }
}

void SceneRenderer::Prepare(VisibilitySystem* view, ParticleSimulation* particles, int width,
                            int height, FrameDamage& damage) {
    prepared_ = false;
    particleSource_ = particles;
    CollectCameras(view);
    damage.NoteScene(FrameDamage::Mix(FrameDamage::Mix(FrameDamage::kSeed, cameras_.size()),
                                      glm::ivec2(width, height)));
    if (cameras_.size() != 1) {
        // Without a camera the picture is a clear colour under the UI; several cameras overlap
        // in ways not worth following. Either is drawn whole.
        damage.NoteEverywhere();
        return;
    }
    PrepareCamera(*cameras_[0], view, width, height);
    saved_ = false;
    // A camera that follows a body resting on the ground wavers by a rounding error from frame
    // to frame, which no pixel shows: it keeps the view it was drawn with until it really
    // moves, or the whole picture would be drawn again every frame.
    float largest = 0.0f;
    float moved = 0.0f;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            largest = std::max(largest, std::fabs(keptViewProjection_[c][r]));
            moved = std::max(moved, std::fabs(viewProjection_[c][r] - keptViewProjection_[c][r]));
        }
    }
    if (moved <= kViewWaver * largest) {
        viewProjection_ = keptViewProjection_;
    }
    keptViewProjection_ = viewProjection_;
    NoteDamage(*cameras_[0], view, width, height, damage);
    prepared_ = true;
}

void SceneRenderer::DrawPrepared(VisibilitySystem* view, ParticleSimulation* particles, int width,
                                 int height, const FrameDamage::Rect* within) {
    if (!prepared_) {
        Render(view, particles, width, height);
        return;
    }
    if (within) {
        KeepWithin(*within);
    }
    stats_ = {};
    glViewport(0, 0, width, height);
    DrawCamera(*cameras_[0], view, true, false);
}

void SceneRenderer::SetGreyScreen(float amount) {
    greyScreen_ = amount;
}

bool SceneRenderer::FindGround(const std::vector<GroundBox>& boxes, const glm::vec3& from,
                               float maxDistance, const Transform* caster, float& groundY) {
    bool found = false;
    for (const GroundBox& box : boxes) {
        if (from.x < box.bounds.min.x || from.x > box.bounds.max.x || from.z < box.bounds.min.z ||
            from.z > box.bounds.max.z) {
            continue;
        }
        float top = box.bounds.max.y;
        if (top > from.y || from.y - top > maxDistance || (found && top <= groundY)) {
            continue;
        }
        // Only the caster's own parts are skipped: what carries it (a moving platform it is
        // attached to) is ground like any other.
        if (caster && box.renderer->transform().IsChildOf(*caster)) {
            continue;
        }
        groundY = top;
        found = true;
    }
    return found;
}

void SceneRenderer::Gather(const Camera& camera, VisibilitySystem* view, float aspect) {
    for (auto& list : opaque_) {
        list.clear();
    }
    for (auto& list : hulls_) {
        list.clear();
    }
    transparent_.clear();
    textured_.clear();
    visible_.clear();
    Frustum frustum = camera.frustum(aspect);
    glm::vec3 eye = camera.transform().position();
    glm::vec3 forward = camera.transform().forward();
    const Fog* fog = view->fog();
    // Pixels across per unit of size at distance 1.
    float pixelsPerUnit = static_cast<float>(viewportHeight_) /
                          (2.0f * std::tan(camera.fieldOfView * 0.5f * 0.017453292f));
    // Settled renderers out of the view are not even visited.
    view->Cull(frustum, candidates_);
    for (MeshRenderer* renderer : candidates_) {
        if (renderer->markedForDestroy() || !renderer->isActiveAndEnabled()) {
            continue;
        }
        const Model& model = renderer->model();
        glm::mat4 world = renderer->transform().localToWorldMatrix();
        Bounds bounds = renderer->bounds();
        if (!frustum.Intersects(bounds)) {
            ++stats_.culled;
            continue;
        }
        visible_.push_back({renderer, bounds});
        const Material& material = renderer->material;
        int kind = static_cast<int>(material.shading);
        if (kind < 0 || kind >= kKinds) {
            kind = 0;
        }
        bool outline = material.shading == ShadingKind::Outline;
        Surface surface;
        if (!material.texture.empty()) {
            surface.texture = textures_.Get(material.texture);
            surface.uv = {material.textureScale, material.textureOffset};
        }
        for (const ModelPart& part : model.parts) {
            glm::mat4 partWorld = world * part.matrix;
            glm::vec4 color = part.color * material.color;
            int mesh = static_cast<int>(part.primitive);
            glm::vec3 centre(partWorld[3]);
            float radius = std::max({glm::length(glm::vec3(partWorld[0])),
                                     glm::length(glm::vec3(partWorld[1])),
                                     glm::length(glm::vec3(partWorld[2]))});
            float distance = std::max(glm::length(centre - eye), 1e-3f);
            float pixels = radius * pixelsPerUnit / distance;
            if (pixels < kTinyPixels) {
                continue;
            }
            if (pixels < kSpeckPixels) {
                mesh += 3 * kPrimitiveCount;
            } else if (pixels < kCoarserPixels) {
                mesh += 2 * kPrimitiveCount;
            } else if (pixels < kCoarsePixels) {
                mesh += kPrimitiveCount;
            }
            bool pixelFog =
                fog && CrossesFogEdge(partWorld, part.primitive,
                                      outline ? material.outlineWidth : 0.0f, eye, forward, *fog);
            MeshInstance instance = MakeInstance(partWorld, color);
            if (color.a < 0.999f) {
                transparent_.push_back({distance, kind, mesh, pixelFog, instance, surface});
                continue;
            }
            if (surface.texture) {
                textured_.push_back({surface, kind, mesh, instance});
            } else {
                bool backdrop = pixels > kBackdropScreens * static_cast<float>(viewportHeight_);
                auto& list = opaque_[OpaqueIndex(kind, mesh, pixelFog, backdrop)];
                list.push_back({distance, static_cast<uint32_t>(list.size()), instance});
            }
            if (outline) {
                MeshInstance hull = instance;
                hull.color = material.outlineColor;
                hull.model[0].w = material.outlineWidth;
                hulls_[HullIndex(mesh, pixelFog)].push_back(hull);
            }
        }
    }
    // Far to near, so that blending composes.
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Transparent& a, const Transparent& b) { return a.distance > b.distance; });
    // Near to far: software GL tests depth before it shades, so what is hidden costs little
    // once what hides it is drawn. Ties keep the scene's order, so that coplanar parts do not
    // trade places from frame to frame.
    for (auto& list : opaque_) {
        std::sort(list.begin(), list.end(), [](const Opaque& a, const Opaque& b) {
            return a.distance < b.distance || (a.distance == b.distance && a.order < b.order);
        });
    }
}

void SceneRenderer::GatherShadows(VisibilitySystem* view) {
    shadows_.clear();
    for (BlobShadow* shadow : view->blobShadows()) {
        if (!shadow->isActiveAndEnabled() || shadow->markedForDestroy()) {
            continue;
        }
        const MeshRenderer* caster = shadow->GetComponent<MeshRenderer>();
        if (!caster) {
            caster = shadow->gameObject().GetComponentInChildren<MeshRenderer>();
        }
        glm::vec3 centre = shadow->transform().position();
        float bottom = centre.y;
        float width = 1.0f;
        if (caster) {
            Bounds b = caster->bounds();
            centre.x = b.center().x;
            centre.z = b.center().z;
            bottom = b.min.y;
            width = 2.0f * std::max(b.extents().x, b.extents().z) * kShadowWidthFactor;
        }
        if (shadow->size > 0.0f) {
            width = shadow->size;
        }
        float groundY = bottom;
        // Searched from the caster's middle, so a body resting on the ground finds it.
        glm::vec3 from(centre.x, std::max(centre.y, bottom + 0.01f), centre.z);
        if (!FindGround(visible_, from, shadow->maxDistance, &shadow->transform(), groundY)) {
            groundY = bottom;
        }
        float height = std::max(0.0f, bottom - groundY);
        float fade =
            shadow->maxDistance > 0.0f ? 1.0f - std::min(1.0f, height / shadow->maxDistance) : 1.0f;
        // The disc shrinks a little as the caster rises.
        float scale = width * (1.0f - 0.4f * (1.0f - fade));
        glm::mat4 model =
            glm::translate(glm::mat4(1.0f), {centre.x, groundY + kShadowLift, centre.z}) *
            glm::scale(glm::mat4(1.0f), {scale, 1.0f, scale});
        MeshInstance instance;
        instance.model = model;
        instance.color = glm::vec4(0, 0, 0, shadow->opacity * fade);
        shadows_.push_back(instance);
    }
}

void SceneRenderer::GatherParticles(const Frustum& frustum) {
    particles_.clear();
    if (!particleSource_) {
        return;
    }
    for (const ParticleSystem* system : particleSource_->systems()) {
        if (!system || !system->isActiveAndEnabled()) {
            continue;
        }
        for (const Particle& particle : system->particles()) {
            glm::vec3 centre = system->ToWorld(particle);
            if (!frustum.Contains(centre) && !frustum.Intersects(BoundsMath::FromCenterExtents(
                                                 centre, glm::vec3(particle.size)))) {
                continue;
            }
            MeshInstance instance;
            instance.model[0] = glm::vec4(centre, particle.size);
            instance.model[1] = glm::vec4(particle.rotationY * 0.017453292f, 0.0f, 0.0f, 0.0f);
            instance.color = particle.color;
            particles_.push_back(instance);
        }
    }
}

void SceneRenderer::GatherRibbons(const Camera& camera, const Frustum& frustum,
                                  VisibilitySystem* view) {
    ribbonVertices_.clear();
    ribbonStrips_.clear();
    if (!view) {
        return;
    }
    const glm::vec3 eye = camera.transform().position();
    for (const TrailRenderer* trail : view->trails()) {
        const auto& points = trail->points();
        if (!std::any_of(points.begin(), points.end(), [&](const TrailRenderer::Point& p) {
                return frustum.Contains(p.position);
            })) {
            continue;
        }
        const size_t first = ribbonVertices_.size();
        trail->AppendStrip(eye, ribbonVertices_);
        if (ribbonVertices_.size() > first) {
            ribbonStrips_.emplace_back(first, ribbonVertices_.size() - first);
        }
    }
}

void SceneRenderer::SetFrameUniforms(const ShaderProgram& program, const Camera& camera,
                                     const glm::mat4& viewProjection,
                                     VisibilitySystem* view) const {
    glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glm::vec3 eye = camera.transform().position();
    glUniform3fv(program.Uniform("uCameraPosition"), 1, glm::value_ptr(eye));
    glm::vec3 direction = glm::normalize(kDefaultLightDirection);
    glm::vec3 lightColor = kDefaultLightColor;
    glm::vec3 ambient = kDefaultAmbient;
    if (const DirectionalLight* light = view->light()) {
        direction = light->direction();
        lightColor = light->color * light->intensity;
        ambient = light->ambientColor;
    }
    glUniform3fv(program.Uniform("uLightDirection"), 1, glm::value_ptr(direction));
    glUniform3fv(program.Uniform("uLightColor"), 1, glm::value_ptr(lightColor));
    glUniform3fv(program.Uniform("uAmbient"), 1, glm::value_ptr(ambient));
    const Fog* fog = view->fog();
    glm::vec2 fogScaleOffset(0.0f);
    if (fog) {
        float span = std::max(fog->endDistance - fog->startDistance, 1e-4f);
        fogScaleOffset = {1.0f / span, -fog->startDistance / span};
        glm::vec3 fogColor(fog->color);
        float luminance = glm::dot(fogColor, glm::vec3(0.299f, 0.587f, 0.114f));
        fogColor = glm::mix(fogColor, glm::vec3(luminance), frameGrey_);
        glUniform3fv(program.Uniform("uFogColor"), 1, glm::value_ptr(fogColor));
    }
    glUniform2fv(program.Uniform("uFog"), 1, glm::value_ptr(fogScaleOffset));
    glUniform1f(program.Uniform("uGreyScreen"), frameGrey_);
}

void SceneRenderer::PrepareCamera(const Camera& camera, VisibilitySystem* view, int width,
                                  int height) {
    float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    viewportHeight_ = height;
    Gather(camera, view, aspect);
    GatherShadows(view);
    GatherParticles(camera.frustum(aspect));
    GatherRibbons(camera, camera.frustum(aspect), view);
    // The grey effect sits on the camera; a caller's override wins when set.
    float grey = greyScreen_;
    if (grey < 0.0f) {
        const GreyScreenEffect* effect = camera.GetComponent<GreyScreenEffect>();
        grey = effect ? effect->effectiveIntensity() : 0.0f;
    }
    frameGrey_ = std::clamp(grey, 0.0f, 1.0f);

    // One upload for the frame: every batch is a slice of the same buffer.
    upload_.clear();
    opaqueBatches_.clear();
    texturedBatches_.clear();
    hullBatches_.clear();
    transparentBatches_.clear();
    auto append = [this](std::vector<Batch>& batches, int kind, int mesh, bool pixelFog,
                         const std::vector<MeshInstance>& list) {
        if (!list.empty()) {
            batches.push_back({kind, mesh, pixelFog, upload_.size(), list.size(), {}});
            upload_.insert(upload_.end(), list.begin(), list.end());
        }
    };
    // Backdrops last; within each, per-vertex fog first, so the program changes as few times
    // as it can.
    for (bool backdrop : {false, true}) {
        for (bool pixelFog : {false, true}) {
            for (int kind = 0; kind < kKinds; ++kind) {
                for (int mesh = 0; mesh < MeshBuffers::kQuad; ++mesh) {
                    const auto& list = opaque_[OpaqueIndex(kind, mesh, pixelFog, backdrop)];
                    if (list.empty()) {
                        continue;
                    }
                    opaqueBatches_.push_back(
                        {kind, mesh, pixelFog, upload_.size(), list.size(), {}});
                    for (const Opaque& o : list) {
                        upload_.push_back(o.instance);
                    }
                }
            }
        }
    }
    for (bool pixelFog : {false, true}) {
        for (int mesh = 0; mesh < MeshBuffers::kQuad; ++mesh) {
            append(hullBatches_, 0, mesh, pixelFog, hulls_[HullIndex(mesh, pixelFog)]);
        }
    }
    // Textured parts batch by everything their draw sets: texture, then its placing, program
    // and mesh.
    auto surfaceKey = [](const Textured& t) {
        return std::tuple(t.surface.texture, t.surface.uv.x, t.surface.uv.y, t.surface.uv.z,
                          t.surface.uv.w, t.kind, t.mesh);
    };
    std::sort(textured_.begin(), textured_.end(),
              [&](const Textured& a, const Textured& b) { return surfaceKey(a) < surfaceKey(b); });
    for (size_t i = 0; i < textured_.size(); ++i) {
        const Textured& t = textured_[i];
        if (i == 0 || surfaceKey(textured_[i - 1]) != surfaceKey(t)) {
            texturedBatches_.push_back({t.kind, t.mesh, true, upload_.size(), 0, t.surface});
        }
        ++texturedBatches_.back().count;
        upload_.push_back(t.instance);
    }
    for (const Transparent& t : transparent_) {
        transparentBatches_.push_back({t.kind, t.mesh, t.pixelFog, upload_.size(), 1, t.surface});
        upload_.push_back(t.instance);
    }
    shadowBatch_ = {0, MeshBuffers::kQuad, false, upload_.size(), shadows_.size(), {}};
    upload_.insert(upload_.end(), shadows_.begin(), shadows_.end());
    particleBatch_ = {0, MeshBuffers::kQuad, false, upload_.size(), particles_.size(), {}};
    upload_.insert(upload_.end(), particles_.begin(), particles_.end());
    viewProjection_ = camera.projectionMatrix(aspect) * camera.worldToCameraMatrix();
}

void SceneRenderer::DrawCamera(const Camera& camera, VisibilitySystem* view, bool first,
                               bool flush) {
    if (first) {
        glm::vec4 bg = camera.clearColor();
        // A target's picture is laid over the UI, so what its camera leaves clear may show
        // what lies behind it; the screen itself is always opaque.
        glClearColor(bg.r, bg.g, bg.b, camera.hasTargetTexture() ? bg.a : 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    meshes_.Bind();
    meshes_.UploadInstances(upload_);
    const glm::mat4& viewProjection = viewProjection_;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    // The view mirrors z, which turns outward counter-clockwise faces clockwise on screen.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);

    size_t unflushed = 0;
    auto draw = [&](const Batch& b) {
        if (b.count == 0) {
            return;
        }
        size_t vertices = meshes_.Draw(b.mesh, b.first, b.count);
        stats_.vertices += vertices;
        ++stats_.drawCalls;
        unflushed += vertices;
        if (unflushed >= kFlushVertices) {
            glFlush();
            unflushed = 0;
        }
    };
    int current = -1;
    auto useLit = [&](int kind, int mesh, bool pixelFog) {
        int index = LitIndex(kind, FlatFaced(mesh), pixelFog);
        if (index != current) {
            current = index;
            const ShaderProgram& program = lit_[static_cast<size_t>(index)];
            program.Use();
            SetFrameUniforms(program, camera, viewProjection, view);
        }
    };
    unsigned boundTexture = 0;
    auto useTextured = [&](const Batch& b) {
        // Numbered after the untextured programs, so one `current` tells them all apart.
        int index = TexturedIndex(b.kind, FlatFaced(b.mesh));
        const ShaderProgram& program = texturedLit_[static_cast<size_t>(index)];
        if (index + static_cast<int>(lit_.size()) != current) {
            current = index + static_cast<int>(lit_.size());
            program.Use();
            SetFrameUniforms(program, camera, viewProjection, view);
        }
        if (b.surface.texture != boundTexture) {
            boundTexture = b.surface.texture;
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, boundTexture);
        }
        Bounds bounds =
            ModelLibrary::PrimitiveBounds(static_cast<Primitive>(b.mesh % kPrimitiveCount));
        glm::vec3 size = bounds.max - bounds.min;
        glUniform3fv(program.Uniform("uMeshSize"), 1, glm::value_ptr(size));
        glUniform4fv(program.Uniform("uUvTransform"), 1, glm::value_ptr(b.surface.uv));
    };
    for (const Batch& b : opaqueBatches_) {
        useLit(b.kind, b.mesh, b.pixelFog);
        draw(b);
        stats_.instances += static_cast<int>(b.count);
    }
    for (const Batch& b : texturedBatches_) {
        useTextured(b);
        draw(b);
        stats_.instances += static_cast<int>(b.count);
    }
    if (!hullBatches_.empty()) {
        // The inverted hull: the grown mesh's back faces show as a rim around the body.
        glCullFace(GL_FRONT);
        for (bool pixelFog : {false, true}) {
            const ShaderProgram& hull = hull_[pixelFog ? 1 : 0];
            hull.Use();
            SetFrameUniforms(hull, camera, viewProjection, view);
            int hullFromPosition = hull.Uniform("uHullFromPosition");
            // The hulls grown from their centre first, then the rest: the uniform changes
            // once, and every change costs software GL a copy of its shading state.
            for (bool fromPosition : {true, false}) {
                glUniform1f(hullFromPosition, fromPosition ? 1.0f : 0.0f);
                for (const Batch& b : hullBatches_) {
                    if (b.pixelFog == pixelFog && HullFromPosition(b.mesh) == fromPosition) {
                        draw(b);
                    }
                }
            }
        }
        glCullFace(GL_BACK);
        current = -1;
    }

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    if (shadowBatch_.count > 0) {
        shadow_.Use();
        glUniformMatrix4fv(shadow_.Uniform("uViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(viewProjection));
        glDisable(GL_CULL_FACE);
        stats_.vertices += meshes_.Draw(shadowBatch_.mesh, shadowBatch_.first, shadowBatch_.count);
        glEnable(GL_CULL_FACE);
        ++stats_.drawCalls;
    }
    if (!transparentBatches_.empty()) {
        current = -1;
        for (const Batch& b : transparentBatches_) {
            if (b.surface.texture) {
                useTextured(b);
            } else {
                useLit(b.kind, b.mesh, b.pixelFog);
            }
            draw(b);
        }
    }
    if (particleBatch_.count > 0) {
        billboard_.Use();
        glUniformMatrix4fv(billboard_.Uniform("uViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(viewProjection));
        glm::vec3 right = camera.transform().right();
        glm::vec3 up = camera.transform().up();
        glUniform3fv(billboard_.Uniform("uCameraRight"), 1, glm::value_ptr(right));
        glUniform3fv(billboard_.Uniform("uCameraUp"), 1, glm::value_ptr(up));
        glUniform1f(billboard_.Uniform("uGreyScreen"), frameGrey_);
        glDisable(GL_CULL_FACE);
        stats_.vertices +=
            meshes_.Draw(particleBatch_.mesh, particleBatch_.first, particleBatch_.count);
        ++stats_.drawCalls;
    }
    if (!ribbonStrips_.empty()) {
        ribbon_.Use();
        SetFrameUniforms(ribbon_, camera, viewProjection, view);
        glDisable(GL_CULL_FACE);
        ribbons_.Bind();
        ribbons_.Upload(ribbonVertices_);
        for (const auto& [first, count] : ribbonStrips_) {
            stats_.vertices += ribbons_.Draw(first, count);
            ++stats_.drawCalls;
        }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    if (boundTexture) {
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    // The rest of the 3D picture rasterizes while the UI is laid out; once the UI is laid
    // out already, a flush would only wake the rasterizer's threads once more.
    if (flush) {
        glFlush();
    }
}

void SceneRenderer::KeepWithin(const FrameDamage::Rect& box) {
    // The frame as prepared is kept aside, so that each box of a frame starts from all of it.
    if (!saved_) {
        savedUpload_ = upload_;
        savedBatches_[0] = opaqueBatches_;
        savedBatches_[1] = hullBatches_;
        savedBatches_[2] = texturedBatches_;
        savedBatches_[3] = transparentBatches_;
        savedShadowBatch_ = shadowBatch_;
        savedParticleBatch_ = particleBatch_;
        saved_ = true;
    } else {
        upload_ = savedUpload_;
        opaqueBatches_ = savedBatches_[0];
        hullBatches_ = savedBatches_[1];
        texturedBatches_ = savedBatches_[2];
        transparentBatches_ = savedBatches_[3];
        shadowBatch_ = savedShadowBatch_;
        particleBatch_ = savedParticleBatch_;
    }
    // What lands wholly outside the box would be clipped pixel by pixel: it is not even sent.
    // Batches sit in the upload in this order, so the kept instances move down in place.
    size_t kept = 0;
    auto keep = [&](Batch& b) {
        size_t first = kept;
        for (size_t i = b.first; i < b.first + b.count; ++i) {
            const FrameDamage::Rect& r = rects_[i];
            // The box FrameDamage gives is grown by a pixel; so is each instance here.
            if (r.x0 - 1 < box.x1 && box.x0 < r.x1 + 1 && r.y0 - 1 < box.y1 && box.y0 < r.y1 + 1) {
                upload_[kept++] = upload_[i];
            }
        }
        b.first = first;
        b.count = kept - first;
    };
    for (Batch& b : opaqueBatches_) {
        keep(b);
    }
    for (Batch& b : hullBatches_) {
        keep(b);
    }
    for (Batch& b : texturedBatches_) {
        keep(b);
    }
    for (Batch& b : transparentBatches_) {
        keep(b);
    }
    keep(shadowBatch_);
    keep(particleBatch_);
    upload_.resize(kept);
}

uint64_t SceneRenderer::SceneLook(const Camera& camera, VisibilitySystem* view) const {
    uint64_t scene = FrameDamage::Mix(FrameDamage::kSeed, viewProjection_);
    scene = FrameDamage::Mix(scene, camera.clearColor());
    scene = FrameDamage::Mix(scene, frameGrey_);
    if (const DirectionalLight* light = view->light()) {
        scene = FrameDamage::Mix(scene, light->direction());
        scene = FrameDamage::Mix(scene, light->color * light->intensity);
        scene = FrameDamage::Mix(scene, light->ambientColor);
    }
    if (const Fog* fog = view->fog()) {
        scene = FrameDamage::Mix(scene, fog->color);
        scene = FrameDamage::Mix(scene, glm::vec2(fog->startDistance, fog->endDistance));
    }
    return scene;
}

uint64_t SceneRenderer::PreparedLook(const Camera& camera, VisibilitySystem* view) const {
    uint64_t look = SceneLook(camera, view);
    look = FrameDamage::Mix(look, upload_.data(), upload_.size() * sizeof(MeshInstance));
    for (const auto* batches :
         {&opaqueBatches_, &texturedBatches_, &hullBatches_, &transparentBatches_}) {
        look = FrameDamage::Mix(look, batches->size());
        for (const Batch& b : *batches) {
            look = FrameDamage::Mix(
                look, glm::ivec4(b.kind, b.mesh, b.pixelFog ? 1 : 0, static_cast<int>(b.count)));
            look = FrameDamage::Mix(look, b.surface.texture);
            look = FrameDamage::Mix(look, b.surface.uv);
        }
    }
    look = FrameDamage::Mix(look, glm::ivec2(static_cast<int>(shadowBatch_.count),
                                             static_cast<int>(particleBatch_.count)));
    return FrameDamage::Mix(look, ribbonVertices_.data(),
                            ribbonVertices_.size() * sizeof(TrailRenderer::StripVertex));
}

void SceneRenderer::NoteDamage(const Camera& camera, VisibilitySystem* view, int width, int height,
                               FrameDamage& damage) {
    damage.NoteScene(SceneLook(camera, view));
    rects_.resize(upload_.size());
    // Each instance by the box its mesh fills in the world; `grow` widens it (a hull's rim).
    enum class Pass : uint8_t { Opaque, Textured, Hull, Transparent, Shadow, Particle, Ribbon };
    auto note = [&](const Batch& b, Pass pass) {
        uint64_t look = FrameDamage::Mix(FrameDamage::kSeed, pass);
        look = FrameDamage::Mix(look, glm::ivec3(b.kind, b.mesh, b.pixelFog ? 1 : 0));
        look = FrameDamage::Mix(look, b.surface.texture);
        look = FrameDamage::Mix(look, b.surface.uv);
        Bounds local =
            b.mesh < MeshBuffers::kQuad
                ? ModelLibrary::PrimitiveBounds(static_cast<Primitive>(b.mesh % kPrimitiveCount))
                : Bounds{glm::vec3(-0.5f, 0.0f, -0.5f), glm::vec3(0.5f, 0.0f, 0.5f)};
        for (size_t i = b.first; i < b.first + b.count; ++i) {
            const MeshInstance& instance = upload_[i];
            glm::vec3 centre;
            glm::vec3 half;
            if (pass == Pass::Particle) {
                // A billboard turns to the camera: its corners stay within its size.
                centre = glm::vec3(instance.model[0]);
                half = glm::vec3(instance.model[0].w);
            } else {
                glm::mat4 model = instance.model;
                model[0].w = 0.0f;
                centre = glm::vec3(model * glm::vec4(local.center(), 1.0f));
                glm::vec3 e = local.extents();
                half = glm::abs(glm::vec3(model[0])) * e.x + glm::abs(glm::vec3(model[1])) * e.y +
                       glm::abs(glm::vec3(model[2])) * e.z;
                if (pass == Pass::Hull) {
                    half += glm::vec3(std::fabs(instance.model[0].w));
                }
            }
            rects_[i] = ScreenRect(viewProjection_, centre, half, width, height);
            damage.Note(rects_[i], FrameDamage::Mix(look, instance));
        }
    };
    for (const Batch& b : opaqueBatches_) {
        note(b, Pass::Opaque);
    }
    for (const Batch& b : texturedBatches_) {
        note(b, Pass::Textured);
    }
    for (const Batch& b : hullBatches_) {
        note(b, Pass::Hull);
    }
    for (const Batch& b : transparentBatches_) {
        note(b, Pass::Transparent);
    }
    note(shadowBatch_, Pass::Shadow);
    note(particleBatch_, Pass::Particle);
    // A ribbon by the box of its corners, looking as its corners do.
    for (const auto& [first, count] : ribbonStrips_) {
        glm::vec3 lo = ribbonVertices_[first].position;
        glm::vec3 hi = lo;
        uint64_t look = FrameDamage::Mix(FrameDamage::kSeed, Pass::Ribbon);
        for (size_t i = first; i < first + count; ++i) {
            const TrailRenderer::StripVertex& v = ribbonVertices_[i];
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            look = FrameDamage::Mix(look, v.position);
            look = FrameDamage::Mix(look, v.color);
            look = FrameDamage::Mix(look, v.edge);
        }
        damage.Note(ScreenRect(viewProjection_, (lo + hi) * 0.5f, (hi - lo) * 0.5f, width, height),
                    look);
    }
}

}  // namespace engine

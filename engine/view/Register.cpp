/*
 * Enters the view components in the shared TypeRegistry, each under a type name and with its
 * public settings bound to field names through member pointers. State that the components work out
 * while running is left out, so a new setting has to be added here by hand to be reachable by
 * name.
 */
#include "engine/view/Register.h"

#include "engine/data/TypeBuilder.h"
#include "engine/view/BlobShadow.h"
#include "engine/view/Camera.h"
#include "engine/view/DirectionalLight.h"
#include "engine/view/Fog.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/Sky.h"
#include "engine/view/TrailRenderer.h"

namespace engine {

void RegisterViewTypes() {
    TypeRegistry& registry = TypeRegistry::Instance();
    // The field name need not match the member: "aspect" is bound to aspectOverride, so renaming a
    // member leaves the registered name as it is.
    registry.Register<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("depth", &Camera::depth)
        .Field("aspect", &Camera::aspectOverride)
        .Field("targetTexture", &Camera::targetTexture)
        .Field("targetWidth", &Camera::targetWidth)
        .Field("targetHeight", &Camera::targetHeight);
    // Writing "mesh" directly is enough to swap the model, because MeshRenderer::model() compares
    // the name with the last one it resolved.
    registry.Register<MeshRenderer>("MeshRenderer")
        .Field("mesh", &MeshRenderer::mesh)
        .Field("material", &MeshRenderer::material)
        .Field("castShadows", &MeshRenderer::castShadows);
    registry.Register<DirectionalLight>("DirectionalLight")
        .Field("color", &DirectionalLight::color)
        .Field("intensity", &DirectionalLight::intensity)
        .Field("ambientColor", &DirectionalLight::ambientColor);
    registry.Register<BlobShadow>("BlobShadow")
        .Field("size", &BlobShadow::size)
        .Field("opacity", &BlobShadow::opacity)
        .Field("maxDistance", &BlobShadow::maxDistance);
    registry.Register<Fog>("Fog")
        .Field("color", &Fog::color)
        .Field("startDistance", &Fog::startDistance)
        .Field("endDistance", &Fog::endDistance);
    registry.Register<Sky>("Sky").Field("color", &Sky::color);
    // The recorded points are not a field; LateUpdate builds them anew and OnDisable drops them.
    registry.Register<TrailRenderer>("TrailRenderer")
        .Field("emitting", &TrailRenderer::emitting)
        .Field("time", &TrailRenderer::time)
        .Field("width", &TrailRenderer::width)
        .Field("color", &TrailRenderer::color)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance);
}

}  // namespace engine

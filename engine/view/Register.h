#pragma once

namespace engine {

// Registers the view components (Camera, MeshRenderer, DirectionalLight, BlobShadow, Fog).
void RegisterViewTypes();

}  // namespace engine

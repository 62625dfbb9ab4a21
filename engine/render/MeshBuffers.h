#pragma once

#include "engine/render/MeshData.h"
#include "engine/view/ModelLibrary.h"

#include <glm/glm.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// What every 3D pass draws per instance (attribute locations 2-6 of the scene shaders): an
// affine model matrix whose first column's w (always 0 otherwise) carries the outline width,
// and a colour.
struct MeshInstance {
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
};

// Every primitive mesh and the billboard quad in one shared vertex and index buffer, with one
// vertex array whose instance attributes read from a per-frame instance buffer.
class MeshBuffers {
public:
    // Mesh ids: detail level * kPrimitiveCount + primitive, then the quad (a unit square in
    // xz).
    static constexpr int kQuad = MeshGenerator::kDetailLevels * kPrimitiveCount;
    static constexpr int kMeshCount = kQuad + 1;

    MeshBuffers() = default;
    ~MeshBuffers();
    MeshBuffers(const MeshBuffers&) = delete;
    MeshBuffers& operator=(const MeshBuffers&) = delete;

    void Create();
    // Replaces the instance buffer's contents for this frame.
    void UploadInstances(const std::vector<MeshInstance>& instances);
    void Bind() const;
    // Draws `count` instances of mesh `mesh`, from instance `first` of the uploaded buffer;
    // returns the number of vertices drawn (indices times instances).
    size_t Draw(int mesh, size_t first, size_t count) const;

private:
    struct Range {
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };
    unsigned vao_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    unsigned instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;
    std::array<Range, kMeshCount> ranges_{};
};

}  // namespace engine

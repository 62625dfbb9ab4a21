#pragma once

#include "engine/view/ModelLibrary.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

// Vertices and triangles of one mesh; triangles wind counter-clockwise seen from outside
// (right-handed), with outward normals.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
};

// Builds the primitive meshes in code, sized as ModelLibrary::PrimitiveBounds says.
class MeshGenerator {
public:
    static MeshData Build(Primitive primitive);
    // Coarser meshes of the same shape and size, for parts small on screen: detail 0 is
    // Build's, 1 coarse, 2 coarser, 3 for specks a few pixels across.
    static MeshData Build(Primitive primitive, int detail);
    static constexpr int kDetailLevels = 4;
    static MeshData Box();
    static MeshData Sphere(int segments = 24, int rings = 16);
    static MeshData Capsule(int segments = 24, int ringsPerCap = 8);
    static MeshData Cylinder(int segments = 24);
    static MeshData Cone(int segments = 24);
    static MeshData Plane();
    static MeshData Torus(int segments = 32, int sides = 12);
    // A unit square in the xz plane facing up, for blob shadows and billboards.
    static MeshData Quad();
};

}  // namespace engine

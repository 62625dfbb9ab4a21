#include "engine/render/MeshData.h"
#include "engine/view/ModelLibrary.h"

#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>

#include <string>

namespace engine {
namespace {

// Every primitive fills the bounds the view layer culls with, has unit normals, and winds
// every triangle the same way (outward), which back-face culling and outlines rely on; none
// has a triangle without area.
TEST(MeshGeneratorTest, PrimitivesMatchTheirBoundsAndWindOutward) {
    for (int i = 0; i < MeshGenerator::kDetailLevels * kPrimitiveCount; ++i) {
        Primitive p = static_cast<Primitive>(i % kPrimitiveCount);
        int detail = i / kPrimitiveCount;
        SCOPED_TRACE(std::string(ModelLibrary::PrimitiveName(p)) + " detail " +
                     std::to_string(detail));
        MeshData mesh = MeshGenerator::Build(p, detail);
        ASSERT_FALSE(mesh.indices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);

        Bounds expected = ModelLibrary::PrimitiveBounds(p);
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const MeshVertex& v : mesh.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        }
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(lo[axis], expected.min[axis], 1e-3f) << "axis " << axis;
            EXPECT_NEAR(hi[axis], expected.max[axis], 1e-3f) << "axis " << axis;
        }

        int inward = 0;
        for (size_t t = 0; t < mesh.indices.size(); t += 3) {
            ASSERT_LT(mesh.indices[t + 2], mesh.vertices.size());
            const MeshVertex& a = mesh.vertices[mesh.indices[t]];
            const MeshVertex& b = mesh.vertices[mesh.indices[t + 1]];
            const MeshVertex& c = mesh.vertices[mesh.indices[t + 2]];
            glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
            // No triangle without area (a lathe's poles), each costs a set-up for nothing.
            EXPECT_GT(glm::length2(face), 1e-12f) << "triangle " << t / 3;
            if (glm::dot(face, a.normal + b.normal + c.normal) <= 0.0f) {
                ++inward;
            }
        }
        EXPECT_EQ(inward, 0);
    }
}

}  // namespace
}  // namespace engine

/*
 * Turns indexed vertices into a Bullet triangle mesh with a bounding-volume tree. SetMesh replaces
 * the data and bumps a revision that feeds the shape key, and BuildShape bakes the scale into
 * copies of the vertices.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Log.h"

#include <btBulletCollisionCommon.h>

namespace engine {
namespace {

// The mesh data must outlive the shape that points into it, so they travel together.
class OwnedMeshShape : public btBvhTriangleMeshShape {
public:
    // The base is initialised before mesh_, so the raw pointer is read before ownership moves.
    OwnedMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : btBvhTriangleMeshShape(mesh.get(), true, true), mesh_(std::move(mesh)) {}

private:
    std::unique_ptr<btTriangleMesh> mesh_;
};

}  // namespace

void MeshCollider::SetMesh(std::vector<glm::vec3> newVertices, std::vector<int> newTriangles) {
    vertices = std::move(newVertices);
    triangles = std::move(newTriangles);
    // Swapping one mesh for another with equal counts must still change the key. Editing the
    // arrays in place at the same sizes does not.
    revision_ += 1.0f;
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const glm::vec3& scale) const {
    auto mesh = std::make_unique<btTriangleMesh>();
    int count = static_cast<int>(vertices.size());
    int dropped = 0;
    // Adding to i avoids the unsigned wrap that size() - 2 would give on an empty list. Leftover
    // indices are ignored: 7 make two triangles.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            ++dropped;
            continue;
        }
        glm::vec3 pa = vertices[a] * scale, pb = vertices[b] * scale, pc = vertices[c] * scale;
        mesh->addTriangle(btVector3(pa.x, pa.y, pa.z), btVector3(pb.x, pb.y, pb.z),
                          btVector3(pc.x, pc.y, pc.z));
    }
    if (dropped > 0) {
        Log::Warning("{}: mesh collider skips {} triangles with bad indices", name(), dropped);
    }
    if (mesh->getNumTriangles() == 0) {
        // Bullet cannot build a tree over nothing; an empty mesh is a shape that is never hit.
        return std::make_unique<btEmptyShape>();
    }
    return std::make_unique<OwnedMeshShape>(std::move(mesh));
}

ShapeKey MeshCollider::shapeKey() const {
    return {static_cast<float>(vertices.size()),
            static_cast<float>(triangles.size()),
            revision_,
            0,
            0,
            0,
            0,
            0};
}

}  // namespace engine

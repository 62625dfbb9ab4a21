#pragma once

#include "engine/physics/Collider.h"

#include <vector>

namespace engine {

// A static triangle mesh given in content: vertices in local space and three indices per
// triangle. It never moves a body; it only blocks and is hit.
class MeshCollider : public Collider {
public:
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;

    // Replaces the mesh; the world rebuilds the shape at its next sync.
    void SetMesh(std::vector<glm::vec3> newVertices, std::vector<int> newTriangles);

    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;
    ShapeKey shapeKey() const override;
    bool convex() const override { return false; }

private:
    float revision_ = 0.0f;
};

}  // namespace engine

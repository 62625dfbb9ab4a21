#include "engine/render/MeshData.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

void AddQuad(MeshData& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    // a b c d counter-clockwise from outside.
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

uint32_t AddVertex(MeshData& m, glm::vec3 p, glm::vec3 n) {
    m.vertices.push_back({p, n});
    return static_cast<uint32_t>(m.vertices.size() - 1);
}

// A disc at height y facing up (+1) or down (-1).
void AddCap(MeshData& m, float y, float radius, float facing, int segments) {
    glm::vec3 n(0, facing, 0);
    uint32_t center = AddVertex(m, {0, y, 0}, n);
    uint32_t first = static_cast<uint32_t>(m.vertices.size());
    for (int i = 0; i <= segments; ++i) {
        float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
        AddVertex(m, {radius * std::cos(a), y, radius * std::sin(a)}, n);
    }
    for (int i = 0; i < segments; ++i) {
        uint32_t p = first + static_cast<uint32_t>(i);
        // Angle grows from +x towards +z, which is clockwise seen from above.
        if (facing > 0) {
            m.indices.insert(m.indices.end(), {center, p + 1, p});
        } else {
            m.indices.insert(m.indices.end(), {center, p, p + 1});
        }
    }
}

// Rows of vertices around the y axis (angle from +x towards +z), joined into quads. Each row
// gives a radius, a height and the normal's (radial, y) components.
struct Row {
    float radius;
    float y;
    float normalRadial;
    float normalY;
};

void AddLathe(MeshData& m, const std::vector<Row>& rows, int segments) {
    uint32_t first = static_cast<uint32_t>(m.vertices.size());
    for (const Row& row : rows) {
        for (int i = 0; i <= segments; ++i) {
            float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
            glm::vec3 radial(std::cos(a), 0, std::sin(a));
            glm::vec3 n = radial * row.normalRadial + glm::vec3(0, row.normalY, 0);
            float length = glm::length(n);
            AddVertex(m, radial * row.radius + glm::vec3(0, row.y, 0),
                      length > 0 ? n / length : glm::vec3(0, row.normalY >= 0 ? 1 : -1, 0));
        }
    }
    uint32_t stride = static_cast<uint32_t>(segments + 1);
    // Rows go from top to bottom: (top i+1, top i, bottom i, bottom i+1) winds outward. Next
    // to a pole (a row of radius 0) a quad is a single triangle: its other half has no area
    // and would still cost software GL a vertex fetch and a triangle set-up.
    for (size_t r = 0; r + 1 < rows.size(); ++r) {
        bool topPole = rows[r].radius <= 0.0f;
        bool bottomPole = rows[r + 1].radius <= 0.0f;
        for (int i = 0; i < segments; ++i) {
            uint32_t top = first + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(i);
            uint32_t bottom = top + stride;
            if (topPole) {
                m.indices.insert(m.indices.end(), {top, bottom + 1, bottom});
            } else if (bottomPole) {
                m.indices.insert(m.indices.end(), {top, top + 1, bottom + 1});
            } else {
                AddQuad(m, top, top + 1, bottom + 1, bottom);
            }
        }
    }
}

// A square in the xz plane, centred, facing up.
MeshData UpFacingSquare(float half) {
    MeshData m;
    glm::vec3 n(0, 1, 0);
    uint32_t a = AddVertex(m, {-half, 0, -half}, n);
    uint32_t b = AddVertex(m, {-half, 0, half}, n);
    uint32_t c = AddVertex(m, {half, 0, half}, n);
    uint32_t d = AddVertex(m, {half, 0, -half}, n);
    AddQuad(m, a, b, c, d);
    return m;
}

}  // namespace

MeshData MeshGenerator::Build(Primitive primitive) {
    switch (primitive) {
        case Primitive::Box:
            return Box();
        case Primitive::Sphere:
            return Sphere();
        case Primitive::Capsule:
            return Capsule();
        case Primitive::Cylinder:
            return Cylinder();
        case Primitive::Cone:
            return Cone();
        case Primitive::Plane:
            return Plane();
        case Primitive::Torus:
            return Torus();
    }
    return Box();
}

MeshData MeshGenerator::Build(Primitive primitive, int detail) {
    if (detail <= 0) {
        return Build(primitive);
    }
    // Segment counts stay multiples of four so that every level reaches the full bounds.
    int segments = detail == 1 ? 12 : detail == 2 ? 8 : 4;
    switch (primitive) {
        case Primitive::Sphere:
            return Sphere(segments, segments / 2);
        case Primitive::Capsule:
            return Capsule(segments, std::max(1, segments / 4));
        case Primitive::Cylinder:
            return Cylinder(segments);
        case Primitive::Cone:
            return Cone(segments);
        case Primitive::Torus:
            return Torus(segments, detail == 1 ? 8 : 4);
        default:
            return Build(primitive);
    }
}

MeshData MeshGenerator::Box() {
    MeshData m;
    const glm::vec3 normals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                  {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        // Two axes spanning the face, with u x v = n so the corners run counter-clockwise.
        glm::vec3 u = std::fabs(n.y) > 0.5f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        glm::vec3 v = glm::cross(n, u);
        u = glm::cross(v, n);
        glm::vec3 c = n * 0.5f;
        uint32_t a = AddVertex(m, c - u * 0.5f - v * 0.5f, n);
        uint32_t b = AddVertex(m, c + u * 0.5f - v * 0.5f, n);
        uint32_t d = AddVertex(m, c + u * 0.5f + v * 0.5f, n);
        uint32_t e = AddVertex(m, c - u * 0.5f + v * 0.5f, n);
        AddQuad(m, a, b, d, e);
    }
    return m;
}

MeshData MeshGenerator::Sphere(int segments, int rings) {
    std::vector<Row> rows;
    for (int r = 0; r <= rings; ++r) {
        float phi = std::numbers::pi_v<float> * static_cast<float>(r) / static_cast<float>(rings);
        float s = std::sin(phi);
        float c = std::cos(phi);
        rows.push_back({0.5f * s, 0.5f * c, s, c});
    }
    MeshData m;
    AddLathe(m, rows, segments);
    return m;
}

MeshData MeshGenerator::Capsule(int segments, int ringsPerCap) {
    std::vector<Row> rows;
    for (int r = 0; r <= ringsPerCap; ++r) {
        float phi = 0.5f * std::numbers::pi_v<float> * static_cast<float>(r) /
                    static_cast<float>(ringsPerCap);
        rows.push_back(
            {0.5f * std::sin(phi), 0.5f + 0.5f * std::cos(phi), std::sin(phi), std::cos(phi)});
    }
    for (int r = 0; r <= ringsPerCap; ++r) {
        float phi = 0.5f * std::numbers::pi_v<float> *
                    (1.0f + static_cast<float>(r) / static_cast<float>(ringsPerCap));
        rows.push_back(
            {0.5f * std::sin(phi), -0.5f + 0.5f * std::cos(phi), std::sin(phi), std::cos(phi)});
    }
    MeshData m;
    AddLathe(m, rows, segments);
    return m;
}

MeshData MeshGenerator::Cylinder(int segments) {
    MeshData m;
    AddLathe(m, {{0.5f, 1.0f, 1, 0}, {0.5f, -1.0f, 1, 0}}, segments);
    AddCap(m, 1.0f, 0.5f, 1.0f, segments);
    AddCap(m, -1.0f, 0.5f, -1.0f, segments);
    return m;
}

MeshData MeshGenerator::Cone(int segments) {
    MeshData m;
    // Side normals lean up by the slope: radius 0.5 over height 1.
    float slope = 0.5f;
    AddLathe(m, {{0.0f, 0.5f, 1, slope}, {0.5f, -0.5f, 1, slope}}, segments);
    AddCap(m, -0.5f, 0.5f, -1.0f, segments);
    return m;
}

MeshData MeshGenerator::Plane() {
    return UpFacingSquare(5.0f);
}

MeshData MeshGenerator::Quad() {
    return UpFacingSquare(0.5f);
}

MeshData MeshGenerator::Torus(int segments, int sides) {
    constexpr float kMajor = 0.375f;
    constexpr float kMinor = 0.125f;
    MeshData m;
    for (int i = 0; i <= segments; ++i) {
        float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
        glm::vec3 radial(std::cos(a), 0, std::sin(a));
        for (int j = 0; j <= sides; ++j) {
            float b = kTau * static_cast<float>(j) / static_cast<float>(sides);
            glm::vec3 n = radial * std::cos(b) + glm::vec3(0, std::sin(b), 0);
            AddVertex(m, radial * kMajor + n * kMinor, n);
        }
    }
    uint32_t stride = static_cast<uint32_t>(sides + 1);
    for (int i = 0; i < segments; ++i) {
        for (int j = 0; j < sides; ++j) {
            uint32_t p = static_cast<uint32_t>(i) * stride + static_cast<uint32_t>(j);
            uint32_t q = p + stride;
            AddQuad(m, p, p + 1, q + 1, q);
        }
    }
    return m;
}

}  // namespace engine

/*
 * Packs the meshes into one shared vertex and index buffer and draws them in instanced batches.
 * Create fills those buffers and the vertex array, and needs a current GL context. After that the
 * order is UploadInstances, Bind, then Draw for each batch. Draw changes attribute pointers in
 * whichever vertex array is bound, so Bind has to come first. Create only enables the instance
 * attributes; their pointers are set in Draw, because they depend on where the batch starts.
 */
#include "engine/render/MeshBuffers.h"

#include "engine/render/MeshData.h"

#include <epoxy/gl.h>

namespace engine {

MeshBuffers::~MeshBuffers() {
    // Create makes the four names together, so a nonzero vertex array stands for them all. An
    // object that was never created makes no GL call here.
    if (vao_) {
        glDeleteVertexArrays(1, &vao_);
        glDeleteBuffers(1, &vertexBuffer_);
        glDeleteBuffers(1, &indexBuffer_);
        glDeleteBuffers(1, &instanceBuffer_);
    }
}

void MeshBuffers::Create() {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    for (int i = 0; i < kMeshCount; ++i) {
        // The id splits into detail (quotient) and primitive (remainder): were kPrimitiveCount 7,
        // id 9 would be primitive 2 at detail 1.
        MeshData mesh = i < kQuad
                            ? MeshGenerator::Build(static_cast<Primitive>(i % kPrimitiveCount),
                                                   i / kPrimitiveCount)
                            : MeshGenerator::Quad();
        // Indices are made absolute: GLES 3.0 has no base-vertex draws.
        uint32_t base = static_cast<uint32_t>(vertices.size());
        // Taken before the append, so the old sizes are this mesh's start. After a first mesh of
        // 24 vertices and 36 indices, the next has base 24 and firstIndex 36, and its index 0 is
        // stored as 24.
        ranges_[i] = {static_cast<uint32_t>(indices.size()),
                      static_cast<uint32_t>(mesh.indices.size())};
        vertices.insert(vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
        for (uint32_t index : mesh.indices) {
            indices.push_back(base + index);
        }
    }
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glGenBuffers(1, &indexBuffer_);
    // The vertex array records this binding, so it must be bound here; Draw never binds the index
    // buffer itself.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4),
                 indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &instanceBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (GLuint location = 2; location <= 6; ++location) {
        glEnableVertexAttribArray(location);
        // Divisor 1 advances the attribute once per instance instead of once per vertex. Locations
        // 2 to 5 take the matrix columns, 6 the colour.
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
}

void MeshBuffers::UploadInstances(const std::vector<MeshInstance>& instances) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    size_t bytes = instances.size() * sizeof(MeshInstance);
    // Growing to twice the need avoids a new size each time the count creeps up: 100 instances
    // against a capacity of 60 reserve 200. Old contents need no copy, since the whole list is
    // written again below.
    if (instances.size() > instanceCapacity_) {
        instanceCapacity_ = instances.size() * 2;
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(MeshInstance)), nullptr,
                     GL_STREAM_DRAW);
    } else {
        // Orphan the old storage so the driver need not wait for last frame's draws.
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(MeshInstance)), nullptr,
                     GL_STREAM_DRAW);
    }
    if (bytes > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
    }
}

void MeshBuffers::Bind() const {
    glBindVertexArray(vao_);
}

size_t MeshBuffers::Draw(int mesh, size_t first, size_t count) const {
    if (count == 0) {
        return 0;
    }
    // The instance attributes start at this batch's first instance.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // The instanced draw call counts from instance 0, so the batch's start goes into the pointers
    // as a byte offset. With 80-byte instances, first = 3 gives 240, and matrix column 2 is read
    // from 272.
    const size_t base = first * sizeof(MeshInstance);
    const GLsizei stride = sizeof(MeshInstance);
    auto at = [base](size_t offset) { return reinterpret_cast<void*>(base + offset); };
    for (int c = 0; c < 4; ++c) {
        glVertexAttribPointer(
            static_cast<GLuint>(2 + c), 4, GL_FLOAT, GL_FALSE, stride,
            at(offsetof(MeshInstance, model) + sizeof(glm::vec4) * static_cast<size_t>(c)));
    }
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, color)));
    const Range& range = ranges_[static_cast<size_t>(mesh)];
    // The index offset is in bytes, four per index: firstIndex 36 becomes 144.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(range.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(static_cast<size_t>(range.firstIndex) * 4),
                            static_cast<GLsizei>(count));
    return static_cast<size_t>(range.indexCount) * count;
}

}  // namespace engine

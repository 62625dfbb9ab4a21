/*
 * Streams a frame's ribbon corners to GL and draws slices of them. Create must come first, once,
 * with a context current; each frame Upload replaces the data, and Bind selects the vertex layout
 * before the Draw calls.
 */
#include "engine/render/RibbonBuffer.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace engine {

RibbonBuffer::~RibbonBuffer() {
    if (vao_) {
        glDeleteVertexArrays(1, &vao_);
        glDeleteBuffers(1, &buffer_);
    }
}

void RibbonBuffer::Create() {
    using Vertex = TrailRenderer::StripVertex;
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &buffer_);
    // Bound before the pointers are set: each glVertexAttribPointer records in the vertex array
    // the buffer bound at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    auto at = [](size_t offset) { return reinterpret_cast<void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, edge)));
    glBindVertexArray(0);
}

void RibbonBuffer::Upload(const std::vector<TrailRenderer::StripVertex>& vertices) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    if (vertices.size() > capacity_) {
        // Counted in vertices and never shrunk: 100 corners make room for 200, and 201 later for
        // 402.
        capacity_ = vertices.size() * 2;
    }
    // Orphaned every frame so the driver need not wait for the last frame's draws.
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(capacity_ * sizeof(TrailRenderer::StripVertex)), nullptr,
                 GL_STREAM_DRAW);
    if (!vertices.empty()) {
        glBufferSubData(
            GL_ARRAY_BUFFER, 0,
            static_cast<GLsizeiptr>(vertices.size() * sizeof(TrailRenderer::StripVertex)),
            vertices.data());
    }
}

void RibbonBuffer::Bind() const {
    glBindVertexArray(vao_);
}

size_t RibbonBuffer::Draw(size_t first, size_t count) const {
    // Each strip is its own call, so no triangle joins two ribbons; n corners give n - 2
    // triangles.
    glDrawArrays(GL_TRIANGLE_STRIP, static_cast<GLint>(first), static_cast<GLsizei>(count));
    return count;
}

}  // namespace engine

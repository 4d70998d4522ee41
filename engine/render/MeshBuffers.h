#pragma once
// The GPU copy of a mesh: one vertex array with an interleaved vertex buffer and an index buffer.
// Attribute locations in every scene shader: 0 position, 1 normal, 2 uv, 3 colour (white when the
// mesh has no colours).

#include <epoxy/gl.h>

#include "engine/render/GlHandle.h"
#include "engine/render/Mesh.h"

namespace engine::render {

class MeshBuffers {
public:
    MeshBuffers();                  // empty: draws nothing until upload()
    void upload(const Mesh& mesh);  // replaces the GPU copy with the mesh's vertices and triangles
    void draw() const;              // its triangles with the program in use
    size_t indexCount() const { return static_cast<size_t>(indexCount_); }

private:
    GlVertexArray vertexArray_;
    GlBuffer vertices_;
    GlBuffer indices_;
    GLsizei indexCount_ = 0;
};

}  // namespace engine::render

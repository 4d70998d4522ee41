/*
 * Packs a mesh's separate arrays into one interleaved vertex buffer and draws it through an index
 * buffer. The constructor fixes the layout in the vertex array once; upload() only replaces the
 * contents of the same two buffers, so the layout stays valid, and draw() relies on the index
 * count upload() stored.
 */
#include "engine/render/MeshBuffers.h"

#include <cstddef>
#include <vector>

namespace engine::render {
namespace {

// Members are made of floats because attribute() declares its components as GL_FLOAT; a changed
// member needs its call in the constructor changed too.
struct Vertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    Vec4 color;
};

void attribute(GLuint vertexArray, GLuint location, GLint components, size_t offset) {
    glEnableVertexArrayAttrib(vertexArray, location);
    glVertexArrayAttribFormat(vertexArray, location, components, GL_FLOAT, GL_FALSE, static_cast<GLuint>(offset));
    glVertexArrayAttribBinding(vertexArray, location, 0);
}

}  // namespace

MeshBuffers::MeshBuffers()
    : vertexArray_(GlVertexArray::create()), vertices_(GlBuffer::create()), indices_(GlBuffer::create()) {
    const GLuint vao = vertexArray_.get();
    glVertexArrayVertexBuffer(vao, 0, vertices_.get(), 0, sizeof(Vertex));
    glVertexArrayElementBuffer(vao, indices_.get());
    attribute(vao, 0, 3, offsetof(Vertex, position));
    attribute(vao, 1, 3, offsetof(Vertex, normal));
    attribute(vao, 2, 2, offsetof(Vertex, uv));
    attribute(vao, 3, 4, offsetof(Vertex, color));
}

void MeshBuffers::upload(const Mesh& mesh) {
    // Arrays that are not empty are read at every vertex index, so the mesh must have passed
    // Mesh::problem() first.
    std::vector<Vertex> vertices(mesh.vertexCount());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Color c = mesh.colors().empty() ? Color::white() : mesh.colors()[i];
        vertices[i] = {mesh.positions()[i], mesh.normals().empty() ? Vec3(0.0f) : mesh.normals()[i],
                       mesh.uvs().empty() ? Vec2(0.0f) : mesh.uvs()[i], Vec4(c.r, c.g, c.b, c.a)};
    }
    // Re-specifying the whole store lets the driver hand out fresh memory instead of waiting on the old.
    glNamedBufferData(vertices_.get(), static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                      GL_STATIC_DRAW);
    glNamedBufferData(indices_.get(), static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(uint32_t)),
                      mesh.indices().data(), GL_STATIC_DRAW);
    indexCount_ = static_cast<GLsizei>(mesh.indices().size());
}

void MeshBuffers::draw() const {
    if (indexCount_ == 0) return;
    glBindVertexArray(vertexArray_.get());
    // The null pointer means byte offset zero in the index buffer attached to the vertex array.
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
}

}  // namespace engine::render

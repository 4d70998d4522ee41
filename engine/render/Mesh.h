#pragma once
// Triangle geometry in an object's local space: positions, normals, texture coordinates, vertex
// colours and indices. The CPU copy is the truth; the renderer uploads it on first draw and again
// after any change (version() counts the changes).
//
// Winding: a triangle is front-facing when its vertices run clockwise seen from the front, so in
// the left-handed world frame cross(b - a, c - a) points out of the front face.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/MathTypes.h"

namespace engine::render {

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    const std::vector<Vec3>& positions() const { return positions_; }
    const std::vector<Vec3>& normals() const { return normals_; }      // empty or one per position
    const std::vector<Vec2>& uvs() const { return uvs_; }              // empty or one per position
    const std::vector<Color>& colors() const { return colors_; }       // empty (white) or one per position
    const std::vector<uint32_t>& indices() const { return indices_; }  // three per triangle

    void setPositions(std::vector<Vec3> positions);  // also recomputes the bounds
    void setNormals(std::vector<Vec3> normals);
    void setUvs(std::vector<Vec2> uvs);
    void setColors(std::vector<Color> colors);
    void setIndices(std::vector<uint32_t> indices);
    void recalculateNormals();  // smooth normals from the triangles' areas
    void clear();               // no vertices, no triangles

    Bounds bounds() const { return bounds_; }  // the local box around the positions
    size_t vertexCount() const { return positions_.size(); }
    size_t triangleCount() const { return indices_.size() / 3; }
    uint64_t version() const { return version_; }  // changes with every set

    // What is wrong with the mesh ("an index past the last vertex", ...), or empty when it can be drawn.
    std::string problem() const;

private:
    void changed() { ++version_; }

    std::string name_;
    std::vector<Vec3> positions_;
    std::vector<Vec3> normals_;
    std::vector<Vec2> uvs_;
    std::vector<Color> colors_;
    std::vector<uint32_t> indices_;
    Bounds bounds_;
    uint64_t version_ = 0;
};

}  // namespace engine::render

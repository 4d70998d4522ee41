#pragma once
// A mesh collider: triangles in the object's local space, hit from either face.
//
// A triangle with a vertex index out of range, and indices after the last whole triangle, are
// ignored. That is said once on the log, naming the object: when setMesh() gives the mesh, or at
// the first ray test or bounds() of a mesh given through the fields (scene file, clone).

#include <vector>

#include "engine/Collider.h"

namespace engine {

class MeshCollider final : public Collider {
public:
    std::vector<Vec3> vertices;  // local space
    std::vector<int> indices;    // three per triangle, into vertices

    void setMesh(std::vector<Vec3> newVertices, std::vector<int> newIndices);  // replaces and checks the mesh
    Bounds bounds() const override;  // around the vertices of the usable triangles; empty at the position

protected:
    std::optional<SurfaceHit> intersect(const Ray& unitRay, float maxDistance) const override;

private:
    bool usable(size_t firstIndex) const;  // the triangle starting there has every index in range
    void check() const;                    // reports ignored triangles, once per mesh

    mutable bool checked_ = false;
};

}  // namespace engine

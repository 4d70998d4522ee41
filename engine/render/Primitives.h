#pragma once
// Built-in meshes, each centred on its object's origin (the plane on its surface):
//   Cube      1 x 1 x 1 m, 24 vertices so each face has its own normals and uvs
//   Plane     10 x 10 m in x and z, 10 x 10 cells, facing +y; u runs along +x, v along +z
//   Quad      1 x 1 m in x and y, facing -z (towards a camera at the origin looking along +z);
//             u runs along +x, v along +y, so a texture reads upright from the front
//   Sphere    1 m across, 24 segments around and 16 rings
//   Cylinder  2 m tall along y, 1 m across, with caps
//   Ring      a unit ring for the reticle shaders: pairs of vertices stepping around it, the inner
//             one first; each vertex's uv holds its angle in radians and 0 (inner) or 1 (outer)

#include <memory>
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine::render {

Mesh makeCube();
Mesh makePlane();
Mesh makeQuad();
Mesh makeSphere(int segments = 24, int rings = 16);
Mesh makeCylinder(int segments = 24);
Mesh makeRing(int segments = 40);

// A shared built-in mesh by name ("Cube", "Plane", "Quad", "Sphere", "Cylinder", "Ring"); null when unknown.
std::shared_ptr<const Mesh> primitive(std::string_view name);

}  // namespace engine::render

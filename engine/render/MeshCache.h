#pragma once
// The GPU copies of the meshes a renderer draws: uploaded on first draw and again when the mesh has
// changed, dropped once the mesh is gone. A mesh with a problem (Mesh::problem()) is not drawn.

#include <memory>
#include <unordered_map>

#include "engine/render/MeshBuffers.h"

namespace engine {
class Log;
}

namespace engine::render {

class MeshCache {
public:
    explicit MeshCache(Log& log) : log_(log) {}

    // Up to date with the mesh; null, with one log line per change of the mesh, when it cannot be drawn.
    MeshBuffers* buffers(const std::shared_ptr<const Mesh>& mesh);
    void sweep();  // frees the copies of meshes gone
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const Mesh> mesh;  // tells a new mesh at a freed mesh's address from the old one
        uint64_t version = 0;
        bool drawable = false;
        MeshBuffers buffers;
    };
    Log& log_;
    std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace engine::render

/*
 * Looks up a mesh's GPU copy by its address and refreshes it when the mesh at that address or its
 * version differs from what the entry recorded.
 */
#include "engine/render/MeshCache.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/render/RenderLogTexts.h"

namespace engine::render {

MeshBuffers* MeshCache::buffers(const std::shared_ptr<const Mesh>& mesh) {
    if (!mesh) return nullptr;
    auto [it, added] = entries_.try_emplace(mesh.get());
    Entry& entry = it->second;
    if (added || entry.mesh.lock() != mesh || entry.version != mesh->version()) {
        entry.mesh = mesh;
        // Recorded for a mesh with a problem too, so that it is checked and logged again only
        // after it changes.
        entry.version = mesh->version();
        const std::string problem = mesh->problem();
        entry.drawable = problem.empty();
        if (entry.drawable)
            entry.buffers.upload(*mesh);
        else
            log_.error(fmt::format(log_texts::kBadMesh, mesh->name(), problem));
    }
    return entry.drawable ? &entry.buffers : nullptr;
}

void MeshCache::sweep() {
    std::erase_if(entries_, [](const auto& item) { return item.second.mesh.expired(); });
}

}  // namespace engine::render

/*
 * Turns a list of points into a flat, camera-facing strip of triangles and manages the material it
 * is drawn with. worldPoints() brings the points into world space and ribbon() builds a new mesh
 * from them for one eye position, so nothing is cached between views. The material accessors go
 * through ensureMaterial(), which reads the designer fields once; later edits to those fields show
 * only after setSharedMaterial(nullptr) has cleared the built material.
 */
#include "engine/render/LineRenderer.h"

#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/paint/RenderError.h"
#include "engine/render/AssetCache.h"
#include "engine/render/GraphicsContext.h"

namespace engine::render {

void LineRenderer::setPositionCount(int count) {
    positions.resize(static_cast<size_t>(std::max(count, 0)), Vec3(0.0f));
}

void LineRenderer::setPosition(int index, const Vec3& point) {
    if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = point;
}

Vec3 LineRenderer::getPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions[static_cast<size_t>(index)] : Vec3(0.0f);
}

Material& LineRenderer::sharedMaterial() {
    ensureMaterial();
    return *shared_;
}

void LineRenderer::setSharedMaterial(std::shared_ptr<Material> material) {
    shared_ = std::move(material);
    own_.reset();
}

Material& LineRenderer::material() {
    ensureMaterial();
    // The copy is taken from the shared material as it is now; property changes made to the shared
    // one afterwards no longer reach this line.
    if (!own_) own_ = std::make_shared<Material>(*shared_);
    return *own_;
}

const Material& LineRenderer::drawnMaterial() {
    ensureMaterial();
    return own_ ? *own_ : *shared_;
}

void LineRenderer::ensureMaterial() {
    if (shared_) return;
    shared_ = std::make_shared<Material>(shader);
    shared_->setColor(color);
    shared_->setMainTextureOffset(mainTextureOffset);
    shared_->setMainTextureScale(mainTextureScale);
    if (mainTexture.empty() || !GraphicsContext::hasCurrent()) return;
    try {
        shared_->setMainTexture(sharedTexture(mainTexture.path));
    } catch (const RenderError& e) {
        log().error(e.what(), &object());
    }
}

std::vector<Vec3> LineRenderer::worldPoints() const {
    if (useWorldSpace) return positions;
    std::vector<Vec3> world;
    world.reserve(positions.size());
    for (const Vec3& p : positions) world.push_back(transform().transformPoint(p));
    return world;
}

Mesh LineRenderer::ribbon(const Vec3& eye) const {
    const std::vector<Vec3> points = worldPoints();
    Mesh mesh("Line");
    // One point has no direction and would make u below 0/0; with no points, `last` would wrap
    // round to a huge index.
    if (points.size() < 2) return mesh;
    std::vector<Vec3> vertices;
    std::vector<Vec2> uvs;
    std::vector<uint32_t> indices;
    const size_t last = points.size() - 1;
    for (size_t i = 0; i <= last; ++i) {
        // The direction at a point runs from its previous to its next neighbour, so bends are
        // averaged, and the ends use their single segment. With four points, i = 0 takes points[1]
        // - points[0] and i = 2 takes points[3] - points[1].
        const Vec3 along = points[std::min(i + 1, last)] - points[i == 0 ? 0 : i - 1];
        Vec3 side = glm::cross(along, eye - points[i]);
        // Seen end-on the ribbon has no side to turn to; any perpendicular keeps it whole.
        if (glm::length(side) < 1e-6f)
            side = glm::cross(along, std::abs(along.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0));
        // Still zero here means the neighbours coincide, and normalising would divide by zero, so
        // both vertices fall on the point itself.
        side = glm::length(side) < 1e-6f ? Vec3(0.0f) : glm::normalize(side) * (width * 0.5f);
        const float u = static_cast<float>(i) / static_cast<float>(last);
        vertices.insert(vertices.end(), {points[i] - side, points[i] + side});
        uvs.insert(uvs.end(), {Vec2(u, 0.0f), Vec2(u, 1.0f)});
    }
    // Point i owns vertices 2i and 2i + 1, so each segment is two triangles over two neighbouring
    // pairs: segment 1 gives 2, 3, 5 and 2, 5, 4.
    for (uint32_t i = 0; i < static_cast<uint32_t>(last); ++i)
        indices.insert(indices.end(), {2 * i, 2 * i + 1, 2 * i + 3, 2 * i, 2 * i + 3, 2 * i + 2});
    mesh.setPositions(std::move(vertices));
    mesh.setUvs(std::move(uvs));
    mesh.setIndices(std::move(indices));
    return mesh;
}

}  // namespace engine::render

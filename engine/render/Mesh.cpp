/*
 * Keeps a mesh's vertex data together with what is derived from it. Each setter takes over a whole
 * array and steps the version, which tells the holder of a GPU copy that it is stale. Setters do
 * not compare the arrays with each other, so they can be called in any order; problem() makes that
 * check once the mesh is complete.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include <fmt/format.h>

namespace engine::render {

void Mesh::setPositions(std::vector<Vec3> positions) {
    positions_ = std::move(positions);
    if (positions_.empty()) {
        bounds_ = {};
    } else {
        // Starting from the first point rather than zero keeps the origin out of the box: x values
        // 2 and 5 give 2 to 5, not 0 to 5.
        Vec3 lo = positions_.front();
        Vec3 hi = lo;
        for (const Vec3& p : positions_) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        bounds_ = Bounds::fromMinMax(lo, hi);
    }
    changed();
}

void Mesh::setNormals(std::vector<Vec3> normals) {
    normals_ = std::move(normals);
    changed();
}

void Mesh::setUvs(std::vector<Vec2> uvs) {
    uvs_ = std::move(uvs);
    changed();
}

void Mesh::setColors(std::vector<Color> colors) {
    colors_ = std::move(colors);
    changed();
}

void Mesh::setIndices(std::vector<uint32_t> indices) {
    indices_ = std::move(indices);
    changed();
}

void Mesh::recalculateNormals() {
    std::vector<Vec3> sums(positions_.size(), Vec3(0.0f));
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const uint32_t a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
        // A triangle naming a missing vertex adds nothing here; problem() reports it.
        if (std::max({a, b, c}) >= positions_.size()) continue;
        // Unnormalised, the cross product weighs each face by its area.
        const Vec3 face = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
        sums[a] += face;
        sums[b] += face;
        sums[c] += face;
    }
    for (Vec3& n : sums) {
        const float length = glm::length(n);
        // A vertex in no triangle, or only in zero-area ones, has a zero sum; dividing by its
        // length would give NaN, so it points up instead.
        n = length > 0.0f ? n / length : Vec3(0.0f, 1.0f, 0.0f);
    }
    setNormals(std::move(sums));
}

void Mesh::clear() {
    // Resets the bounds and steps the version, once for the whole clear.
    setPositions({});
    normals_.clear();
    uvs_.clear();
    colors_.clear();
    indices_.clear();
}

std::string Mesh::problem() const {
    const size_t n = positions_.size();
    auto badCount = [n](const char* what, size_t count) {
        return count != 0 && count != n ? fmt::format("{} {} for {} vertices", count, what, n) : std::string();
    };
    for (const std::string& p :
         {badCount("normals", normals_.size()), badCount("uvs", uvs_.size()), badCount("colours", colors_.size())})
        if (!p.empty()) return p;
    if (indices_.size() % 3 != 0) return fmt::format("{} indices, not a multiple of three", indices_.size());
    for (uint32_t index : indices_)
        if (index >= n) return fmt::format("index {} past the last of {} vertices", index, n);
    return {};
}

}  // namespace engine::render

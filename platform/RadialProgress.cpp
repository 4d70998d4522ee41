/*
 * Builds a flat ring mesh from two coloured arcs that meet at the filled fraction. Setters store a
 * clamped value and raise a flag, and the late frame step turns that flag into one rebuild of the
 * shared mesh. Set-up creates the mesh and fills it before handing it to the renderer, and later
 * rebuilds write into that same mesh.
 */
#include "platform/RadialProgress.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace platform {
namespace {

using engine::Color;
using engine::Vec3;

constexpr int kMinProgressSegments = 3;

class RingBuilder {
public:
    RingBuilder(float inner, float outer) : inner_(inner), outer_(outer) {}

    // The part of the ring between two fractions of a turn, clockwise from the top, in pieces.
    // Each arc has vertices of its own, so its colour ends sharply where the next arc begins.
    void arc(float from, float to, const Color& color, int pieces) {
        // Skips an empty arc, as the fill is at 0 percent and the track at 100 percent.
        if (!(to > from)) return;
        const auto first = static_cast<uint32_t>(positions_.size());
        for (int i = 0; i <= pieces; ++i) {
            const float turn = from + (to - from) * static_cast<float>(i) / static_cast<float>(pieces);
            const float angle = 2.0f * std::numbers::pi_v<float> * turn;
            const Vec3 direction(std::sin(angle), std::cos(angle), 0.0f);
            positions_.insert(positions_.end(), {inner_ * direction, outer_ * direction});
            colors_.insert(colors_.end(), {color, color});
        }
        // Vertices come in inner and outer pairs, so a piece spans four of them in two triangles.
        // With first at 0, piece 0 gives 0, 1, 2 and 1, 3, 2.
        for (uint32_t i = 0; i < static_cast<uint32_t>(pieces); ++i) {
            // Clockwise seen from -z, so the ring's front faces -z.
            const uint32_t in = first + 2 * i, out = in + 1;
            indices_.insert(indices_.end(), {in, out, in + 2, out, out + 2, in + 2});
        }
    }

    void into(engine::render::Mesh& mesh) {
        // Counted before the positions are moved out, since the normals need one entry per vertex.
        const size_t count = positions_.size();
        mesh.setPositions(std::move(positions_));
        mesh.setNormals(std::vector<Vec3>(count, Vec3(0, 0, -1)));
        mesh.setColors(std::move(colors_));
        mesh.setIndices(std::move(indices_));
    }

private:
    float inner_;
    float outer_;
    std::vector<Vec3> positions_;
    std::vector<Color> colors_;
    std::vector<uint32_t> indices_;
};

// NaN is replaced first because clamp would let it through, and increment would then carry it on
// in the stored value.
float clampPercent(float percent) { return std::clamp(std::isnan(percent) ? 0.0f : percent, 0.0f, 100.0f); }

}  // namespace

void RadialProgress::setFillPercentage(float percent) {
    value_ = clampPercent(percent);
    changed_ = true;
}

void RadialProgress::increment(float amount) { setFillPercentage(value_ + amount); }

void RadialProgress::setUp() {
    ring_ = std::make_shared<engine::render::Mesh>("RadialProgress");
    auto* renderer = getComponent<engine::render::MeshRenderer>();
    if (!renderer) {
        renderer = &object().addComponent<engine::render::MeshRenderer>();
        // Set just on a renderer added here; one already on the object keeps its own shader.
        renderer->shader = "unlit_color";
    }
    rebuild();
    renderer->setMesh(ring_);
}

void RadialProgress::lateFrame() {
    if (changed_) rebuild();
}

void RadialProgress::rebuild() {
    const float filled = value_ / 100.0f;
    const auto whole = static_cast<float>(std::max(segments, kMinProgressSegments));
    // Rounds up so that even a sliver gets a piece: with 64 segments, 30 percent filled gives 20
    // pieces (from 19.2) and the track 45 (from 44.8).
    const auto pieces = [whole](float turns) { return std::max(1, static_cast<int>(std::ceil(turns * whole))); };
    RingBuilder ring(innerRadius, outerRadius);
    ring.arc(0.0f, filled, fillColor, pieces(filled));
    ring.arc(filled, 1.0f, trackColor, pieces(1.0f - filled));
    ring.into(*ring_);
    changed_ = false;
}

}  // namespace platform

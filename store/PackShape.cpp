/*
 * Turns a pack kind and a box size into one mesh, with the pack picture on the front and the plain
 * margin colour elsewhere. Boxes and trays come from the engine's cube, a bag is that box with its
 * top vertices moved, and the round kinds are stacked from scaled copies of one cylinder. The
 * picture is placed through texture coordinates alone: a front vertex gets a place in the picture,
 * any other vertex gets the one margin point.
 */
#include "store/PackShape.h"

#include <array>
#include <utility>
#include <vector>

#include <glm/common.hpp>

#include "engine/render/Primitives.h"

namespace store {
namespace {

using engine::Vec2;
using engine::Vec3;
using engine::render::Mesh;

// The planogram reader's message for the kind column spells out these six names by hand, so a new
// kind touches that message and packShape too.
constexpr std::array<std::pair<std::string_view, PackKind>, 6> kKinds{{{"box", PackKind::Box},
                                                                       {"tray", PackKind::Tray},
                                                                       {"can", PackKind::Can},
                                                                       {"jar", PackKind::Jar},
                                                                       {"bottle", PackKind::Bottle},
                                                                       {"bag", PackKind::Bag}}};

// A part of a shape: its share of the box's width and depth, the heights it spans as shares of the box's, and
// whether its front shows the picture (stretched over the part) or the plain colour.
struct Part {
    float across;
    float bottom;
    float top;
    bool pictured = true;
};

class Shape {
public:
    Shape(const Vec3& center, const Vec3& size, Vec2 marginUv) : center_(center), size_(size), margin_(marginUv) {}

    // `unit` (a primitive about the origin, 1 across and `height` tall) fitted to the part.
    void add(const Mesh& unit, float height, const Part& part) {
        // Taken before the part's vertices are added: the unit's indices count from 0, so a second
        // part's must be shifted past the vertices already there.
        const auto first = static_cast<uint32_t>(positions_.size());
        for (const uint32_t i : unit.indices()) indices_.push_back(first + i);
        for (size_t i = 0; i < unit.vertexCount(); ++i) {
            const Vec3 p = unit.positions()[i];
            // p.y / height + 0.5 runs from 0 at the unit's foot to 1 at its top. For a jar's body
            // (0 to 0.88) the top vertex, p.y = 1 of height 2, gives up = 0.88 and so lies 0.38 of
            // the box's height above the center.
            const float up = part.bottom + (p.y / height + 0.5f) * (part.top - part.bottom);
            const Vec3 at(p.x * part.across * size_.x, (up - 0.5f) * size_.y, p.z * part.across * size_.z);
            positions_.push_back(center_ + at);
            const Vec3 n = unit.normals()[i];
            normals_.push_back(n);
            // The limit on n.z takes the side that faces -z; the one on n.y leaves out the caps.
            const bool front = part.pictured && n.z < -0.2f && std::abs(n.y) < 0.5f;
            uvs_.push_back(front ? Vec2(p.x + 0.5f, p.y / height + 0.5f) : margin_);
        }
    }
    // Callable only on an expiring Shape, since it moves the vectors out.
    Mesh mesh() && {
        Mesh shape("Pack");
        shape.setPositions(std::move(positions_));
        shape.setNormals(std::move(normals_));
        shape.setUvs(std::move(uvs_));
        shape.setIndices(std::move(indices_));
        return shape;
    }

private:
    Vec3 center_;
    Vec3 size_;
    Vec2 margin_;
    std::vector<Vec3> positions_;
    std::vector<Vec3> normals_;
    std::vector<Vec2> uvs_;
    std::vector<uint32_t> indices_;
};

// The box with its top edge pinched to a third of the depth.
Mesh pinchedBox(const Vec3& center, const Vec3& size, Vec2 marginUv) {
    Mesh box = packBox(center, size, marginUv);
    std::vector<Vec3> positions = box.positions();
    // With a depth of 0.12 a top front vertex goes from 0.06 to 0.02 before the center; the bottom
    // edge stays.
    for (Vec3& p : positions)
        if (p.y > center.y) p.z = center.z + (p.z - center.z) / 3.0f;
    box.setPositions(std::move(positions));
    return box;
}

}  // namespace

Mesh packBox(const engine::Vec3& center, const engine::Vec3& size, engine::Vec2 marginUv) {
    const Mesh cube = engine::render::makeCube();
    std::vector<engine::Vec3> positions;
    std::vector<engine::Vec2> uvs;
    for (size_t i = 0; i < cube.vertexCount(); ++i) {
        // The absolute size keeps a negative extent from mirroring the box, which would turn its
        // triangles inside out.
        positions.push_back(center + cube.positions()[i] * glm::abs(size));
        uvs.push_back(cube.normals()[i].z < -0.5f ? cube.uvs()[i] : marginUv);
    }
    Mesh box("Pack");
    box.setPositions(std::move(positions));
    box.setNormals(cube.normals());
    box.setUvs(std::move(uvs));
    box.setIndices(cube.indices());
    return box;
}

std::optional<PackKind> packKindNamed(std::string_view name) {
    for (const auto& [kindName, kind] : kKinds)
        if (kindName == name) return kind;
    return std::nullopt;
}

Mesh packShape(PackKind kind, const Vec3& center, const Vec3& size, Vec2 marginUv) {
    if (kind == PackKind::Box || kind == PackKind::Tray) return packBox(center, size, marginUv);
    if (kind == PackKind::Bag) return pinchedBox(center, size, marginUv);
    Shape shape(center, glm::abs(size), marginUv);
    const Mesh cylinder = engine::render::makeCylinder();
    switch (kind) {
        // Returned above; listed so that the switch names each kind.
        case PackKind::Box:
        case PackKind::Tray:
        case PackKind::Bag: break;
        case PackKind::Can: shape.add(cylinder, 2.0f, {1.0f, 0.0f, 1.0f}); break;
        case PackKind::Jar:
            shape.add(cylinder, 2.0f, {1.0f, 0.0f, 0.88f});
            shape.add(cylinder, 2.0f, {0.92f, 0.88f, 1.0f, false});
            break;
        case PackKind::Bottle:
            // Each part starts at the height where the one below ends: a bottle 0.3 tall has its
            // body up to 0.198, its shoulder up to 0.24 and its neck up to 0.3.
            shape.add(cylinder, 2.0f, {1.0f, 0.0f, 0.66f});
            shape.add(cylinder, 2.0f, {0.7f, 0.66f, 0.8f, false});
            shape.add(cylinder, 2.0f, {0.34f, 0.8f, 1.0f, false});
            break;
    }
    return std::move(shape).mesh();
}

}  // namespace store

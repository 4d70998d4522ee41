/*
 * Generates the vertex and index data of the built-in shapes and shares finished meshes by name.
 * The cube, plane, quad, sphere and cylinder go through a Builder, which gathers vertices, turns
 * each triangle to agree with its normals and finally gives its arrays to a Mesh. The ring fills
 * its own arrays, so its winding is fixed by the order of its indices. primitive() makes a named
 * mesh on its first request and returns that same mesh from then on.
 */
#include "engine/render/Primitives.h"

#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <numbers>
#include <string>

namespace engine::render {
namespace {

// Vertices and triangles gathered before they go into a Mesh in one piece.
struct Builder {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<uint32_t> indices;

    // The three arrays grow together, so the returned index names the same vertex in each of them.
    uint32_t vertex(const Vec3& p, const Vec3& n, const Vec2& uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<uint32_t>(positions.size() - 1);
    }

    // Keeps the clockwise-from-the-front winding whatever order the caller names the corners in.
    void triangle(uint32_t a, uint32_t b, uint32_t c) {
        // The length is twice the triangle's area, so slivers with no usable direction are left
        // out. In this left-handed frame the product points to the side from which a, b, c run
        // clockwise; if that is against the summed normals, swapping two corners turns the
        // triangle round.
        const Vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        if (glm::length(face) < 1e-9f) return;
        if (glm::dot(face, normals[a] + normals[b] + normals[c]) < 0.0f) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }

    // A grid of cells over a flat patch: corner + i/cells.x * u + j/cells.y * v, uv from (0,0) to (1,1).
    void patch(const Vec3& corner, const Vec3& u, const Vec3& v, const Vec3& normal, glm::ivec2 cells) {
        // Indices start after what is already gathered, so several patches can share one builder,
        // as the cube's six faces do.
        const auto first = static_cast<uint32_t>(positions.size());
        // One more vertex than cells each way: 10 x 10 cells take 11 x 11 = 121 vertices.
        for (int j = 0; j <= cells.y; ++j)
            for (int i = 0; i <= cells.x; ++i) {
                const Vec2 t(static_cast<float>(i) / static_cast<float>(cells.x),
                             static_cast<float>(j) / static_cast<float>(cells.y));
                vertex(corner + t.x * u + t.y * v, normal, t);
            }
        const auto row = static_cast<uint32_t>(cells.x + 1);
        for (int j = 0; j < cells.y; ++j)
            for (int i = 0; i < cells.x; ++i) {
                // The cell's corner at the lowest u and v; a + 1 is the next along u, a + row the
                // next along v. With 10 cells across, row is 11 and cell i = 2, j = 3 starts at
                // first + 35.
                const uint32_t a = first + static_cast<uint32_t>(j) * row + static_cast<uint32_t>(i);
                triangle(a, a + row, a + row + 1);
                triangle(a, a + row + 1, a + 1);
            }
    }

    // Moves the arrays out, so a builder is good for one mesh.
    Mesh build(std::string name) {
        Mesh mesh(std::move(name));
        mesh.setPositions(std::move(positions));
        mesh.setNormals(std::move(normals));
        mesh.setUvs(std::move(uvs));
        mesh.setIndices(std::move(indices));
        return mesh;
    }
};

constexpr float kPi = std::numbers::pi_v<float>;

}  // namespace

Mesh makeCube() {
    Builder b;
    // Each face: its normal and the directions of u and v seen from the front.
    const std::array<std::array<Vec3, 3>, 6> faces{{
        {Vec3(0, 0, -1), Vec3(1, 0, 0), Vec3(0, 1, 0)},
        {Vec3(0, 0, 1), Vec3(-1, 0, 0), Vec3(0, 1, 0)},
        {Vec3(1, 0, 0), Vec3(0, 0, 1), Vec3(0, 1, 0)},
        {Vec3(-1, 0, 0), Vec3(0, 0, -1), Vec3(0, 1, 0)},
        {Vec3(0, 1, 0), Vec3(1, 0, 0), Vec3(0, 0, 1)},
        {Vec3(0, -1, 0), Vec3(1, 0, 0), Vec3(0, 0, -1)},
    }};
    // Half of n - u - v is the face's corner at uv (0,0): the first face starts at (-0.5, -0.5,
    // -0.5).
    for (const auto& [n, u, v] : faces) b.patch(0.5f * (n - u - v), u, v, n, {1, 1});
    return b.build("Cube");
}

Mesh makePlane() {
    Builder b;
    b.patch(Vec3(-5, 0, -5), Vec3(10, 0, 0), Vec3(0, 0, 10), Vec3(0, 1, 0), {10, 10});
    return b.build("Plane");
}

Mesh makeQuad() {
    Builder b;
    b.patch(Vec3(-0.5f, -0.5f, 0), Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, -1), {1, 1});
    return b.build("Quad");
}

// Rings climb from the bottom pole, where v is 0, to the top. Each ring repeats its first position
// at the end so that u can reach 1 at the seam, giving 25 x 17 = 425 vertices by default. Both
// counts are divisors and must be above zero.
Mesh makeSphere(int segments, int rings) {
    Builder b;
    for (int r = 0; r <= rings; ++r) {
        const float polar = kPi * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s <= segments; ++s) {
            const float azimuth = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            // u grows to the right seen from outside: from +z towards -x.
            const Vec3 n(-std::sin(polar) * std::sin(azimuth), -std::cos(polar), std::sin(polar) * std::cos(azimuth));
            // n has unit length, so it serves as the normal as it is and, halved, as a point on a
            // sphere 1 m across.
            b.vertex(0.5f * n, n,
                     Vec2(static_cast<float>(s) / static_cast<float>(segments),
                          static_cast<float>(r) / static_cast<float>(rings)));
        }
    }
    const auto row = static_cast<uint32_t>(segments + 1);
    for (uint32_t r = 0; r < static_cast<uint32_t>(rings); ++r)
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            const uint32_t a = r * row + s;
            b.triangle(a, a + row, a + row + 1);  // the degenerate halves at the poles are dropped
            b.triangle(a, a + row + 1, a + 1);
        }
    return b.build("Sphere");
}

Mesh makeCylinder(int segments) {
    Builder b;
    const auto around = [segments](int s) {
        const float azimuth = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        return Vec3(-std::sin(azimuth), 0.0f, std::cos(azimuth));
    };
    // Vertices go in pairs, bottom then top, so pair s starts at index 2 * s; the last pair
    // repeats the first position with u = 1.
    for (int s = 0; s <= segments; ++s) {
        const Vec3 n = around(s);
        const float u = static_cast<float>(s) / static_cast<float>(segments);
        b.vertex(0.5f * n + Vec3(0, -1, 0), n, Vec2(u, 0));
        b.vertex(0.5f * n + Vec3(0, 1, 0), n, Vec2(u, 1));
    }
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
        const uint32_t a = 2 * s;
        b.triangle(a, a + 1, a + 3);
        b.triangle(a, a + 3, a + 2);
    }
    // The caps need rim vertices of their own, because their normals point along y while those of
    // the side point outwards.
    for (const float y : {-1.0f, 1.0f}) {
        const Vec3 n(0, y, 0);
        const uint32_t centre = b.vertex(Vec3(0, y, 0), n, Vec2(0.5f));
        const auto first = static_cast<uint32_t>(b.positions.size());
        for (int s = 0; s <= segments; ++s) {
            const Vec3 rim = around(s);
            // The factor y mirrors v on the bottom cap, so v grows towards +z on top and towards
            // -z below, as on the cube's faces.
            b.vertex(0.5f * rim + n, n, Vec2(0.5f) + 0.5f * Vec2(rim.x, y * rim.z));
        }
        // The same corner order serves both caps: it already faces down, and triangle() swaps it
        // for the top.
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) b.triangle(centre, first + s, first + s + 1);
    }
    return b.build("Cylinder");
}

Mesh makeRing(int segments) {
    std::vector<Vec3> positions;
    std::vector<Vec2> uvs;
    std::vector<uint32_t> indices;
    // The closing pair lies on the first but carries the angle 2 pi, so the last segment does not
    // interpolate its angle back to 0.
    for (int s = 0; s <= segments; ++s) {
        const float angle = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        const Vec3 direction(std::cos(angle), std::sin(angle), 0.0f);
        positions.insert(positions.end(), {0.5f * direction, direction});
        uvs.insert(uvs.end(), {Vec2(angle, 0.0f), Vec2(angle, 1.0f)});
    }
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
        // Angles grow counter-clockwise seen from -z, so these run clockwise from the front.
        const uint32_t inner = 2 * s, outer = 2 * s + 1;
        indices.insert(indices.end(), {inner, inner + 2, outer, outer, inner + 2, outer + 2});
    }
    Mesh mesh("Ring");
    mesh.setPositions(std::move(positions));
    // The count comes from the mesh, since the local positions have been moved away by now.
    mesh.setNormals(std::vector<Vec3>(mesh.vertexCount(), Vec3(0, 0, -1)));
    mesh.setUvs(std::move(uvs));
    mesh.setIndices(std::move(indices));
    return mesh;
}

std::shared_ptr<const Mesh> primitive(std::string_view name) {
    static std::mutex guard;
    static std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> cache;
    // Held while a mesh is made too, so two threads asking for the same new name cannot both build
    // it.
    const std::lock_guard lock(guard);
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    // A function pointer does not carry default arguments, hence the lambdas around the makers
    // that have them.
    static const std::map<std::string_view, Mesh (*)()> makers{
        {"Cube", makeCube},
        {"Plane", makePlane},
        {"Quad", makeQuad},
        {"Sphere", [] { return makeSphere(); }},
        {"Cylinder", [] { return makeCylinder(); }},
        {"Ring", [] { return makeRing(); }},
    };
    auto maker = makers.find(name);
    if (maker == makers.end()) return nullptr;
    return cache.emplace(std::string(name), std::make_shared<const Mesh>(maker->second())).first->second;
}

}  // namespace engine::render

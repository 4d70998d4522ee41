/*
 * Groups the shelf sections under "Shelves" into flat runs and measures each run as one rectangle.
 * gondolaFaces has runsOf sort the sections into runs by facing and plane, then names each run
 * with placeName and measures it with faceOf. The naming comes first because faceOf reorders the
 * run's sections, while placeName takes the first labelled pack in scene order. Nothing is kept
 * between calls, so a face describes the shelves as they stood at the call.
 */
#include "store/GondolaFace.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include <fmt/format.h>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "store/PlanogramLayout.h"
#include "store/ProductPack.h"

namespace store {

namespace {

constexpr float kSamePlane = 0.05f;    // metres: the fronts of one side's sections lie in one plane
constexpr float kSameFacing = 0.999f;  // and face one way: the cosine between their forwards

// Borrows its object from the scene, so it is good only while the faces are being worked out.
struct FaceSection {
    const engine::SceneObject* object;
    engine::Vec3 left;  // the bottom-left corner of its front as one faces it
    float width;
    float height;
};

// The axes and plane are those of the first section met; later sections are compared with that
// one, so small offsets do not add up along a run.
struct Run {
    engine::Vec3 right, up, forward;
    float plane;
    std::vector<FaceSection> sections;
};

// "aisle-1-left" from the first pack of the run that carries its planogram place; empty when none does.
std::string placeName(const Run& run) {
    for (const FaceSection& section : run.sections)
        for (const ProductPack* pack : section.object->getComponentsInChildren<ProductPack>())
            if (pack->aisle > 0 && !pack->side.empty()) return fmt::format("aisle-{}-{}", pack->aisle, pack->side);
    return {};
}

GondolaFace faceOf(Run& run, const std::string& name) {
    // A copy, not a reference: the sort below moves the sections, and along() must keep measuring
    // from the same point meanwhile.
    const engine::Vec3 start = run.sections.front().left;
    const auto along = [&](const FaceSection& s) { return glm::dot(s.left - start, run.right); };
    std::stable_sort(run.sections.begin(), run.sections.end(),
                     [&](const FaceSection& a, const FaceSection& b) { return along(a) < along(b); });
    GondolaFace face{.name = name, .sections = {}, .origin = {}, .right = run.right, .up = run.up};
    float low = std::numeric_limits<float>::max(), end = -low;
    for (const FaceSection& s : run.sections) {
        face.sections.push_back(s.object->path());
        low = std::min(low, glm::dot(s.left - start, run.up));
        // The farthest right end, which need not be the last section's: sections starting at 0 and
        // 1 with widths 3 and 1 end at 3, not 2.
        end = std::max(end, along(s) + s.width);
        face.height = std::max(face.height, s.height);
    }
    // The leftmost section may lie left of start, giving a negative offset: with offsets 0, -1 and
    // 1 and widths of 1, the origin moves one metre left and the width is 2 - (-1) = 3.
    face.origin = start + along(run.sections.front()) * run.right + low * run.up;
    face.width = end - along(run.sections.front());
    return face;
}

std::vector<Run> runsOf(const engine::Scene& scene, const engine::SceneObject& shelves) {
    std::vector<Run> runs;
    for (const engine::Transform* child : shelves.transform().children()) {
        const engine::SceneObject* section = &child->object();
        const engine::SceneObject* back = scene.find(section->path() + "/Shelf/Back");
        // A child without this back panel is not a shelf section and joins no face.
        if (!back) continue;
        const engine::Transform& at = section->transform();
        // The back's own scale is read as the section's width and height; a scale on its parents
        // is not counted in.
        const engine::Vec3 size = back->transform().localScale();
        const engine::Quat turn = at.rotation();
        const engine::Vec3 right = glm::normalize(turn * engine::Vec3(1.0f, 0.0f, 0.0f));
        const engine::Vec3 forward = at.forward();
        // Signed distance of the section's plane from the world origin along its forward. Centres
        // serve as well as fronts here, since the same half depth separates the two in each
        // section.
        const float plane = glm::dot(forward, at.position());
        const auto same = [&](const Run& r) {
            // Back-to-back sections have opposite forwards, a cosine of -1, and so fall into
            // different runs however close they stand. The facing limit allows a turn of about 2.5
            // degrees.
            return glm::dot(r.forward, forward) > kSameFacing && std::abs(r.plane - plane) < kSamePlane;
        };
        auto run = std::find_if(runs.begin(), runs.end(), same);
        if (run == runs.end())
            run = runs.insert(runs.end(),
                              {right, glm::normalize(turn * engine::Vec3(0.0f, 1.0f, 0.0f)), forward, plane, {}});
        // The front lies on the local -z side, so someone facing it looks along the section's
        // forward with local +x to the right; the left corner is therefore at -x.
        const engine::Vec3 left = at.position() + turn * engine::Vec3(-size.x / 2, 0.0f, -kShelfDepth / 2);
        run->sections.push_back({section, left, size.x, size.y});
    }
    return runs;
}

}  // namespace

std::vector<GondolaFace> gondolaFaces(const engine::Scene& scene) {
    std::vector<GondolaFace> faces;
    const engine::SceneObject* shelves = scene.find("Shelves");
    if (!shelves) return faces;
    std::set<std::string> taken;
    int unnamed = 0;
    for (Run& run : runsOf(scene, *shelves)) {
        std::string base = placeName(run);
        if (base.empty()) base = "face" + std::to_string(++unnamed);
        std::string name = base;
        // insert fails on a name already given, so the suffixed names are checked too: a third
        // "aisle-1-left" finds the plain name and "-2" taken and becomes "aisle-1-left-3".
        for (int n = 2; !taken.insert(name).second; ++n) name = base + "-" + std::to_string(n);
        faces.push_back(faceOf(run, name));
    }
    return faces;
}

}  // namespace store

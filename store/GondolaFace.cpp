#include "store/GondolaFace.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "store/PlanogramLayout.h"

namespace store {

std::vector<GondolaFace> gondolaFaces(const engine::Scene& scene) {
    std::vector<GondolaFace> faces;
    const engine::SceneObject* shelves = scene.find("Shelves");
    if (!shelves) return faces;
    for (const engine::Transform* child : shelves->transform().children()) {
        const engine::SceneObject* section = &child->object();
        const engine::SceneObject* back = scene.find(section->path() + "/Shelf/Back");
        if (!back) continue;
        const engine::Transform& at = section->transform();
        const engine::Vec3 size = back->transform().localScale();
        const engine::Quat turn = at.rotation();
        GondolaFace face{.name = section->name(), .path = section->path()};
        face.right = glm::normalize(turn * engine::Vec3(1.0f, 0.0f, 0.0f));
        face.up = glm::normalize(turn * engine::Vec3(0.0f, 1.0f, 0.0f));
        face.width = size.x;
        face.height = size.y;
        face.origin = at.position() + turn * engine::Vec3(-size.x / 2, 0.0f, -kShelfDepth / 2);
        faces.push_back(std::move(face));
    }
    return faces;
}

}  // namespace store

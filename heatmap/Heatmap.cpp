#include "heatmap/Heatmap.h"

#include <exception>
#include <filesystem>

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "heatmap/HeatmapImage.h"
#include "heatmap/HeatmapLogTexts.h"
#include "platform/MaterialFile.h"
#include "platform/ScreenCapture.h"

namespace heatmap {

namespace {

using engine::render::Camera;
using engine::render::MeshRenderer;

constexpr int kScreenshotScale = 4;
constexpr const char* kPlaneName = "ProjectionPlane";

Camera* cameraInUse(engine::World& world, Camera* cam) { return cam ? cam : Camera::main(world.scene()); }

// The world point shown at a screen pixel, `depth` in front of the camera.
engine::Vec3 screenToWorld(const Camera& camera, engine::Vec2 pixel, float depth) {
    const engine::Ray ray = camera.screenPointToRay(pixel);
    const engine::Vec3 forward = camera.transform().forward();
    // Depth counts along the camera's forward axis but the ray runs at a slant, so dividing by the
    // cosine between them turns one into the other. The near distance comes off because the ray is
    // taken to start on the near plane. Near 0.3, depth 0.6 and a ray 60 degrees off the axis give
    // 0.3 / 0.5 = 0.6 along the ray.
    return ray.at((depth - camera.nearClipPlane) / glm::dot(ray.direction, forward));
}

// A quad that covers the camera's view. At depth 0 every corner of a perspective view falls on the
// camera itself, so the quad stands just beyond the near plane instead.
std::shared_ptr<engine::render::Mesh> viewQuad(const Camera& camera) {
    const float w = static_cast<float>(camera.pixelWidth());
    const float h = static_cast<float>(camera.pixelHeight());
    const float depth = camera.nearClipPlane * 2.0f;
    auto mesh = std::make_shared<engine::render::Mesh>(kPlaneName);
    mesh->setPositions({screenToWorld(camera, {0, 0}, depth), screenToWorld(camera, {w, 0}, depth),
                        screenToWorld(camera, {0, h}, depth), screenToWorld(camera, {w, h}, depth)});
    // The uvs follow the order of the corners above, so a picture of the camera's pixel size shows
    // its pixel (x, y) over screen pixel (x, y).
    mesh->setUvs({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    // The triangles share the diagonal between corners 1 and 2 and wind the same way, so the whole
    // quad faces one side.
    mesh->setIndices({2, 1, 0, 2, 3, 1});
    mesh->recalculateNormals();
    return mesh;
}

// The mesh holds world positions taken from the camera's pose at this moment, so the plane does
// not follow a camera that moves later.
engine::SceneObject& createPlane(engine::World& world, const Camera& camera) {
    engine::SceneObject& plane = world.scene().createObject(kPlaneName);
    plane.addComponent<MeshRenderer>().setMesh(viewQuad(camera));
    return plane;
}

// The shown image is the plane's to release: dropping it from the material frees the texture unless
// a caller still holds it.
void releaseShownImage(engine::SceneObject& plane) {
    if (auto* renderer = plane.getComponent<MeshRenderer>()) renderer->sharedMaterial().setMainTexture(nullptr);
}

std::shared_ptr<engine::render::Material> unlitMaterial(engine::World& world) {
    // A world's resources know no loaders until a module registers one; registering the platform's
    // material loader again replaces it with itself.
    platform::registerMaterialLoader(world.resources());
    try {
        auto material = world.resources().load<engine::render::Material>("UnlitMaterial");
        if (!material) world.log().error(log_texts::kNoUnlitMaterial);
        return material;
    } catch (const std::exception& e) {
        world.log().error(e.what());
        return nullptr;
    }
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text. Since "1.png" itself contains ".png", starting
    // again at the same place would never end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

bool fileExists(const std::string& path) {
    // The error_code overload does not throw on a file system error; a path that cannot be
    // examined counts as free.
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

struct Extent {
    bool any = false;
    engine::Vec3 lo{0.0f};
    engine::Vec3 hi{0.0f};
};

void collectVertices(engine::SceneObject& object, Extent& extent) {
    // An inactive object's children are inactive in the hierarchy too, so the whole branch can be
    // left here.
    if (!object.activeInHierarchy()) return;
    for (MeshRenderer* renderer : object.getComponents<MeshRenderer>())
        for (const engine::render::RenderPart& part : renderer->parts()) {
            if (!part.mesh) continue;
            const engine::Mat4 toWorld = object.transform().localToWorldMatrix() * part.transform;
            for (const engine::Vec3& local : part.mesh->positions()) {
                const engine::Vec3 world(toWorld * engine::Vec4(local, 1.0f));
                // The first vertex sets both corners. Starting from the zero defaults would pull
                // the origin in: x values 5 and 7 must give 5 to 7, not 0 to 7.
                extent.lo = extent.any ? glm::min(extent.lo, world) : world;
                extent.hi = extent.any ? glm::max(extent.hi, world) : world;
                extent.any = true;
            }
        }
    for (engine::Transform* child : object.transform().children()) collectVertices(child->object(), extent);
}

}  // namespace

Heatmap::Image Heatmap::CreateHeatmap(engine::World& world, std::span<const engine::Vec3> worldPoints, Camera* cam,
                                      int radius) {
    Camera* camera = cameraInUse(world, cam);
    if (!camera) {
        world.log().warning(log_texts::kNoCameraEmptyTexture);
        return nullptr;
    }
    const engine::render::PixelSize size{camera->pixelWidth(), camera->pixelHeight()};
    if (size.width <= 0 || size.height <= 0) return nullptr;
    return engine::render::makeTexture(heatmapImage(worldPoints, size, radius));
}

void Heatmap::CreateRenderPlane(engine::World& world, Image map, Camera* cam) {
    Camera* camera = cameraInUse(world, cam);
    if (!camera) {
        world.log().warning(log_texts::kNoCameraNoPlane);
        return;
    }
    auto material = unlitMaterial(world);
    if (!material) return;
    if (engine::SceneObject* plane = projectionPlane.get())
        releaseShownImage(*plane);
    else
        projectionPlane = &createPlane(world, *camera);
    material->setMainTexture(std::move(map));
    if (auto* renderer = projectionPlane->getComponent<MeshRenderer>()) renderer->setSharedMaterial(material);
}

std::string Heatmap::Screenshot(engine::World& world, const std::string& path, Camera* cam) {
    Camera* camera = cameraInUse(world, cam);
    if (!camera) return log_texts::kScreenshotNoCamera;
    for (Camera* other : Camera::allCameras(world.scene())) other->setEnabled(false);
    camera->setEnabled(true);
    std::string chosen = freeScreenshotPath(path);
    const codec::Status written = platform::ScreenCapture::capture(world, *camera, chosen, kScreenshotScale);
    if (!written) return fmt::format(log_texts::kScreenshotNotWritten, written.error().message());
    return chosen;
}

std::string Heatmap::freeScreenshotPath(std::string path) {
    // Without ".png" there is nothing to number, so the number goes at the end: a taken name still
    // leads to a free one.
    const bool numbered = path.find(".png") != std::string::npos;
    // Each round works on the name the last one left, so the digits pile up: "a.png", "a1.png",
    // "a12.png".
    for (int n = 1; fileExists(path); ++n) {
        if (numbered)
            replaceAll(path, ".png", fmt::format("{}.png", n));
        else
            path += fmt::format("{}", n);
    }
    return path;
}

void Heatmap::DestroyHeatmapObjects() {
    engine::SceneObject* plane = projectionPlane.get();
    if (!plane) return;
    releaseShownImage(*plane);
    // The plane is still needed to reach its scene, so the reference is reset last; the next
    // CreateRenderPlane then builds a new quad.
    plane->scene().destroyImmediate(*plane);
    projectionPlane.reset();
}

engine::Bounds Heatmap::WorldBounds(engine::World& world) {
    Extent extent;
    for (engine::SceneObject* root : world.scene().roots()) collectVertices(*root, extent);
    return extent.any ? engine::Bounds::fromMinMax(extent.lo, extent.hi) : engine::Bounds{};
}

}  // namespace heatmap

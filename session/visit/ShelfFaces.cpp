/*
 * Draws each gondola face of a store as a flat picture and later stamps the visit's gaze over it.
 * drawShelfFaces() hides the player, picks a file name for each face and renders it through a
 * temporary camera. drawFaceHeatmaps() takes the same ShelfFace entries, places the samples of
 * samples.csv on each face and fills in the heatmaps. The two share the row and the picture: the
 * row's metres and the picture's pixels give the scale of the stamps. Nothing is written to disk
 * here; the rows just name the paths.
 */
#include "session/visit/ShelfFaces.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <set>
#include <string>

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/TextLabel.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "platform/TextureImage.h"
#include "records/ResultsFiles.h"
#include "records/SamplesCsv.h"
#include "session/run/StudyLabels.h"
#include "session/visit/VisitFigure.h"
#include "session/visit/VisitLogTexts.h"
#include "store/GondolaFace.h"
#include "store/PlanogramLayout.h"

namespace session {

namespace {

constexpr float kCameraOut = 0.6f;    // the camera stands this far into the aisle, before anything on the shelf
constexpr int kMaxFacePixels = 4096;  // a side of a face's picture
const engine::Color kWall{1.0f, 1.0f, 1.0f, 1.0f};  // behind and around the gondola

// kFacePixelsPerMetre, or fewer for a face so long that its picture would pass kMaxFacePixels: both sides
// shrink alike, so that the picture keeps the face's proportions.
engine::render::PixelSize pictureSize(const store::GondolaFace& face) {
    // The limit takes effect above 4096 / 250 = 16.384 m. A face of 3 m by 2 m gives 750 by 500
    // pixels; one of 20 m by 2 m drops to 204.8 pixels per metre and gives 4096 by 410.
    const float perMetre =
        std::min(kFacePixelsPerMetre, static_cast<float>(kMaxFacePixels) / std::max(face.width, face.height));
    const auto pixels = [perMetre](float metres) {
        // The lower bound keeps a very thin face one pixel wide instead of letting its side round
        // to 0.
        return std::clamp(static_cast<int>(std::lround(metres * perMetre)), 1, kMaxFacePixels);
    };
    return {pixels(face.width), pixels(face.height)};
}

// What an orthographic camera straight before the face sees of it: the gondola and what stands on it,
// as deep as the shelves go.
codec::Image drawFace(engine::World& world, const store::GondolaFace& face) {
    engine::render::Renderer* renderer = engine::render::Renderer::of(world);
    if (!renderer) throw std::runtime_error("the world has no renderer");
    engine::Scene& scene = world.scene();
    engine::SceneObject& viewer = scene.createObject("ShelfFaceCamera");
    // Takes the temporary camera object out of the scene on every way out, a throw from the
    // drawing included, since the visit goes on in this same scene.
    struct Gone {
        engine::Scene& scene;
        engine::SceneObject& object;
        ~Gone() { scene.destroyImmediate(object); }
    } gone{scene, viewer};
    viewer.transform().setPosition(face.centre() + kCameraOut * face.normal());
    viewer.transform().lookAt(face.centre(), face.up);
    auto& camera = viewer.addComponent<engine::render::Camera>();
    // renderInto() is handed this camera directly, so it can stay disabled and not join the
    // scene's active cameras.
    camera.setEnabled(false);
    camera.orthographic = true;
    // This is half the height of the view, so a 2 m face gets 1. The target has the face's
    // proportions, which makes the width fit too.
    camera.orthographicSize = face.height / 2;
    camera.nearClipPlane = 0.01f;
    // Measured from the camera: 0.6 m to the face, the depth of the shelves, and 0.1 m to spare.
    // What stands farther back is cut off.
    camera.farClipPlane = kCameraOut + store::kShelfDepth + 0.1f;
    camera.backgroundColor = kWall;
    const engine::render::PixelSize size = pictureSize(face);
    engine::render::RenderTarget target(size.width, size.height);
    renderer->renderInto(camera, target);
    engine::render::Texture image(size.width, size.height);
    // The binding makes readPixels() read this target. It is declared after the target, so it is
    // released before the target is destroyed.
    const engine::render::RenderTargetBinding bound(target);
    image.readPixels({0, 0, size.width, size.height});
    return platform::imageFromTexture(image);
}

// The stem goes into both file names, so it must differ between faces: stem A gives A.png and
// heatmap-A.png. generic_string() writes the paths with forward slashes on every platform.
records::ShelfFaceRow faceRow(const store::GondolaFace& face, const std::string& stem) {
    return {.face = face.name,
            .sections = records::joinSections(face.sections),
            .originX = face.origin.x,
            .originY = face.origin.y,
            .originZ = face.origin.z,
            .rightX = face.right.x,
            .rightY = face.right.y,
            .rightZ = face.right.z,
            .upX = face.up.x,
            .upY = face.up.y,
            .upZ = face.up.z,
            .width = face.width,
            .height = face.height,
            .picture = (std::filesystem::path(records::kFacesFolder) / (stem + ".png")).generic_string(),
            .heatmap = (std::filesystem::path(records::kFacesFolder) / ("heatmap-" + stem + ".png")).generic_string()};
}

codec::Image faceHeatmap(const ShelfFace& face, const std::vector<records::SampleRow>& samples, double sampleSeconds,
                         double visitSeconds, const std::filesystem::path& font) {
    const codec::Image& picture = face.picture;
    std::vector<engine::Vec3> points;
    // u and v act as fractions of the face's width and height: u = 0.5 on a picture 750 pixels
    // wide lands at 375.
    for (const records::FacePoint& p : records::faceTrack(face.row, samples, visitSeconds))
        points.emplace_back(p.u * static_cast<float>(picture.width), p.v * static_cast<float>(picture.height), 0.0f);
    // Taken from the picture and not from kFacePixelsPerMetre, because a long face is drawn at a
    // smaller scale. At 250 pixels per metre the 0.06 m radius gives 15 pixels, at 204.8 it gives
    // 12.
    const double perMetre = picture.width / face.row.width;
    const int radius = std::max(1, static_cast<int>(std::lround(kFaceGazeRadius * perMetre)));
    return visitFigure(picture, {points, {picture.width, picture.height}, radius, sampleSeconds}, font);
}

// The player's renderers switched off while it lives, and back on after: the faces are drawn without the
// player, the cart or the reticle standing in them. Renderers draw and nothing else, so the visit does not feel it.
class PlayerHidden {
public:
    explicit PlayerHidden(const engine::Scene& scene) {
        engine::SceneObject* player = scene.findWithTag("Player");
        if (!player) return;
        hide(player->getComponentsInChildren<engine::render::MeshRenderer>());
        hide(player->getComponentsInChildren<engine::render::LineRenderer>());
        hide(player->getComponentsInChildren<engine::TextLabel>());
    }
    // A copy would switch the renderers back on when it was destroyed, while the original still
    // needs them off.
    PlayerHidden(const PlayerHidden&) = delete;
    PlayerHidden& operator=(const PlayerHidden&) = delete;
    ~PlayerHidden() {
        for (engine::Component* shown : hidden_) shown->setEnabled(true);
    }

private:
    template <class T>
    void hide(const std::vector<T*>& components) {
        for (T* component : components)
            if (component->isEnabled()) {
                // Just the components that were enabled are remembered, so what was already hidden
                // stays hidden afterwards. The pointers are not owned, and the components must
                // outlive this object.
                component->setEnabled(false);
                hidden_.push_back(component);
            }
    }

    std::vector<engine::Component*> hidden_;
};

}  // namespace

std::vector<ShelfFace> drawShelfFaces(engine::World& world) {
    std::vector<ShelfFace> faces;
    const std::vector<store::GondolaFace> found = store::gondolaFaces(world.scene());
    if (found.empty()) return faces;
    const PlayerHidden hidden(world.scene());
    std::set<std::string> taken;
    for (const store::GondolaFace& face : found) {
        std::string stem = folderLabel(face.name);
        // insert() fails on a stem already taken, and the number grows until one is free: three
        // faces that all give A become A, A-2 and A-3. A stem stays taken even if its face then
        // cannot be drawn.
        for (int n = 2; !taken.insert(stem).second; ++n) stem = folderLabel(face.name) + "-" + std::to_string(n);
        try {
            faces.push_back({faceRow(face, stem), drawFace(world, face), {}});
        } catch (const std::exception& e) {
            world.log().error(fmt::format(fmt::runtime(log_texts::kFaceNotDrawn), face.name, e.what()));
        }
    }
    return faces;
}

void drawFaceHeatmaps(std::vector<ShelfFace>& faces, const std::filesystem::path& folder, double sampleSeconds,
                      double visitSeconds, const std::filesystem::path& font, engine::Log& log) {
    if (faces.empty()) return;
    // Read once for all the faces; the samples must already be in the folder by now.
    const codec::Result<std::vector<records::SampleRow>> samples = records::readRecord(folder, records::kSamples);
    if (!samples) {
        log.error(fmt::format(fmt::runtime(log_texts::kFaceHeatmapsNotDrawn), samples.error().message()));
        return;
    }
    try {
        for (ShelfFace& face : faces)
            face.heatmap = faceHeatmap(face, samples.value(), sampleSeconds, visitSeconds, font);
    } catch (const std::exception& e) {
        log.error(fmt::format(fmt::runtime(log_texts::kFaceHeatmapsNotDrawn), e.what()));
        // All or none: a throw on the third face also clears the two heatmaps already drawn, while
        // the rows and pictures stay.
        for (ShelfFace& face : faces) face.heatmap = {};
    }
}

}  // namespace session

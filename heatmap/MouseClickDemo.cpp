/*
 * Turns clicks or a preset file into marker objects and redraws the heatmap from them. The marker
 * list is the only state the picture is made from: both sources add to it through addMarker, and
 * rebuild then reads back the positions of the markers still present. The parent object has to be
 * created before the first marker, so start makes it ahead of the presets. Screenshots run as a
 * routine spread over frames, apart from the marker path.
 */
#include "heatmap/MouseClickDemo.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/BoxCollider.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/render/MeshRenderer.h"
#include "heatmap/Heatmap.h"
#include "heatmap/HeatmapLogTexts.h"
#include "heatmap/StringUtility.h"

namespace heatmap {

namespace {

constexpr int kLeft = 0;
constexpr const char* kScreenshotFolder = "Assets";

// Binary mode keeps line ends as stored, which the caller's test of the last byte relies on. The
// exception ends up as the log line of loadPresetCoordinates.
std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// Empty references are skipped, so the result can be shorter than `g` and its indices need not
// match.
std::vector<engine::Vec3> MouseClickDemo::PositionArrayWithSceneObjects(
    std::span<const engine::Ref<engine::SceneObject>> g) {
    std::vector<engine::Vec3> positions;
    for (const auto& object : g)
        if (object) positions.push_back(object->transform().position());
    return positions;
}

// With a screen 600 high, the rectangle {5, 5, 100, 30} gets y = 600 - (5 + 30) = 565, its lower
// edge counted from the bottom.
engine::render::GuiRect MouseClickDemo::GUIToScreenRect(const engine::render::GuiRect& guiRect, float screenHeight) {
    return {guiRect.x, screenHeight - (guiRect.y + guiRect.height), guiRect.width, guiRect.height};
}

engine::Routine MouseClickDemo::TakeScreenshot() {
    std::error_code ignored;
    // The folder is made where it is missing; where it cannot be, the write below says why.
    std::filesystem::create_directories(kScreenshotFolder, ignored);
    for (int i = 0;; ++i) {
        const std::string path = fmt::format("{}/Screenshot{}.png", kScreenshotFolder, i);
        if (!std::filesystem::exists(path, ignored)) {
            // The path comes back only when the file is written; anything else is the reason it is not.
            if (const std::string result = Heatmap::Screenshot(world(), path, camera.get()); result != path)
                log().error(result, &object());
            co_return;
        }
        // Reached only when the name was taken; a free name is written in the same frame it is
        // found.
        co_await engine::nextFrame();
    }
}

void MouseClickDemo::start() {
    p = &scene().createObject("Markers");
    if (usePresetCoordinates && !presetCoordinatesFile.empty()) loadPresetCoordinates();
}

void MouseClickDemo::frame() {
    if (!input().mouseButtonDown(kLeft)) return;
    const engine::Vec2 mouse = input().mousePosition();
    if (onButton(mouse)) return;
    const engine::render::Camera* main = engine::render::Camera::main(scene());
    if (!main) return;
    if (const auto hit = physics().raycast(main->screenPointToRay(mouse))) AddPoint(hit->point);
}

void MouseClickDemo::gui() {
    if (resetButton.show(world(), resetRect, "Reset")) {
        Heatmap::DestroyHeatmapObjects();
        ClearPoints();
        usePresetCoordinates = false;
    }
    if (screenshotButton.show(world(), screenshotRect, "Screenshot")) startRoutine(TakeScreenshot());
}

void MouseClickDemo::AddPoint(const engine::Vec3& pos) {
    addMarker(pos);
    rebuild();
}

// Only the markers are destroyed; their parent stays for the points added later.
void MouseClickDemo::ClearPoints() {
    for (const auto& marker : points)
        if (marker) scene().destroyImmediate(*marker);
    points.clear();
}

void MouseClickDemo::addMarker(const engine::Vec3& pos) {
    engine::SceneObject& marker = scene().createObject(createPrimitive ? "Cube" : "Marker");
    if (createPrimitive) {
        marker.addComponent<engine::render::MeshRenderer>();
        marker.addComponent<engine::BoxCollider>();
    }
    marker.transform().setPosition(pos);
    if (p) marker.transform().setParent(&p->transform());
    points.emplace_back(&marker);
}

void MouseClickDemo::rebuild() {
    const std::vector<engine::Vec3> positions = PositionArrayWithSceneObjects(points);
    Heatmap::CreateRenderPlane(world(), Heatmap::CreateHeatmap(world(), positions, camera.get(), pointRadius));
}

void MouseClickDemo::loadPresetCoordinates() {
    const std::filesystem::path& file = presetCoordinatesFile.path;
    try {
        const std::string text = fileText(file);
        // Also keeps back() below from being called on an empty string, which is undefined.
        if (text.empty()) return;
        // The whole text is parsed before the first marker is placed, so a parse that throws
        // leaves no markers behind.
        std::vector<engine::Vec3> preset = StringUtility::Vector3ArrayWithFile(text);
        if (text.back() == '\n') preset.pop_back();
        // addMarker rather than AddPoint, so that the heatmap is built once after the loop and not
        // once per point.
        for (const engine::Vec3& pos : preset) addMarker(pos);
    } catch (const std::exception& e) {
        log().error(fmt::format(log_texts::kPresetNotRead, file.string(), e.what()), &object());
        return;
    }
    if (!points.empty()) rebuild();
}

bool MouseClickDemo::onButton(engine::Vec2 mouse) const {
    const float height = static_cast<float>(platform::ImmediateButton::screenSize(world()).height);
    return platform::ImmediateButton::contains(resetRect, mouse, height) ||
           platform::ImmediateButton::contains(screenshotRect, mouse, height);
}

}  // namespace heatmap

#pragma once
// A heatmap drawn by hand at the desktop: each left click on scene geometry leaves a marker at the hit
// point and the heatmap is rebuilt from all markers, their world x and y taken as pixels. On screen,
// "Reset" removes the markers and the heatmap, and "Screenshot" saves the camera's view to the first
// free Assets/Screenshot<i>.png under the working folder (made when missing), checking one name per
// frame; a screenshot that cannot be written is one error line. Clicks on a button never reach the
// geometry.
//
// The clicks are meant for a pointer on the screen: a scene with this component also carries a
// platform::MouseCursor, so that a window shows the cursor instead of catching it for mouse look.
//
// With usePresetCoordinates on, the markers of the point file presetCoordinatesFile are placed at
// start (the empty piece after its last line feed is the end of the file, not a marker).

#include <span>
#include <vector>

#include "engine/Component.h"
#include "engine/FieldTraits.h"
#include "engine/MathTypes.h"
#include "engine/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/ImmediateQuads.h"
#include "platform/ImmediateButton.h"

namespace heatmap {

class MouseClickDemo : public engine::Component {
public:
    int pointRadius = 40;
    engine::AssetPath presetCoordinatesFile;
    bool usePresetCoordinates = false;
    bool generatePresetCoordinates = false;      // carried, not acted on
    bool createPrimitive = false;                // markers are cubes with colliders, else empty
    engine::Ref<engine::render::Camera> camera;  // sizes the heatmap, takes screenshots

    // The world position of each present object, in order.
    static std::vector<engine::Vec3> PositionArrayWithSceneObjects(std::span<const engine::Ref<engine::SceneObject>> g);
    // An interface rectangle (top-left origin, y down) as a screen one (bottom-left origin, y up).
    static engine::render::GuiRect GUIToScreenRect(const engine::render::GuiRect& guiRect, float screenHeight);
    engine::Routine TakeScreenshot();  // to the first free name, one check per frame

    const std::vector<engine::Ref<engine::SceneObject>>& markers() const { return points; }

protected:
    void start() override;  // the markers' parent, and the preset markers
    void frame() override;  // a click on geometry adds a marker
    void gui() override;    // the two buttons

private:
    void AddPoint(const engine::Vec3& pos);
    void ClearPoints();
    void addMarker(const engine::Vec3& pos);
    void rebuild();
    void loadPresetCoordinates();
    bool onButton(engine::Vec2 mouse) const;

    std::vector<engine::Ref<engine::SceneObject>> points;
    engine::Ref<engine::SceneObject> p;
    engine::render::GuiRect resetRect{5, 5, 100, 30};
    engine::render::GuiRect screenshotRect{5, 40, 100, 30};
    platform::ImmediateButton resetButton;
    platform::ImmediateButton screenshotButton;
};

}  // namespace heatmap

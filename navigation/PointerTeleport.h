#pragma once
// Teleporting to a pointed spot. Every frame the component casts a ray along its forward direction
// (or, with debugWithMouse, from the main camera through the mouse). While "Fire1" is held and the
// ray hits, the target marker stands lit at the hit point and the generator draws a scrolling guide
// line towards it; while "Fire2" is held, a hit moves `parent` there, and the marker goes dark.
// Both buttons count while held, so a held "Fire2" moves `parent` again every frame. Each move to a
// new spot is reported to the world's StoreObservers as a pointer jump. A jump lands only on ground:
// a surface no steeper than the slope limit of `parent`'s character controller (its default limit
// when `parent` has none); a wall or a steep face takes none, silently, as a miss does.
//
// In the development view a red line joins the component to the hit point and a blue one shows
// the first 5 m of the ray.

#include <optional>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/MathTypes.h"
#include "engine/Physics.h"
#include "engine/Ref.h"
#include "engine/render/LineRenderer.h"
#include "navigation/DebugLine.h"
#include "navigation/StraightLineParam.h"

namespace navigation {

class PointerTeleport : public engine::Component {
public:
    bool debugWithMouse = false;  // aim through the main camera at the mouse instead of along forward
    bool debugNoJump = false;     // "Fire2" moves nothing
    bool useViewHeight = false;   // raise every placed position by viewHeight
    bool debugLine = false;       // keep the guide line after a jump
    float viewHeight = 7.0f;      // metres above the hit point, with useViewHeight
    engine::Ref<engine::render::LineRenderer> line;    // the guide line
    engine::Ref<engine::SceneObject> parent;           // moved by a jump
    engine::Ref<engine::SceneObject> targetIndicator;  // the marker; carries a light
    engine::Ref<StraightLineParam> genLine;            // draws the guide line

    static constexpr float kLitIntensity = 8.0f;                        // the marker's light while aiming
    static constexpr float kScrollSpeed = 4.0f;                         // texture widths per second
    static constexpr engine::Vec3 kLineStartOffset{2.0f, -0.5f, 0.0f};  // from the ray's origin, world axes
    static constexpr float kDebugRayLength = 5.0f;                      // metres of the blue line

    const DebugLine& hitDebugLine() const { return hitLine_; }  // red: to the hit point
    const DebugLine& rayDebugLine() const { return rayLine_; }  // blue: along the ray

protected:
    void start() override;     // reports missing scene references once
    void frame() override;     // aims, then shows the target and jumps as the buttons ask
    void disabled() override;  // takes the debug lines away

private:
    std::optional<engine::Ray> aim();                         // null without a main camera to aim with
    engine::Vec3 placed(const engine::Vec3& hitPoint) const;  // raised by viewHeight when asked
    void showTarget(const engine::Ray& ray, const engine::RaycastHit& hit);
    void jump(const engine::RaycastHit& hit);
    bool isGround(const engine::RaycastHit& hit) const;  // a surface the parent's controller stands on
    void setIndicatorLight(float intensity);
    void drawDebugLines(const std::optional<engine::Ray>& ray, const std::optional<engine::RaycastHit>& hit);

    DebugLine hitLine_{"PointerTeleport hit line", engine::Color::red()};
    DebugLine rayLine_{"PointerTeleport ray", engine::Color::blue()};
    bool cameraMissingReported_ = false;
};

}  // namespace navigation

#pragma once
// The dwell-click ring: clicks whatever interactive object the gaze rests on, with a ring that fills
// over the reticle while the gaze holds still.
//
// GazeClick sits on the ring overlay's object and attaches it to the scene's ReticlePointer when it
// starts. One second into the run it puts its GazeClickInternalPointer in place of the input module's
// current pointer; that pointer passes every call on, through GazeClick, to the pointer it displaced,
// and enter and exit on the way tell GazeClick which interactive object is under the gaze.
//
// Each frame GazeClick reads the reticle's ring size from its material. The reticle widens on an
// interactive object and holds still otherwise, so a size that stays the same for
// DelayBeforeRotation seconds on a target starts the fill; a full ring that has been steady for
// DelayBeforeClick seconds sends the target a pointer press, then after 0.1 s of real time a click
// and a release, through the event system. Any change of size on the way starts over.

#include <limits>
#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "platform/GazePointer.h"
#include "platform/RaycastResult.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace engine::render {
class Material;
class Mesh;
class MeshRenderer;
}  // namespace engine::render

namespace platform {
class EventSystem;
}

namespace gaze {

class GazeClickInternalPointer;

enum class LoockingState { normal = 0, spinning = 1, finished = 2, clicked = 3 };
enum class RotationDirection { clockwise = 0, counterclockwise = 1 };
enum class RotationStart { top = 0, bottom = 1, right = 2, left = 3 };

class GazeClick final : public engine::Component {
public:
    static constexpr int GazeClickVersion = 6;

    float DelayBeforeRotation = 0.1f;                       // steady seconds before the fill starts
    float DelayBeforeClick = 0.1f;                          // steady seconds before a full ring clicks
    float RotationDuration = 1.5f;                          // seconds to fill the ring
    bool UseOriginalColor = true;                           // fill with the reticle's own colour
    engine::Color FillColor = engine::Color::white();       // the fill otherwise
    engine::Color BackgroundColor{1.0f, 1.0f, 1.0f, 0.5f};  // the reticle while filling otherwise
    float BackgroundAlpha = 0.3f;                           // the reticle's alpha while filling its own colour
    gaze::RotationDirection RotationDirection = gaze::RotationDirection::clockwise;
    gaze::RotationStart RotationStart = gaze::RotationStart::top;
    float Precision = 0.01f;                     // relative tolerance of a steady size
    std::string InnerCircle = "_InnerDiameter";  // reticle material float: inner diameter
    std::string OuterCircle = "_OuterDiameter";  // reticle material float: outer diameter
    std::string Distance = "_DistanceInMeters";  // reticle material float: its distance

    float MaxPointerDistance() const;                                                // the wrapped pointer's reach
    void OnPointerEnter(const platform::RaycastResult& target, bool isInteractive);  // forwards; notes the target
    void OnPointerHover(const platform::RaycastResult& target, bool isInteractive);  // forwards
    void OnPointerExit(engine::SceneObject* previousObject);                         // forwards; forgets the target
    void OnPointerClickDown();                                                       // forwards
    void OnPointerClickUp();                                                         // forwards
    platform::PointerRadius GetPointerRadius() const;                                // the wrapped pointer's radii
    bool ShouldUseExitRadiusForRaycast() const;                                      // the wrapped pointer's flag
    void ShouldUseExitRadiusForRaycast(bool use);                                    // sets the wrapped pointer's flag

    LoockingState state() const { return State; }     // where the dwell stands
    float fillAmount() const { return circleState; }  // 0 empty, 1 or just past once full

protected:
    void start() override;
    void enabled() override;
    void disabled() override;
    void frame() override;
    void destroyed() override;

private:
    void placeOnReticle(engine::Transform& reticle);
    engine::render::MeshRenderer& overlayRenderer();
    void Initialize();
    void readRingSize();
    void HandleNormalState();
    void HandleSpinningState();
    void HandleFinishedState();
    void HandleClickedState();
    void Reset();
    void hideRing();  // the overlay off and the reticle in its own colour
    void Click();
    engine::Routine ClickNow();
    void SetFillValue(float amount);
    bool IsSame(float oldValue, float newValue) const;
    bool IsMin() const;
    engine::Color fillColor() const;
    bool holdsCurrentPointer() const;
    // The reticle's and the overlay's own material instances, reached through the renderers that own them.
    engine::render::Material* Source() const;
    engine::render::Material* Copy() const;

    engine::Ref<engine::Transform> Parent;
    engine::Ref<engine::render::MeshRenderer> sourceRenderer_;
    engine::Color OriginalColor = engine::Color::clear();
    std::shared_ptr<const engine::render::Mesh> TargetMesh;
    std::shared_ptr<engine::render::Mesh> RingMesh;  // shared with Renderer, which draws it
    engine::Ref<engine::render::MeshRenderer> Renderer;
    engine::Ref<engine::SceneObject> Target;
    engine::Ref<platform::EventSystem> EventSystem;
    engine::Ref<platform::GazePointer> GazePointer;
    float circleState = 0.0f;
    float innerValue = 0.0f;
    float maxInnerValue = std::numeric_limits<float>::lowest();
    float minInnerValue = std::numeric_limits<float>::max();
    float lastInnerValue = 0.0f;
    float outerValue = 0.0f;
    float maxOuterValue = std::numeric_limits<float>::lowest();
    float minOuterValue = std::numeric_limits<float>::max();
    float lastOuterValue = 0.0f;
    float distanceValue = 0.0f;
    float theSameFor = 0.0f;
    LoockingState State = LoockingState::normal;
    engine::Ref<GazeClickInternalPointer> InternalPointer;
    bool isInitialized = false;
    bool hasStayed = false;
};

}  // namespace gaze

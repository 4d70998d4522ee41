#pragma once
// The gaze reticle: a ring at the centre of the main camera's view. Put it on a child of the main
// camera; it becomes the current pointer when enabled if there is none, and gives the place up
// when disabled.
//
// It draws through the MeshRenderer on its object (one with the "reticle" shader is added when
// there is none) with a ring of reticleSegments steps: vertex pairs, inner then outer, whose uv
// holds the vertex's angle and 0 (inner) or 1 (outer). Every lateFrame its material gets
// "_InnerDiameter" and "_OuterDiameter" in metres and "_DistanceInMeters":
//   - the ring sits at the distance of what the gaze hits, or at maxReticleDistance on nothing;
//   - its edges span reticleMinInnerAngle and reticleMinOuterAngle degrees of view at rest and widen
//     by reticleGrowthAngle, eased, while the gaze is on an interactive object; they narrow back
//     when it leaves and hold still otherwise.
// The pointer radii it reports are the current edges.

#include <optional>

#include "engine/Color.h"
#include "engine/Ref.h"
#include "platform/GazePointer.h"

namespace engine::render {
class MeshRenderer;
}

namespace platform {

class ReticlePointer final : public GazePointer {
public:
    int reticleSegments = 20;                             // steps around the ring
    float reticleMinInnerAngle = 0.0f;                    // degrees across the inner edge at rest
    float reticleMinOuterAngle = 0.5f;                    // degrees across the outer edge at rest
    float reticleGrowthAngle = 1.5f;                      // degrees both edges widen by
    float reticleGrowthSpeed = 8.0f;                      // full widenings per second of scaled time
    float maxReticleDistance = 20.0f;                     // metres the gaze reaches; the ring's place on nothing
    engine::Color reticleColor = engine::Color::white();  // "_Color" of the material

    float maxPointerDistance() const override { return maxReticleDistance; }
    void onPointerEnter(const RaycastResult& target, bool isInteractive) override;
    void onPointerHover(const RaycastResult& target, bool isInteractive) override;
    void onPointerExit(engine::SceneObject* previousObject) override;
    void onPointerClickDown() override {}  // the ring shows where the gaze is, not the click
    void onPointerClickUp() override {}
    PointerRadius pointerRadius() const override;

protected:
    void setUp() override;
    void enabled() override;
    void disabled() override;
    void lateFrame() override;

private:
    void aimAt(const RaycastResult& target, bool isInteractive);
    float distance() const;    // metres from the reticle to the ring
    float widening() const;    // eased growth: 0 at rest, 1 fully widened
    float innerAngle() const;  // degrees across the inner edge now
    float outerAngle() const;
    void writeMaterial();

    engine::Ref<engine::render::MeshRenderer> renderer_;
    float growth_ = 0.0f;               // 0 to 1 at the growth speed, before easing
    bool interactive_ = false;          // the gaze is on an interactive object
    std::optional<float> hitDistance_;  // metres to what the gaze hits; none when it hits nothing
};

}  // namespace platform

#pragma once
// The pointer GazeClick installs as the input module's current pointer: every call goes on to its
// GazeClick, which passes it to the pointer it displaced. Without a GazeClick it reaches nothing.

#include "engine/Ref.h"
#include "platform/GazePointer.h"

namespace gaze {

class GazeClick;

class GazeClickInternalPointer final : public platform::GazePointer {
public:
    engine::Ref<GazeClick> GazePointer;  // the owning GazeClick

    float maxPointerDistance() const override;
    void onPointerEnter(const platform::RaycastResult& target, bool isInteractive) override;
    void onPointerHover(const platform::RaycastResult& target, bool isInteractive) override;
    void onPointerExit(engine::SceneObject* previousObject) override;
    void onPointerClickDown() override;
    void onPointerClickUp() override;
    platform::PointerRadius pointerRadius() const override;
    bool shouldUseExitRadiusForRaycast() const override;
    void setShouldUseExitRadiusForRaycast(bool use) override;
};

}  // namespace gaze

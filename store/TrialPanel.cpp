/*
 * Places a trial's panel in front of the participant and hides it when its button is triggered.
 * The button reaches the panel through its Panel reference, and dismiss then tells the listeners.
 * The dismissed_ flag makes that a single report however often the trigger comes.
 */
#include "store/TrialPanel.h"

#include <cmath>

#include "engine/Color.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "store/GazeHighlight.h"
#include "store/StoreObservers.h"

namespace store {

namespace {

constexpr engine::Color kIdleColor{0.5f, 0.5f, 0.5f, 1.0f};

}  // namespace

void TrialPanel::start() {
    const engine::SceneObject* camera = world().scene().findWithTag("MainCamera");
    if (!camera) return;
    const engine::Transform& eye = camera->transform();
    engine::Vec3 ahead = eye.forward();
    ahead.y = 0.0f;
    // Looking straight up or down leaves no heading to normalize, so +z stands in.
    if (glm::length(ahead) < 1e-4f) ahead = engine::Vec3(0, 0, 1);
    ahead = glm::normalize(ahead);
    transform().setPosition(eye.position() + ahead * distance);
    // Yaw is measured from +z towards +x: ahead (1, 0, 0) gives 90 degrees.
    transform().setEulerAngles({0.0f, glm::degrees(std::atan2(ahead.x, ahead.z)), 0.0f});
}

void TrialPanel::dismiss() {
    if (dismissed_) return;
    // Set before the report, so a listener that calls dismiss again returns at once.
    dismissed_ = true;
    object().setActive(false);
    notifyObservers(world(), [&](StoreObserver& o) { o.trialPanelDismissed(*this, kind); });
}

void TrialPanelButton::start() { setHighlight(*this, kIdleColor); }

void TrialPanelButton::OnGazeEnter() { setHighlight(*this, engine::Color::white()); }

void TrialPanelButton::OnGazeExit() { setHighlight(*this, kIdleColor); }

void TrialPanelButton::OnGazeTrigger() {
    if (Panel) Panel->dismiss();
}

}  // namespace store

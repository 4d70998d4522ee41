#include "store/GazeButton.h"

#include <fmt/format.h>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "store/GazeHighlight.h"
#include "store/StoreLogTexts.h"
#include "store/StoreObservers.h"

namespace store {

namespace {

constexpr engine::Color kGazedColor = engine::Color::white();
constexpr engine::Color kIdleColor{0.5f, 0.5f, 0.5f, 1.0f};

}  // namespace

void GazeButton::SetGazedAt(bool gazedAt) {
    isGazing = gazedAt;
    setHighlight(*this, gazedAt ? kGazedColor : kIdleColor);
}

void GazeButton::OnGazeEnter() { SetGazedAt(true); }

void GazeButton::OnGazeExit() { SetGazedAt(false); }

void GazeButton::OnGazeTrigger() {
    if (!Cart) return;
    reportTrigger(ButtonCall::Trigger);
    trigger(*Cart);
}

void GazeButton::reportTrigger(ButtonCall call) const {
    notifyObservers(world(), [&](StoreObserver& o) { o.buttonTriggered(*this, call); });
}

void GazeButton::start() {
    reportMissingRequirements();
    SetGazedAt(false);
}

void GazeButton::frame() {
    if (isGazing && Cart && mayActWhileHeld(*Cart) && fireHeld()) OnGazeTrigger();
}

// A button hidden while looked at gets no exit from the gaze; without this it would act on a held
// Fire button as soon as it is shown again, before anyone looks at it. The cart's panel hides its
// slots and shows them again within one frame when it refills a page; the gaze never left such a
// button, so it keeps it.
void GazeButton::disabled() {
    gazeHiddenInFrame_ = isGazing ? std::optional(time().frameCount()) : std::nullopt;
    SetGazedAt(false);
}

void GazeButton::enabled() {
    if (gazeHiddenInFrame_ == time().frameCount()) SetGazedAt(true);
    gazeHiddenInFrame_.reset();
}

void GazeButton::reportMissingRequirements() const {
    if (!getComponent<engine::render::MeshRenderer>())
        log().error(fmt::format(fmt::runtime(log_texts::kNoHighlightRenderer), type().name, object().path()),
                    &object());
}

bool GazeButton::fireHeld() const {
    if (fireButtons_ == FireButtons::Fire1OrFire2 && input().button("Fire1")) return true;
    return input().button("Fire2");
}

}  // namespace store

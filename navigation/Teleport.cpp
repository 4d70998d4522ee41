/*
 * Moves the player between section points in a routine that runs on after the request.
 * teleportTo() checks the request and records both ends; Move_Routine() then stops the motor,
 * waits for the fade, eases the position and gives the motor back. isTeleporting and isShowing
 * stay set across such waits, so disabled() has to release them when deactivation cuts a routine
 * short. The gaze methods act on this object's own look and transform, not on the player's.
 */
#include "navigation/Teleport.h"

#include <algorithm>
#include <array>

#include "engine/Color.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/MeshRenderer.h"
#include "navigation/NavigationLogTexts.h"
#include "navigation/RandomHop.h"
#include "store/SceneNames.h"
#include "store/StoreObservers.h"

namespace navigation {

namespace {

// One value for both fade directions, so a fade out and the fade in that follows it treat the
// audio alike.
constexpr bool kTeleportFadesAudio = true;

// Smoothstep: leaves and reaches the target at rest.
float eased(float t) {
    // The clamp holds a step past the end at the target: t = 0.25 gives 0.1875 - 0.03125 =
    // 0.15625, and t = 1.2 gives 1.
    const float c = std::clamp(t, 0.0f, 1.0f);
    return 3.0f * c * c - 2.0f * c * c * c;
}

}  // namespace

void Teleport::start() {
    startingPosition = transform().localPosition();
    if (!renderer()) log().error(log_texts::kTeleportWithoutRenderer, &object());
    SetGazedAt(false);
    // On an active object this also takes the panel lock, so a request to show the buttons within
    // the first second is dropped.
    showTeleportButtons(false);
    Player = scene().findWithTag(store::scene_names::kPlayerTag);
    if (!Player) {
        log().error(log_texts::kTeleportWithoutPlayer, &object());
        return;
    }
    CharacterMotor = Player->getComponent<platform::CharacterMotor>();
}

void Teleport::disabled() {
    if (object().activeInHierarchy()) return;  // only disabled: the routines run on
    isShowing = false;
    // A move cut short never reaches its own last lines; without this the motor would stay off and
    // isTeleporting would refuse every later move.
    if (isTeleporting) setMotorEnabled(true);
    isTeleporting = false;
}

engine::render::MeshRenderer* Teleport::renderer() const { return getComponent<engine::render::MeshRenderer>(); }

void Teleport::SetGazedAt(bool gazedAt) {
    // Stored before the renderer check, so isGazedAt() is right even on an object with nothing to
    // highlight.
    isGazing = gazedAt;
    engine::render::MeshRenderer* shown = renderer();
    if (!shown) return;
    if (inactiveMaterial && gazedAtMaterial)
        shown->setSharedMaterial(gazedAt ? gazedAtMaterial : inactiveMaterial);
    else
        shown->material().setColor(gazedAt ? engine::Color::green() : engine::Color::red());
}

void Teleport::showTeleportButtons(bool show) {
    if (isShowing) return;
    const std::array buttons{&MilkButton,  &MeatButton,   &FishButton,   &CheeseButton,
                             &DrinkButton, &FrozenButton, &CerealsButton};
    for (const engine::Ref<engine::SceneObject>* button : buttons)
        if (*button) (*button)->setActive(show);
    // An inactive teleport runs no routines; the checkout may still hide its buttons at the visit's end.
    if (object().activeInHierarchy()) startRoutine(WaitShowing());
}

engine::Routine Teleport::WaitShowing() {
    isShowing = true;
    co_await engine::seconds(kLockSeconds);
    isShowing = false;
}

void Teleport::ActiveTeleport() {
    if (MilkButton) showTeleportButtons(!MilkButton->activeSelf());
}

void Teleport::TeleportMilk() { teleportTo(MilkPoint, "Milk"); }
void Teleport::TeleportMeal() { teleportTo(MeatPoint, "Meat"); }
void Teleport::TeleportFish() { teleportTo(FishPoint, "Fish"); }
void Teleport::TeleportDrink() { teleportTo(DrinkPoint, "Drink"); }
void Teleport::TeleportCheese() { teleportTo(CheesePoint, "Cheese"); }
void Teleport::TeleportCereals() { teleportTo(CerealsPoint, "Cereals"); }
void Teleport::TeleportFrozen() { teleportTo(FrozenPoint, "Frozen"); }

void Teleport::teleportTo(const engine::Ref<engine::SceneObject>& point, std::string_view section) {
    if (isTeleporting || !point || !Player) return;
    showTeleportButtons(false);
    engine::Transform& moved = Player->transform();
    const engine::Vec3 from = moved.position();
    const engine::Vec3 to = point->transform().position();
    // The routine runs on after this call returns, so it takes the positions and the section name
    // by value; a string_view kept across its waits could dangle.
    startRoutine(Move_Routine(moved, from, to, std::string(section)));
    store::notifyObservers(world(), [&](store::StoreObserver& o) { o.sectionJump(*this, section, from, to); });
}

engine::Routine Teleport::Move_Routine(engine::Ref<engine::Transform> moved, engine::Vec3 from, engine::Vec3 to,
                                       std::string section) {
    isTeleporting = true;
    setMotorEnabled(false);
    if (CameraFade) CameraFade->fadeOut(CameraFade->fadeDuration, kTeleportFadesAudio);
    co_await engine::seconds(kFadeWaitSeconds);
    float t = 0.0f;
    // Time is added before the position is set, so the first pass can already move the player.
    // With frames of 0.4 s, t runs 0.4, 0.8, 1.2 and the eased share 0.352, 0.896, 1.
    do {
        t += static_cast<float>(time().deltaTime());
        if (moved) moved->setPosition(from + (to - from) * eased(t / kMoveSeconds));
        co_await engine::nextFrame();
    } while (t < kMoveSeconds);
    // Lands exactly on the target, without the rounding of the interpolation.
    if (moved) moved->setPosition(to);
    if (CameraFade) {
        // A fade still running would swallow the request, so FadeIn() waits it out in a routine of
        // its own and the motor comes back without that delay.
        if (CameraFade->isFading())
            startRoutine(FadeIn());
        else
            CameraFade->fadeIn(CameraFade->fadeDuration, kTeleportFadesAudio);
    }
    setMotorEnabled(true);
    isTeleporting = false;
    store::notifyObservers(world(), [&](store::StoreObserver& o) { o.sectionLanded(*this, section, to); });
}

// CameraFade is tested again after the waits because the fader may be gone by then.
engine::Routine Teleport::FadeIn() {
    co_await engine::seconds(kFadeWaitSeconds);
    if (CameraFade) {
        if (CameraFade->isFading()) co_await engine::seconds(kFadeWaitSeconds);
        // The fader drops a request made while it fades, which would leave the view dark for good.
        while (CameraFade && CameraFade->isFading()) co_await engine::nextFrame();
        if (CameraFade) CameraFade->fadeIn(CameraFade->fadeDuration, kTeleportFadesAudio);
    }
    co_await engine::nextFrame();
}

void Teleport::setMotorEnabled(bool enabled) {
    if (CharacterMotor) CharacterMotor->setEnabled(enabled);
}

// The load does not depend on the fader: without one the menu still loads after the same wait.
void Teleport::ReturnToMainMenu() {
    if (CameraFade) CameraFade->fadeOut(CameraFade->fadeDuration, kTeleportFadesAudio);
    startRoutine(MainMenu());
}

engine::Routine Teleport::MainMenu() {
    co_await engine::seconds(kFadeWaitSeconds);
    world().scenes().loadSceneAsync(store::scene_names::kMenuScene);
}

void Teleport::TeleportRandomly() {
    transform().setLocalPosition(randomHopPosition(random_));
    log().info(log_texts::kTeleportRandomly, &object());
}

void Teleport::Reset() {
    transform().setLocalPosition(startingPosition);
    log().info(log_texts::kTeleportReset, &object());
}

void Teleport::Recenter() { log().info(log_texts::kTeleportRecenter, &object()); }

void Teleport::OnGazeEnter() { SetGazedAt(true); }
void Teleport::OnGazeExit() { SetGazedAt(false); }
void Teleport::OnGazeTrigger() { TeleportRandomly(); }

}  // namespace navigation

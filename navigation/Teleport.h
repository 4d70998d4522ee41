#pragma once
// The section teleport: a panel of seven section buttons, the moves of the player (tagged "Player")
// to the sections' target points behind a fade of the view, and the return to the menu. The object
// it sits on is a gaze target of its own: it lights up while looked at and hops to a random spot
// near its parent when clicked.
//
// Two flags keep held buttons from acting every frame: the panel lock drops every show or hide for
// one second after an accepted one, and a running move drops further section requests.
// A move waits one second for the fade out, eases the player to the target over one second, and
// fades the view back in, later when the fader is still busy. Each accepted move is reported to the
// world's StoreObservers as a section jump.

#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/MathTypes.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/render/Material.h"
#include "platform/CameraFader.h"
#include "platform/CharacterMotor.h"
#include "store/SectionPanel.h"

namespace engine::render {
class MeshRenderer;
}

namespace navigation {

class Teleport : public store::SectionPanel {
public:
    std::shared_ptr<engine::render::Material> inactiveMaterial;  // shown while not looked at
    std::shared_ptr<engine::render::Material> gazedAtMaterial;   // shown while looked at
    engine::Ref<engine::SceneObject> MilkButton, MeatButton, FishButton, CheeseButton, DrinkButton, FrozenButton,
        CerealsButton;
    engine::Ref<engine::SceneObject> MilkPoint, MeatPoint, FishPoint, CheesePoint, DrinkPoint, FrozenPoint,
        CerealsPoint;
    engine::Ref<platform::CameraFader> CameraFade;  // fades the view around moves and before leaving

    static constexpr double kLockSeconds = 1.0;      // the panel lock
    static constexpr double kFadeWaitSeconds = 1.0;  // before a move, before the menu, before a late fade in
    static constexpr float kMoveSeconds = 1.0f;      // the eased motion of a move

    void SetGazedAt(bool gazedAt);                 // the gazed-at material or green; inactive or red
    bool isGazedAt() const { return isGazing; }    // as last set by SetGazedAt
    void showTeleportButtons(bool show) override;  // every section button, unless the panel lock holds
    void ActiveTeleport();                         // toggles the panel, as the milk button shows it
    void TeleportMilk();                           // each: moves the player to its section's point
    void TeleportMeal();                           // the meat section
    void TeleportFish();
    void TeleportDrink();
    void TeleportCheese();
    void TeleportCereals();
    void TeleportFrozen();
    void ReturnToMainMenu();        // fades out and loads "MainMenu" a second later
    engine::Routine MainMenu();     // waits a second, then loads "MainMenu" asynchronously
    engine::Routine WaitShowing();  // holds the panel lock for a second
    void Reset();                   // back to the local position taken at start
    void TeleportRandomly();        // to a random spot 1.5 m to 3.5 m from the parent, never below it
    void Recenter();                // logs only
    void OnGazeEnter();             // highlight on
    void OnGazeExit();              // highlight off
    void OnGazeTrigger();           // random hop

protected:
    void start() override;     // takes the starting position, hides the panel, finds the player
    void disabled() override;  // deactivation stops the routines: releases their flags and the motor

private:
    void teleportTo(const engine::Ref<engine::SceneObject>& point, std::string_view section);
    engine::Routine Move_Routine(engine::Ref<engine::Transform> moved, engine::Vec3 from, engine::Vec3 to,
                                 std::string section);
    engine::Routine FadeIn();
    void setMotorEnabled(bool enabled);
    engine::render::MeshRenderer* renderer() const;

    engine::Vec3 startingPosition{0.0f};
    bool isShowing = false;
    bool isTeleporting = false;
    bool isGazing = false;
    engine::Ref<engine::SceneObject> Player;
    engine::Ref<platform::CharacterMotor> CharacterMotor;
    std::mt19937 random_;  // default-seeded: the same hops on every run, like the rest of a replayed visit
};

}  // namespace navigation

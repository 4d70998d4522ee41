#pragma once
// Every fixed text the navigation components write to the log, in one place. Each is written with the
// object at fault, or the object whose operation ran, as its context.

namespace navigation::log_texts {

// The line generators and the pointer teleport.
inline constexpr char kGeneratorWithoutLine[] = "StraightLineParam: no line renderer is set in \"line\"";
inline constexpr char kTeleportWithoutLine[] = "PointerTeleport: no guide line is set in \"line\"";
inline constexpr char kTeleportWithoutParent[] = "PointerTeleport: no object to move is set in \"parent\"";
inline constexpr char kTeleportWithoutIndicator[] = "PointerTeleport: no marker is set in \"targetIndicator\"";
inline constexpr char kTeleportIndicatorWithoutLight[] = "PointerTeleport: the target indicator carries no light";
inline constexpr char kTeleportWithoutGenerator[] = "PointerTeleport: no line generator is set in \"genLine\"";
inline constexpr char kTeleportWithoutCamera[] = "PointerTeleport: no main camera to aim with the mouse";

// The section teleport: the operations it logs by name, then its errors.
inline constexpr char kTeleportRandomly[] = "TeleportRandomly";
inline constexpr char kTeleportReset[] = "Reset";
inline constexpr char kTeleportRecenter[] = "Recenter";
inline constexpr char kTeleportWithoutPlayer[] =
    "Teleport: no object tagged \"Player\" in the scene; the section buttons move nobody";
inline constexpr char kTeleportWithoutRenderer[] = "Teleport: the object carries no renderer to highlight";

// The small scene behaviours: the cart's walk and stop, logged by name, then their errors.
inline constexpr char kWalk[] = "Walk";
inline constexpr char kStop[] = "Stop";
inline constexpr char kLookMotorWithoutMotor[] = "lookMotor: the object carries no character motor";
inline constexpr char kWalkInputWithoutMotor[] = "FPSInputController: the object carries no character motor";
inline constexpr char kCartMoveWithoutPlayer[] = "cartMove: no walk input is set in \"Player\"";
inline constexpr char kRotateToCameraWithoutCamera[] = "rotateToCamera: no main camera to face";

// The menu entries. fmt pattern: the entry's object path.
inline constexpr char kMenuEntryWithoutScene[] = "MenuEntry on {}: no scene to open";

}  // namespace navigation::log_texts

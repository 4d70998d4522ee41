#pragma once
// Every fixed text the small scene behaviours write to the log. Errors are written with the object at
// fault as their context.

namespace navigation::texts {

inline constexpr const char* walk = "Walk";
inline constexpr const char* stop = "Stop";
inline constexpr const char* lookMotorWithoutMotor = "lookMotor: the object carries no character motor";
inline constexpr const char* walkInputWithoutMotor = "FPSInputController: the object carries no character motor";
inline constexpr const char* cartMoveWithoutPlayer = "cartMove: no walk input is set in \"Player\"";
inline constexpr const char* rotateToCameraWithoutCamera = "rotateToCamera: no main camera to face";

}  // namespace navigation::texts

#pragma once
// Every fixed text the small scene behaviours write to the log. Errors are written with the object at
// fault as their context.

namespace navigation::texts {

inline constexpr const char* kWalk = "Walk";
inline constexpr const char* kStop = "Stop";
inline constexpr const char* kLookMotorWithoutMotor = "lookMotor: the object carries no character motor";
inline constexpr const char* kWalkInputWithoutMotor = "FPSInputController: the object carries no character motor";
inline constexpr const char* kCartMoveWithoutPlayer = "cartMove: no walk input is set in \"Player\"";
inline constexpr const char* kRotateToCameraWithoutCamera = "rotateToCamera: no main camera to face";

}  // namespace navigation::texts

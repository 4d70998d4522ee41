#pragma once
// Every fixed text the navigation components write to the log. Each is written with the object at
// fault as its context.

namespace navigation::texts {

inline constexpr const char* kGeneratorWithoutLine = "StraightLineParam: no line renderer is set in \"line\"";
inline constexpr const char* kTeleportWithoutLine = "PointerTeleport: no guide line is set in \"line\"";
inline constexpr const char* kTeleportWithoutParent = "PointerTeleport: no object to move is set in \"parent\"";
inline constexpr const char* kTeleportWithoutIndicator = "PointerTeleport: no marker is set in \"targetIndicator\"";
inline constexpr const char* kTeleportIndicatorWithoutLight = "PointerTeleport: the target indicator carries no light";
inline constexpr const char* kTeleportWithoutGenerator = "PointerTeleport: no line generator is set in \"genLine\"";
inline constexpr const char* kTeleportWithoutCamera = "PointerTeleport: no main camera to aim with the mouse";

}  // namespace navigation::texts

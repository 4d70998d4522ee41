#pragma once
// Every fixed text the navigation components write to the log. Each is written with the object at
// fault as its context.

namespace navigation::texts {

inline constexpr const char* generatorWithoutLine = "StraightLineParam: no line renderer is set in \"line\"";
inline constexpr const char* teleportWithoutLine = "PointerTeleport: no guide line is set in \"line\"";
inline constexpr const char* teleportWithoutParent = "PointerTeleport: no object to move is set in \"parent\"";
inline constexpr const char* teleportWithoutIndicator = "PointerTeleport: no marker is set in \"targetIndicator\"";
inline constexpr const char* teleportIndicatorWithoutLight = "PointerTeleport: the target indicator carries no light";
inline constexpr const char* teleportWithoutGenerator = "PointerTeleport: no line generator is set in \"genLine\"";
inline constexpr const char* teleportWithoutCamera = "PointerTeleport: no main camera to aim with the mouse";

}  // namespace navigation::texts

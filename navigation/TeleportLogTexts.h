#pragma once
// Every fixed text the section teleport writes to the log; errors are written with its object as
// their context.

namespace navigation::texts {

inline constexpr const char* kTeleportRandomly = "TeleportRandomly";
inline constexpr const char* kTeleportReset = "Reset";
inline constexpr const char* kTeleportRecenter = "Recenter";
inline constexpr const char* kTeleportWithoutPlayer =
    "Teleport: no object tagged \"Player\" in the scene; the section buttons move nobody";
inline constexpr const char* kTeleportWithoutRenderer = "Teleport: the object carries no renderer to highlight";

}  // namespace navigation::texts

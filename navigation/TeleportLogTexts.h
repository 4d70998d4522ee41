#pragma once
// Every fixed text the section teleport writes to the log; errors are written with its object as
// their context.

namespace navigation::texts {

inline constexpr const char* teleportRandomly = "TeleportRandomly";
inline constexpr const char* teleportReset = "Reset";
inline constexpr const char* teleportRecenter = "Recenter";
inline constexpr const char* teleportWithoutPlayer =
    "Teleport: no object tagged \"Player\" in the scene; the section buttons move nobody";
inline constexpr const char* teleportWithoutRenderer = "Teleport: the object carries no renderer to highlight";

}  // namespace navigation::texts

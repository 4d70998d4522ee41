#pragma once
// The texts of the scene renderer's log lines and errors, in one place (fmt format strings).

namespace engine::render::scene_text {

inline constexpr const char* kUnknownPrimitive = "MeshRenderer on \"{}\": no primitive mesh is called \"{}\"";
inline constexpr const char* kBadMesh = "mesh \"{}\" cannot be drawn: {}";
inline constexpr const char* kEffectFailed = "image effect on \"{}\" failed: {}";
inline constexpr const char* kNoHeadlessScreen =
    "readScreen(): a window's screen is not read back; capture a camera's view instead";
inline constexpr const char* kBadSuperSize = "captureView(): a super size of {} is not a whole number of at least 1";

}  // namespace engine::render::scene_text

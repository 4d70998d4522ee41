#pragma once
// The texts the dwell-click ring writes to the engine log, in one place (fmt format strings).

namespace gaze::log_text {

inline constexpr const char* kNoReticlePointer =
    "GazeClick on \"{}\": the scene has no ReticlePointer; add one under the main camera of the VR head rig";

}  // namespace gaze::log_text

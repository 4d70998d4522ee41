#pragma once
// Every fixed text the dwell-click ring writes to the engine log, in one place.

namespace gaze::log_texts {

// fmt pattern: the path of the ring's object.
inline constexpr char kNoReticlePointer[] =
    "GazeClick on \"{}\": the scene has no ReticlePointer; add one under the main camera of the VR head rig";

}  // namespace gaze::log_texts

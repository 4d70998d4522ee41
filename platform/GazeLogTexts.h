#pragma once
// The texts the gaze pointer layer writes to the engine log, in one place (fmt format strings).

namespace platform::gaze_text {

inline constexpr const char* kTooFewSegments =
    "ReticlePointer on \"{}\": reticleSegments {} is fewer than 3; the ring uses 3";

}  // namespace platform::gaze_text

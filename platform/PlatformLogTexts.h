#pragma once
// Every fixed text the platform layer writes to the engine log, in one place.

namespace platform::log_texts {

// The gaze pointer. fmt pattern: the reticle's object path, then the segment count it was given.
inline constexpr char kTooFewSegments[] =
    "ReticlePointer on \"{}\": reticleSegments {} is fewer than 3; the ring uses 3";

}  // namespace platform::log_texts

#pragma once
// The texts the render module writes to the engine log, in one place (fmt format strings).

namespace engine::render::log_text {

inline constexpr const char* kSamplesClamped =
    "render target asks for {} samples but the device offers at most {}; using {}";
inline constexpr const char* kGlError = "OpenGL: {}";

}  // namespace engine::render::log_text

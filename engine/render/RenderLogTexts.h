#pragma once
// Every fixed text the render module writes to the engine log or puts in its errors, in one place (fmt
// format strings).

namespace engine::render::log_texts {

// The device: the samples asked for, offered and used; the driver's own message.
inline constexpr char kSamplesClamped[] =
    "render target asks for {} samples but the device offers at most {}; using {}";
inline constexpr char kGlError[] = "OpenGL: {}";

// The scene renderer: the object's path or the mesh's name first, then what is wrong.
inline constexpr char kUnknownPrimitive[] = "MeshRenderer on \"{}\": no primitive mesh is called \"{}\"";
inline constexpr char kBadMesh[] = "mesh \"{}\" cannot be drawn: {}";
inline constexpr char kEffectFailed[] = "image effect on \"{}\" failed: {}";
inline constexpr char kNoHeadlessScreen[] =
    "readScreen(): a window's screen is not read back; capture a camera's view instead";
inline constexpr char kBadSuperSize[] = "captureView(): a super size of {} is not a whole number of at least 1";

// The scene picture: the object's path first, then the size asked for and the limit, or the reason.
inline constexpr char kNoPictureCamera[] = "ScenePicture on \"{}\": the object has no Camera to draw the picture with";
inline constexpr char kNoPictureRenderer[] = "ScenePicture on \"{}\": the world has no Renderer to draw the picture";
inline constexpr char kBadPictureSize[] =
    "ScenePicture on \"{}\": a picture of {} x {} pixels is not within 1..{} on each side";
inline constexpr char kPictureDrawFailed[] = "ScenePicture on \"{}\": the picture could not be drawn: {}";

}  // namespace engine::render::log_texts

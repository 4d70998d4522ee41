/*
 * Keeps the wording of the log lines in one place, as inline constexpr arrays: the files that
 * include it share one definition, and fmt can check a pattern against its arguments at compile
 * time. The {} are unnamed, so their order is a contract with the code that formats them: swapping
 * two whose types both fit still compiles and gives a wrong line. CaptureFolderEscape() shows the
 * use, filling kOutsideCaptureFolder with a setting's name and then its quoted value.
 */
#pragma once
// Every fixed text the capture toolkit's components write to the log, with the component's object as the
// context. Texts with {} are fmt patterns. The debug texts are written only while `enableDebugging` is on.

namespace QuorToolKit::log_texts {

// Errors and warnings, written always.
inline constexpr char kSecondInstance[] = "More than one Quor360VRCamera instance detected.";
// Adjacent literals are joined with nothing between them, so each piece that continues has to end
// in its own space.
inline constexpr char kNoComputeShaders[] =
    "Orbicap requires compute shaders. Your system does not support them. On PC, compute shaders require DirectX 11, "
    "Windows Vista or later, and a GPU capable of Shader Model 5.0.";
// The minimum of 4 is part of the wording, not an argument, so a change of that limit has to be
// made here too.
inline constexpr char kWidthTooSmall[] = "Panorama Width must be at least 4. No panorama captured.";
inline constexpr char kInitializationFailed[] = "Initialization of Orbicap script failed. Cannot capture content.";
// Takes the sample count asked for, then the count the capture uses instead.
inline constexpr char kSamplesClamped[] =
    "Orbicap: Anti Aliasing={} is more than the graphics device offers; the capture uses {} samples.";
// Takes, in order, the panorama width, the SSAA factor, the view's width and height, and the
// largest side allowed.
inline constexpr char kViewSizeUnusable[] =
    "Orbicap: a panorama {} pixels wide with SSAA factor {} needs views of {} by {} pixels; each side must be 1 to {}. "
    "Initialization failed.";
// Takes the width asked for, the buffer limit in bytes, and the widest panorama that still fits.
inline constexpr char kPanoramaTooWide[] =
    "Orbicap: a panorama {} pixels wide needs more than one storage buffer of this graphics device holds ({} bytes); "
    "the widest it can capture with these settings is {} pixels. Initialization failed.";
inline constexpr char kNoCirclePoints[] =
    "Orbicap: a stereo capture needs at least one circle point, not {}. Initialization failed.";

inline constexpr char kNoTargetCamera[] = "No Target Camera Set";
inline constexpr char kNoCameras[] = "No cameras found to capture";
inline constexpr char kFailedToProduceImage[] = "Failed to produce image";
// The value received goes first and the expected one second; kStereoForceWait keeps the same
// order.
inline constexpr char kTextureToBufferForceWait[] =
    "TextureToBufferShader: Unexpected forceWaitResult value {}, should be {}";
inline constexpr char kStereoForceWait[] =
    "ConvertPanoramaStereoShader: Unexpected forceWaitResult value {}, should be {}";
inline constexpr char kOutOfGraphicsMemory[] =
    "Exhausted graphics memory while capturing panorama. Lower Panorama Width, increase Num Circle Points for "
    "stereoscopic images, disable Anti Aliasing, or disable Stereoscopic Capture.";
inline constexpr char kCaptureFailed[] = "Orbicap: the panorama capture failed: {}";
inline constexpr char kResourceMissing[] = "Orbicap: {}. Initialization failed.";

// The rule is worded as StaysInCaptureFolder() tests it, so a change there has to be made here and
// in kAudioOutsideCaptureFolder as well.
inline constexpr char kOutsideCaptureFolder[] =
    "Orbicap: {} {} would put files outside the capture folder; a scene's file names and sub-folders may not start "
    "with \"/\" or have a \"..\" step. No panorama captured.";

inline constexpr char kCaptureAbandoned[] =
    "Orbicap: the panorama was abandoned before its views were all rendered; nothing is saved.";

// Information, written always.
inline constexpr char kStillCapturing[] = "Still Capturing";

// Debug information.
inline constexpr char kSettingsChanged[] = "Settings changed, calling Reinitialize()";
inline constexpr char kNumberOfCameras[] = "Number of cameras: {}";
inline constexpr char kCameraDimensions[] = "Camera dimensions: {}x{}";
inline constexpr char kReinitialize[] = "Reinitialize";
inline constexpr char kKeyPressed[] = "Panorama capture key pressed, capturing {}";
inline constexpr char kFadeOut[] = "Doing fade out";
inline constexpr char kFadeIn[] = "Fading back in";
inline constexpr char kStartingCapture[] = "Starting panorama capture";
inline constexpr char kRenderingViews[] = "Rendering camera views";
inline constexpr char kCameraName[] = "Camera name: {}";
inline constexpr char kInvokingReprojection[] = "Invoking GPU shader for equirectangular reprojection";
inline constexpr char kCaptureTime[] = "Time to take panorama screenshot: {} sec";

// The audio recorder (QuorAudioCapture.h). {} is a file error: the path and the reason.
inline constexpr char kNoCaptureController[] = "Error: No Quor360VRCamera Found";
inline constexpr char kAudioStarted[] = "Started Audio Recording";
inline constexpr char kAudioStopped[] = "Stopped Audio Recording";
inline constexpr char kAudioNotCreated[] = "The audio recording was not started: {}";
inline constexpr char kAudioOutsideCaptureFolder[] =
    "The audio recording was not started: fileName {} would put it outside the capture folder; a scene's file "
    "names may not start with \"/\" or have a \"..\" step.";
// WAV files keep their sizes in 32-bit fields, which is where the 4 GiB limit comes from.
inline constexpr char kAudioSizeLimit[] =
    "The audio recording {} stopped at the 4 GiB size limit of WAV files; the sound after it is not recorded.";
inline constexpr char kAudioWriteFailed[] = "The audio recording stopped: {}";
inline constexpr char kAudioHeaderFailed[] = "The audio recording has no valid header: {}";

}  // namespace QuorToolKit::log_texts

#pragma once
// Every fixed text the capture toolkit's components write to the log, with the component's object as the
// context. Texts with {} are fmt patterns. The debug texts are written only while `enableDebugging` is on.

namespace QuorToolKit::texts {

// Errors and warnings, written always.
inline constexpr const char* kSecondInstance = "More than one Quor360VRCamera instance detected.";
inline constexpr const char* kNoComputeShaders =
    "Orbicap requires compute shaders. Your system does not support them. On PC, compute shaders require DirectX 11, "
    "Windows Vista or later, and a GPU capable of Shader Model 5.0.";
inline constexpr const char* kWidthTooSmall = "Panorama Width must be at least 4. No panorama captured.";
inline constexpr const char* kInitializationFailed = "Initialization of Orbicap script failed. Cannot capture content.";
inline constexpr const char* kSamplesClamped =
    "Orbicap: Anti Aliasing={} is more than the graphics device offers; the capture uses {} samples.";
inline constexpr const char* kViewSizeUnusable =
    "Orbicap: a panorama {} pixels wide with SSAA factor {} needs views of {} by {} pixels; each side must be 1 to {}. "
    "Initialization failed.";
inline constexpr const char* kNoCirclePoints =
    "Orbicap: a stereo capture needs at least one circle point, not {}. Initialization failed.";

inline constexpr const char* kNoTargetCamera = "No Target Camera Set";
inline constexpr const char* kNoCameras = "No cameras found to capture";
inline constexpr const char* kFailedToProduceImage = "Failed to produce image";
inline constexpr const char* kTextureToBufferForceWait =
    "TextureToBufferShader: Unexpected forceWaitResult value {}, should be {}";
inline constexpr const char* kStereoForceWait =
    "ConvertPanoramaStereoShader: Unexpected forceWaitResult value {}, should be {}";
inline constexpr const char* kOutOfGraphicsMemory =
    "Exhausted graphics memory while capturing panorama. Lower Panorama Width, increase Num Circle Points for "
    "stereoscopic images, disable Anti Aliasing, or disable Stereoscopic Capture.";
inline constexpr const char* kCaptureFailed = "Orbicap: the panorama capture failed: {}";
inline constexpr const char* kResourceMissing = "Orbicap: {}. Initialization failed.";

// Information, written always.
inline constexpr const char* kStillCapturing = "Still Capturing";

// Debug information.
inline constexpr const char* kSettingsChanged = "Settings changed, calling Reinitialize()";
inline constexpr const char* kNumberOfCameras = "Number of cameras: {}";
inline constexpr const char* kCameraDimensions = "Camera dimensions: {}x{}";
inline constexpr const char* kReinitialize = "Reinitialize";
inline constexpr const char* kKeyPressed = "Panorama capture key pressed, capturing {}";
inline constexpr const char* kFadeOut = "Doing fade out";
inline constexpr const char* kFadeIn = "Fading back in";
inline constexpr const char* kStartingCapture = "Starting panorama capture";
inline constexpr const char* kRenderingViews = "Rendering camera views";
inline constexpr const char* kCameraName = "Camera name: {}";
inline constexpr const char* kInvokingReprojection = "Invoking GPU shader for equirectangular reprojection";
inline constexpr const char* kCaptureTime = "Time to take panorama screenshot: {} sec";

// The audio recorder (QuorAudioCapture.h). {} is a file error: the path and the reason.
inline constexpr const char* kNoCaptureController = "Error: No Quor360VRCamera Found";
inline constexpr const char* kAudioStarted = "Started Audio Recording";
inline constexpr const char* kAudioStopped = "Stopped Audio Recording";
inline constexpr const char* kAudioNotCreated = "The audio recording was not started: {}";
inline constexpr const char* kAudioSizeLimit =
    "The audio recording {} stopped at the 4 GiB size limit of WAV files; the sound after it is not recorded.";
inline constexpr const char* kAudioWriteFailed = "The audio recording stopped: {}";
inline constexpr const char* kAudioHeaderFailed = "The audio recording has no valid header: {}";

}  // namespace QuorToolKit::texts

/*
 * Turns key presses into panorama captures, single images or a numbered sequence, and keeps the
 * compute kernels configured for the image asked for. start() loads the shaders and configures
 * once; from then on frame() polls the keys, settles width and mode, rebuilds if the settings have
 * moved away from the snapshot, and starts or continues a capture. The snapshot is the set of
 * values the kernels were given, while the component's own fields may change between frames. While
 * initializeFailed_ is set, a key press brings refusals instead of an image.
 */
#include "capture/Quor360VRCamera.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "capture/CaptureLogTexts.h"
#include "capture/CaptureRig.h"
#include "capture/ImageFileName.h"
#include "capture/PanoramaSize.h"
#include "capture/QuorFadeController.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Services.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/paint/RenderError.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ShaderDirectory.h"
#include "engine/render/Texture.h"
#include "platform/MaterialFile.h"
#include "platform/VrRendering.h"

namespace QuorToolKit {
namespace {

using engine::render::ComputeShader;

// The world's registered capture component.
struct CaptureInstance {
    engine::Ref<Quor360VRCamera> instance;
};

constexpr double SequenceStartDelay = 0.2;  // scaled seconds between the video key and the first frame
constexpr float GammaSpaceGamma = 1.0f;     // the renderer works in gamma space: texels are stored as they are

}  // namespace

Quor360VRCamera::Quor360VRCamera() = default;
Quor360VRCamera::~Quor360VRCamera() = default;

// Gives null when the world has no CaptureInstance entry, so the result must be tested before use.
Quor360VRCamera* Quor360VRCamera::Instance(engine::World& world) {
    CaptureInstance* registered = world.services().find<CaptureInstance>();
    return registered ? registered->instance.get() : nullptr;
}

// The first component keeps the registration; a later one logs the error and leaves the reference
// as it was.
void Quor360VRCamera::setUp() {
    auto& registered = world().services().get<CaptureInstance>();
    if (registered.instance) {
        log().error(log_texts::kSecondInstance, &object());
        return;
    }
    registered.instance = engine::Ref<Quor360VRCamera>(*this);
}

void Quor360VRCamera::start() {
    if (ComputeShader::supported()) {
        const std::filesystem::path folder = engine::render::shaderDirectory(world());
        // The three loads share one try: if the first throws, the other two stay empty as well.
        // ReinitializeBody() tests all three before it uses them.
        try {
            convertPanoramaShader.emplace("ConvertPanoramaShader", folder);
            convertPanoramaStereoShader.emplace("ConvertPanoramaStereoShader", folder);
            textureToBufferShader.emplace("TextureToBufferShader", folder);
        } catch (const engine::render::RenderError& e) {
            log().error(fmt::format(log_texts::kResourceMissing, e.what()), &object());
        }
    }
    // A world knows no material loader until a module registers one; without it the fades would draw nothing.
    platform::registerMaterialLoader(world().resources());
    fadeMaterial = world().resources().load<engine::render::Material>("Fader");
    // Checked as the scene gave them: a folder put in place of the sub-folder later is the user's own.
    folderEscape_ = CaptureFolderEscape(*this);
    saveImagePath = PrefixedSaveImagePath(saveImagePath);
    // Configured for the still key from the start: the first still then needs no rebuild, and a scene that never
    // captures holds views of that size rather than of the widest panorama.
    if (stillResolutionWidth >= MinPanoramaWidth) resolutionWidth = stillResolutionWidth;
    // A failure here is logged and the component lives on, already emptied by Reinitialize() and
    // with initializeFailed_ set.
    try {
        Reinitialize();
    } catch (const std::exception& e) {
        log().error(fmt::format(log_texts::kCaptureFailed, e.what()), &object());
    }
}

void Quor360VRCamera::frame() {
    try {
        handleKeys();
    } catch (const std::exception& e) {
        log().error(fmt::format(log_texts::kCaptureFailed, e.what()), &object());
    }
}

// A running sequence is stopped first, because it has changed the capture frame rate and perhaps
// the world's VR rendering, which must be put back. forceWaitTexture needs its own reset since
// Cleanup() leaves it alone.
void Quor360VRCamera::destroyed() {
    if (capturingEveryFrame_) StopCaptureEveryFrame();
    Cleanup();
    forceWaitTexture.reset();
}

// An exception halfway through would leave a rig or configuration without its kernels, so
// everything is dropped before the caller sees the error.
void Quor360VRCamera::Reinitialize() {
    try {
        ReinitializeBody();
    } catch (...) {
        Cleanup();
        throw;
    }
}

void Quor360VRCamera::ReinitializeBody() {
    Log(log_texts::kSettingsChanged);
    // Set before the first step that can fail and cleared on the last line, so an early return or
    // an exception leaves captures refused.
    initializeFailed_ = true;
    if (!ComputeShader::supported()) {
        log().warning(log_texts::kNoComputeShaders, &object());
        return;
    }
    // Everything below is built from this copy. handleKeys() compares it with the live fields to
    // see whether a rebuild is due.
    snapshot = currentShape();
    Cleanup();
    config_ = Configure(snapshot, engine::render::GraphicsContext::current().limits(), log(), &object());
    if (!config_ || !convertPanoramaShader || !convertPanoramaStereoShader || !textureToBufferShader) {
        // Needed when Configure() succeeded but a shader is missing: no configuration is kept
        // without kernels to go with it.
        config_.reset();
        return;
    }
    rig = std::make_unique<CaptureRig>(scene());
    for (const std::string& line : ConfigurationDebugLines(*config_)) Log(line);
    forceWaitTexture = std::make_unique<engine::render::Texture>(1, 1);
    setUpKernels(*config_);
    initializeFailed_ = false;
}

// Works equally on a component that holds nothing, as on the first configuration. The index −1
// means the kernel has not been looked up; the snapshot and initializeFailed_ are left to the
// caller.
void Quor360VRCamera::Cleanup() {
    rig.reset();
    config_.reset();
    cubemapRenderTexture.reset();
    convertPanoramaKernelIdxs = {-1, -1, -1};
    textureToBufferIdx = renderStereoIdx = -1;
    resultPixels = {};
}

void Quor360VRCamera::setUpKernels(const CaptureConfiguration& config) {
    const int width = snapshot.resolutionWidth;
    // The order follows MonoKernel (general, positiveY, negativeY), because
    // CubemapToEquirectangular() uses that enum as its index. startY and sliceHeight are not set
    // here: they change with the slice.
    convertPanoramaKernelIdxs = {convertPanoramaShader->findKernel("CubeMapToEquirectangular"),
                                 convertPanoramaShader->findKernel("CubeMapToEquirectangularPositiveY"),
                                 convertPanoramaShader->findKernel("CubeMapToEquirectangularNegativeY")};
    for (const int kernel : convertPanoramaKernelIdxs) {
        convertPanoramaShader->setInt(kernel, "equirectangularWidth", width);
        convertPanoramaShader->setInt(kernel, "equirectangularHeight", config.panoramaHeight);
        convertPanoramaShader->setInt(kernel, "ssaaFactor", snapshot.ssaaFactor);
        convertPanoramaShader->setInt(kernel, "cameraWidth", config.cameraWidth);
        convertPanoramaShader->setInt(kernel, "cameraHeight", config.cameraHeight);
    }
    textureToBufferIdx = textureToBufferShader->findKernel("TextureToBuffer");
    textureToBufferShader->setInt(textureToBufferIdx, "width", config.cameraWidth);
    textureToBufferShader->setInt(textureToBufferIdx, "height", config.cameraHeight);
    textureToBufferShader->setFloat(textureToBufferIdx, "gamma", GammaSpaceGamma);
    renderStereoIdx = convertPanoramaStereoShader->findKernel("RenderStereo");
    // A mono configuration leaves the stereo parameters unset, so switching to stereo requires a
    // rebuild; chooseMode() reports the switch for that reason.
    if (snapshot.captureStereoscopic) setUpStereoKernel(config);
}

// The values come from the snapshot and the configuration derived from it, not from the live
// fields, so all of them describe the same shape.
void Quor360VRCamera::setUpStereoKernel(const CaptureConfiguration& config) {
    ComputeShader& shader = *convertPanoramaStereoShader;
    const int kernel = renderStereoIdx;
    shader.setFloat(kernel, "tanHalfHFov", config.tanHalfHFov);
    shader.setFloat(kernel, "tanHalfVFov", config.tanHalfVFov);
    shader.setFloat(kernel, "hFovAdjust", config.hFovAdjust);
    shader.setFloat(kernel, "vFovAdjust", config.vFovAdjust);
    shader.setFloat(kernel, "interpupillaryDistance", snapshot.interpupillaryDistance);
    shader.setFloat(kernel, "circleRadius", config.circleRadius);
    shader.setInt(kernel, "numCirclePoints", snapshot.numCirclePoints);
    shader.setInt(kernel, "equirectangularWidth", snapshot.resolutionWidth);
    shader.setInt(kernel, "equirectangularHeight", config.panoramaHeight);
    shader.setInt(kernel, "cameraWidth", config.cameraWidth);
    shader.setInt(kernel, "cameraHeight", config.cameraHeight);
    shader.setInt(kernel, "ssaaFactor", snapshot.ssaaFactor);
}

// The new values reach the kernels later, when handleKeys() finds the shape changed with no pass
// running.
void Quor360VRCamera::setCaptureCircle(int circlePoints, float eyeDistance) {
    numCirclePoints = circlePoints;
    interpupillaryDistance = eyeDistance;
}

// A change in a field listed here triggers a rebuild in handleKeys(). A new setting that the
// kernels or views depend on must be added, in the position CaptureShape expects.
CaptureShape Quor360VRCamera::currentShape() const {
    return {captureStereoscopic, resolutionWidth, interpupillaryDistance, numCirclePoints, ssaaFactor, antiAliasing};
}

void Quor360VRCamera::Log(std::string_view text) const {
    if (enableDebugging) log().info(text, &object());
}

// The order of the tests matters: folder, running pass, then width and initialisation, before
// anything is rebuilt or captured. Frames without a key count too: they pick up changed settings
// and take the next image of a sequence.
void Quor360VRCamera::handleKeys() {
    const bool stillKey = input().keyDown(captureStillKey);
    const bool stereoKey = input().keyDown(captureStill3DKey);
    const bool videoKey = input().keyDown(captureVideoKey);
    const bool keyDown = stillKey || stereoKey || videoKey;
    // A refused folder also ends the idle work: settings changed meanwhile cause no rebuild.
    if (folderEscape_) {
        if (keyDown) log().error(*folderEscape_, &object());
        return;
    }
    if (keyDown && Capturing) {
        log().info(log_texts::kStillCapturing, &object());  // the running pass keeps its configuration
        return;
    }
    // Placed after the Capturing test, so a key cannot change the width under a running pass. With
    // several keys down the last assignment gives the width.
    if (stillKey) resolutionWidth = stillResolutionWidth;
    if (stereoKey) resolutionWidth = still3DResolutionWidth;
    if (videoKey) resolutionWidth = videoResolutionWidth;
    if (initializeFailed_ || resolutionWidth < MinPanoramaWidth) {
        // This state can last for many frames, so without a key it stays silent; a width of 3 is
        // reported once per key press rather than once per frame.
        if (!keyDown) return;
        createSaveFolder();
        for (const std::string_view refusal : CaptureRefusals(resolutionWidth, initializeFailed_))
            log().error(refusal, &object());
        return;
    }
    if (Capturing) return;  // settings changed during a pass take effect after it
    // chooseMode() must be the left operand because it also sets the mode: on the right it would
    // be skipped whenever the shape already differed.
    if (chooseMode(stillKey, stereoKey, videoKey) || currentShape() != snapshot) {
        Log(log_texts::kReinitialize);
        Reinitialize();
        // Reinitialize() can fail without throwing, for example when Configure() gives nothing, so
        // the flag has to be tested again.
        if (initializeFailed_) return;
    }
    if (capturingEveryFrame_) {
        captureSequenceFrame(videoKey);
    } else if (keyDown) {
        if (captureEveryFrame) {
            // No image is taken yet. The routine sets capturingEveryFrame_ after its delay, and
            // later frames then go through the branch above.
            StartCaptureEveryFrame();
            return;
        }
        const std::string name = FilenameBase(captureFileName, world().localClock().now());
        Log(fmt::format(log_texts::kKeyPressed, name));
        CaptureScreenshotAsync(name);
    }
}

// Sets the mode the keys ask for; true when it switches between mono and stereo against the configuration.
bool Quor360VRCamera::chooseMode(bool stillKey, bool stereoKey, bool videoKey) {
    if (stereoKey) {
        createSaveFolder();
        captureStereoscopic = true;
        captureEveryFrame = false;
    } else if ((videoKey || stillKey) && !capturingEveryFrame_) {
        createSaveFolder();
        captureStereoscopic = false;
        captureEveryFrame = videoKey;
    }
    return captureStereoscopic != snapshot.captureStereoscopic;
}

void Quor360VRCamera::captureSequenceFrame(bool videoKey) {
    // A limit of 0 or less means no limit. With a limit of 3, frames 0, 1 and 2 are saved and the
    // next call stops without saving.
    if (videoKey || (maxFramesToRecord > 0 && frameNumber_ >= maxFramesToRecord)) {
        StopCaptureEveryFrame();
        captureEveryFrame = false;
        return;
    }
    // The number is padded with zeros but not cut: with 4 digits frame 7 ends in _0007, with 2
    // digits frame 100 ends in _100.
    CaptureScreenshotSync(fmt::format("{}_{:0{}}", videoBaseName, frameNumber_, frameNumberDigits));
    ++frameNumber_;
}

// A folder that cannot be made shows when the image is saved into it, with the file's path.
void Quor360VRCamera::createSaveFolder() const {
    std::error_code ignored;
    if (!saveImagePath.empty()) std::filesystem::create_directories(saveImagePath, ignored);
}

void Quor360VRCamera::StartCaptureEveryFrame() { startRoutine(StartFullCapture()); }

engine::Routine Quor360VRCamera::StartFullCapture() {
    if (disableOVR) platform::setVrRenderingEnabled(world(), false);
    co_await engine::seconds(SequenceStartDelay);
    time().setCaptureFramerate(frameRate);
    // Taken once per sequence, so its images share one base name and differ by their number.
    videoBaseName = FilenameBase(captureFileName, world().localClock().now());
    frameNumber_ = 0;
    // Set last: from here on handleKeys() captures a frame per update, and the frame rate, base
    // name and number must be ready by then.
    capturingEveryFrame_ = true;
}

// Counterpart of StartFullCapture(). disableOVR is read again here, so it must keep its value
// during a sequence for VR rendering to be switched back.
void Quor360VRCamera::StopCaptureEveryFrame() {
    time().setCaptureFramerate(0);
    capturingEveryFrame_ = false;
    if (disableOVR) platform::setVrRenderingEnabled(world(), true);
}

void Quor360VRCamera::CaptureScreenshotAsync(const std::string& filenameBase) {
    startRoutine(CaptureScreenshotAsyncHelper(filenameBase, true));
}

// Drives the same routine as the asynchronous capture to its end within this call, so it is over
// before captureSequenceFrame() advances the number.
void Quor360VRCamera::CaptureScreenshotSync(const std::string& filenameBase) {
    CaptureScreenshotAsyncHelper(filenameBase, false).stepToEnd();
}

// The controls are passed by value down to Fade(), whose coroutine then owns them while it is
// suspended; a reference could outlive the caller's list.
engine::Routine Quor360VRCamera::FadeOut(FadeControls fadeControls) { return Fade(std::move(fadeControls), true); }

engine::Routine Quor360VRCamera::FadeIn(FadeControls fadeControls) { return Fade(std::move(fadeControls), false); }

// Out: from fadeColor with alpha 0 to alpha 1 over fadeTime, overlays enabled first. In: from fadeColor's own
// alpha down to 0, overlays disabled last. Each step waits for the end of a frame and adds its scaled time.
engine::Routine Quor360VRCamera::Fade(FadeControls fadeControls, bool out) {
    // Without a material the fade draws nothing but still takes its time and switches the
    // overlays.
    const auto setAlpha = [this](float alpha) {
        if (fadeMaterial) fadeMaterial->setColor({fadeColor.r, fadeColor.g, fadeColor.b, alpha});
    };
    // VR rendering returns before the picture clears and, when fading out, goes after it is
    // covered, so the switch happens with the overlays up.
    if (!out && disableOVR) platform::setVrRenderingEnabled(world(), true);
    Log(out ? log_texts::kFadeOut : log_texts::kFadeIn);
    double elapsed = 0.0;
    // The alpha is set before the overlays are enabled, otherwise they could show the material's
    // previous alpha first.
    setAlpha(out ? 0.0f : fadeColor.a);
    if (out) SetFadersEnabled(fadeControls, true);
    while (elapsed < fadeTime) {
        co_await engine::endOfFrame();
        elapsed += time().deltaTime();
        // The last step usually overshoots: with a fadeTime of 0.5 and steps of 0.2, progress runs
        // 0.4, 0.8, then 1.2 held to 1, so the fade ends on its exact final alpha.
        const float progress = std::clamp(float(elapsed / fadeTime), 0.0f, 1.0f);
        setAlpha(out ? progress : 1.0f - progress);
    }
    if (out && disableOVR) platform::setVrRenderingEnabled(world(), false);
    if (!out) SetFadersEnabled(fadeControls, false);
}

// Null entries in the list are skipped.
void Quor360VRCamera::SetFadersEnabled(const FadeControls& fadeControls, bool value) {
    for (const auto& fader : fadeControls)
        if (fader) fader->setEnabled(value);
}

}  // namespace QuorToolKit

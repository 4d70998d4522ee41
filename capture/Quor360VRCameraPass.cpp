// The capture pass of Quor360VRCamera: the views of the capture rig rendered one by one into the capture
// target, each packed into the camera pixel buffer by TextureToBuffer, then reprojected into the panorama and
// handed to the save thread. An asynchronous pass (a still) spreads over frames and fades the screen out and in
// around the work; a synchronous one (a sequence frame) runs within one call.

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>

#include "capture/CaptureLogTexts.h"
#include "capture/CaptureRig.h"
#include "capture/ImageFileName.h"
#include "capture/ImageLogQueue.h"
#include "capture/ImageSaveThread.h"
#include "capture/PackedColor.h"
#include "capture/PanoramaSize.h"
#include "capture/Quor360VRCamera.h"
#include "capture/QuorCopyCamImageEffect.h"
#include "capture/QuorFadeController.h"
#include "capture/StereoResult.h"
#include "capture/StereoSchedule.h"
#include "capture/ViewPoses.h"
#include "codec/Image.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/paint/RenderError.h"
#include "engine/render/Camera.h"
#include "engine/render/ComputeBuffer.h"
#include "engine/render/ComputeKernelSource.h"
#include "engine/render/ComputeShader.h"
#include "engine/render/ExhaustedGraphicsMemory.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace QuorToolKit {

using engine::render::Camera;
using engine::render::ComputeBuffer;
using engine::render::ComputeShader;

// The GPU buffers of one pass; they go with it. A mono pass has one result buffer for a slice at a time, a stereo
// pass the bands of its whole result.
struct PassBuffers {
    std::unique_ptr<ComputeBuffer> cameraPixelsBuffer;
    std::unique_ptr<ComputeBuffer> convertPanoramaResultBuffer;
    std::optional<StereoResult> stereoResult;
    std::unique_ptr<ComputeBuffer> forceWaitResultTextureToBufferBuffer;
    std::unique_ptr<ComputeBuffer> forceWaitResultConvertPanoramaStereoBuffer;
};

namespace {

constexpr int TextureToBufferForceWaitBase = 1000000;
constexpr uint32_t NoSentinel = 0;  // what a sentinel element holds until a kernel writes it

// A new buffer's contents are undefined: its sentinel element is cleared, so only a kernel can set it.
std::unique_ptr<ComputeBuffer> bufferWithoutSentinel(size_t count) {
    // The sentinel is the last element, so count must be at least 1; with 0 the index count - 1
    // would wrap. Callers hand the same index to the kernels: a count of 5 puts it at 4.
    auto buffer = std::make_unique<ComputeBuffer>(count, sizeof(uint32_t));
    buffer->setData(std::span(&NoSentinel, 1), count - 1);
    return buffer;
}

// Stage times for reports, on the machine's clock: the world's clock does not advance within a frame.
double wallSeconds() { return engine::SteadyClock().now(); }

uint32_t readWord(const ComputeBuffer& buffer) {
    uint32_t word = 0;
    buffer.getData(std::span(&word, 1));
    return word;
}

std::vector<engine::Ref<Camera>> refsOf(const std::vector<Camera*>& cameras) {
    // An asynchronous pass waits for frames between choosing its cameras and drawing them, and a
    // camera may be destroyed meanwhile. The pass therefore holds Refs across the waits and turns
    // them back into pointers with alive().
    std::vector<engine::Ref<Camera>> refs;
    for (Camera* camera : cameras) refs.emplace_back(camera);
    return refs;
}

// The cameras that are still there, in their order.
std::vector<Camera*> alive(const std::vector<engine::Ref<Camera>>& cameras) {
    std::vector<Camera*> found;
    for (const auto& camera : cameras)
        if (camera) found.push_back(camera.get());
    return found;
}

}  // namespace

std::vector<Camera*> Quor360VRCamera::GetCaptureCameras() {
    if (targetCamera) return {targetCamera.get()};
    log().error(log_texts::kNoTargetCamera, &object());
    return {};
}

engine::Routine Quor360VRCamera::CaptureScreenshotAsyncHelper(std::string filenameBase, bool async) {
    while (async && Capturing) co_await engine::nextFrame();
    Capturing = true;
    CaptureOutcome outcome;
    const auto end = [&] {
        Capturing = false;
        if (captureEnded) captureEnded(outcome);
    };
    if (!OnCaptureStart()) co_return end();
    std::vector<Camera*> found = GetCaptureCameras();
    std::stable_sort(found.begin(), found.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    if (found.empty()) {
        log().warning(log_texts::kNoCameras, &object());
        outcome.error = log_texts::kNoCameras;
        co_return end();
    }
    if (!config_ || !rig || !rig->intact()) {
        log().error(log_texts::kInitializationFailed, &object());
        outcome.error = log_texts::kInitializationFailed;
        co_return end();
    }
    const std::vector<engine::Ref<Camera>> cameras = refsOf(found);
    Log(log_texts::kStartingCapture);
    const FadeControls fadeControls = addFadeOverlays();
    if (fadeDuringCapture && async) co_await startRoutine(FadeOut(fadeControls));
    co_await engine::endOfFrame();
    co_await engine::endOfFrame();

    PassBuffers buffers;
    const int width = snapshot.resolutionWidth;
    const int height = ImageHeight(width, snapshot.captureStereoscopic);
    codec::Image bitmap(width, height);
    std::vector<uint8_t> pixelValues;
    std::string failure;
    bool produced = false;
    bool abandoned = false;
    try {
        bindPassBuffers(buffers);
        const double startTime = wallSeconds();
        abandoned = !renderViews(alive(cameras), buffers, outcome.timings);
        AfterRenderPanorama();
        // Said at once: whoever abandons it may end the run before the pass's next frame.
        if (abandoned) {
            log().warning(log_texts::kCaptureAbandoned, &object());
            outcome.error = log_texts::kCaptureAbandoned;
        } else {
            outcome.filePath = ImageFilePath(ImageFolder(saveImagePath), filenameBase, imageFormat);
            pixelValues.assign(bitmap.stride * size_t(height), 0);
            const double reprojectionStart = wallSeconds();
            if (!reproject(buffers, pixelValues, int(bitmap.stride))) failure = log_texts::kOutOfGraphicsMemory;
            outcome.timings.reprojection = wallSeconds() - reprojectionStart;
            produced = failure.empty() && pixelValues[3] == 255;
            std::memcpy(bitmap.pixels.data(), pixelValues.data(), pixelValues.size());
            Log(fmt::format(log_texts::kCaptureTime, float(wallSeconds() - startTime)));
        }
    } catch (const engine::render::ExhaustedGraphicsMemory&) {
        failure = log_texts::kOutOfGraphicsMemory;
    } catch (const engine::render::RenderError& e) {
        failure = fmt::format(log_texts::kCaptureFailed, e.what());
    }
    pixelValues = {};
    co_await engine::endOfFrame();
    co_await engine::endOfFrame();

    if (produced) {
        const double saveStart = wallSeconds();
        ImageLogQueue saveLog;
        const ImageSaveThread save(std::move(bitmap), LayoutOf(snapshot.captureStereoscopic), outcome.filePath,
                                   FormatToDrawingFormat(imageFormat), saveLog.sink());
        if (async) {
            while (save.running()) co_await engine::nextFrame();
        } else {
            save.waitYielding();
        }
        outcome.timings.save = wallSeconds() - saveStart;
        for (const std::string& line : saveLog.drain()) Log(line);
        outcome.saved = bool(save.status());
        if (!outcome.saved) outcome.error = save.status().error().message();
    }
    bitmap = {};
    buffers = {};
    if (!failure.empty()) {
        log().error(failure, &object());
        outcome.error = failure;
    } else if (produced && !outcome.saved) {
        log().error(outcome.error, &object());
    }
    if (async && fadeDuringCapture) co_await startRoutine(FadeIn(fadeControls));
    for (const auto& fader : fadeControls)
        if (fader) scene().destroy(*fader);
    if (!produced && !abandoned && failure.empty() && Camera::main(scene())) {
        log().error(log_texts::kFailedToProduceImage, &object());
        outcome.error = log_texts::kFailedToProduceImage;
    }
    end();
}

// An overlay on every enabled camera that draws to the screen, disabled until a fade needs it.
FadeControls Quor360VRCamera::addFadeOverlays() {
    FadeControls fadeControls;
    for (Camera* camera : Camera::allCameras(scene())) {
        if (!camera->isActiveAndEnabled() || camera->targetTexture) continue;
        auto& fader = camera->object().addComponent<QuorFadeController>();
        fader.fadeSourceMaterial = fadeMaterial;
        fadeControls.emplace_back(fader);
    }
    SetFadersEnabled(fadeControls, false);
    return fadeControls;
}

// ExhaustedGraphicsMemory, before anything is bound, when a buffer is more than the device holds.
void Quor360VRCamera::bindPassBuffers(PassBuffers& buffers) {
    const CaptureConfiguration& config = *config_;
    buffers.cameraPixelsBuffer = bufferWithoutSentinel(config.cameraPixelCount);
    const int cameraPixelsSentinelIdx = int(config.cameraPixelCount - 1);
    if (snapshot.captureStereoscopic) {
        bindStereoBuffers(buffers, cameraPixelsSentinelIdx);
    } else {
        buffers.convertPanoramaResultBuffer = bufferWithoutSentinel(config.resultPixelCount);
        for (const int kernel : convertPanoramaKernelIdxs) {
            convertPanoramaShader->setBuffer(kernel, "result", *buffers.convertPanoramaResultBuffer);
            convertPanoramaShader->setBuffer(kernel, "cameraPixels", *buffers.cameraPixelsBuffer);
            convertPanoramaShader->setInt(kernel, "cameraPixelsSentinelIdx", cameraPixelsSentinelIdx);
            convertPanoramaShader->setInt(kernel, "sentinelIdx", int(config.resultPixelCount - 1));
        }
    }
    buffers.forceWaitResultTextureToBufferBuffer = std::make_unique<ComputeBuffer>(1, sizeof(uint32_t));
    textureToBufferShader->setBuffer(textureToBufferIdx, "result", *buffers.cameraPixelsBuffer);
    textureToBufferShader->setInt(textureToBufferIdx, "sentinelIdx", cameraPixelsSentinelIdx);
    textureToBufferShader->setBuffer(textureToBufferIdx, "forceWaitResultBuffer",
                                     *buffers.forceWaitResultTextureToBufferBuffer);
}

// The stereo result in as many bands as the device's storage blocks need; too many is exhausted memory.
void Quor360VRCamera::bindStereoBuffers(PassBuffers& buffers, int cameraPixelsSentinelIdx) {
    const size_t blockBytes = engine::render::GraphicsContext::current().limits().maxStorageBlockBytes;
    const std::optional<StereoBands> bands =
        PlanStereoBands(snapshot.resolutionWidth, config_->panoramaHeight, blockBytes);
    if (!bands) {
        const size_t words = size_t(snapshot.resolutionWidth) * size_t(ImageHeight(snapshot.resolutionWidth, true));
        throw engine::render::ExhaustedGraphicsMemory("stereo panorama result", words * sizeof(uint32_t),
                                                      blockBytes * MaxStereoResultBands);
    }
    ComputeShader& shader = *convertPanoramaStereoShader;
    buffers.stereoResult.emplace(*bands);
    buffers.stereoResult->bind(shader, renderStereoIdx);
    buffers.forceWaitResultConvertPanoramaStereoBuffer = std::make_unique<ComputeBuffer>(1, sizeof(uint32_t));
    shader.setBuffer(renderStereoIdx, "forceWaitResultBuffer", *buffers.forceWaitResultConvertPanoramaStereoBuffer);
    shader.setBuffer(renderStereoIdx, "cameraPixels", *buffers.cameraPixelsBuffer);
    shader.setInt(renderStereoIdx, "cameraPixelsSentinelIdx", cameraPixelsSentinelIdx);
    shader.setInt(renderStereoIdx, "circlePointCircularBufferSize", config_->circleBufferSize);
}

bool Quor360VRCamera::renderViews(const std::vector<Camera*>& cameras, PassBuffers& buffers, CaptureTimings& timings) {
    if (!engine::render::Renderer::of(world())) throw engine::render::RenderError("no renderer draws this world");
    Log(log_texts::kRenderingViews);
    std::vector<std::vector<InstanceMethodPair>> effects;
    for (Camera* camera : cameras) {
        Log(fmt::format(log_texts::kCameraName, camera->object().name()));
        effects.push_back(QuorCopyCamImageEffect::GenerateMethodList(*camera));
    }
    // Made at the first capture, not at start: a scene that never captures never holds a view's target.
    if (!cubemapRenderTexture)
        cubemapRenderTexture =
            std::make_shared<engine::render::RenderTarget>(config_->cameraWidth, config_->cameraHeight,
                                                           config_->multisampleCount, log());
    BeforeRenderPanorama();
    std::optional<StereoSchedule> schedule;
    if (snapshot.captureStereoscopic) schedule.emplace(*config_);
    const double start = wallSeconds();
    for (int i = 0, monoSlot = 0; i < config_->numViews; ++i, ++monoSlot) {
        if (abandonRequested && abandonRequested()) return false;
        placePivot(i);
        for (size_t c = 0; c < cameras.size(); ++c) renderCamera(*cameras[c], effects[c]);
        copyView(i, schedule ? schedule->slot() : monoSlot, buffers);
        if (viewsRendered) viewsRendered(i + 1, config_->numViews);
        if (!schedule) continue;
        if (const std::optional<StereoDispatch> dispatch = schedule->viewRendered(i))
            dispatchStereo(*dispatch, buffers, timings.kernels);
    }
    timings.views = wallSeconds() - start - timings.kernels;
    return true;
}

void Quor360VRCamera::placePivot(int view) {
    engine::Transform& pivot = rig->pivot();
    if (snapshot.captureStereoscopic) {
        const StereoViewPose pose = StereoViewPoseOf(*config_, view);
        pivot.setLocalPosition(pose.localPosition);
        pivot.setLocalEulerAngles(pose.eulerAngles);
    } else {
        pivot.setLocalPosition(engine::Vec3(0.0f));
        pivot.setLocalEulerAngles(MonoViewEulerAngles(view));
    }
}

// Packs the rendered view into its slot of the camera pixel buffer, once the GPU has finished drawing it.
void Quor360VRCamera::copyView(int view, int slot, PassBuffers& buffers) {
    const int width = config_->cameraWidth;
    const int height = config_->cameraHeight;
    {
        const engine::render::RenderTargetBinding bound(*cubemapRenderTexture);
        forceWaitTexture->readPixels({width - 1, height - 1, 1, 1});
    }
    const int forceWaitValue = view + TextureToBufferForceWaitBase;
    textureToBufferShader->setInt(textureToBufferIdx, "forceWaitValue", forceWaitValue);
    textureToBufferShader->setTexture(textureToBufferIdx, "source", *cubemapRenderTexture);
    textureToBufferShader->setInt(textureToBufferIdx, "startIdx", width * slot * height);
    textureToBufferShader->dispatch(textureToBufferIdx, engine::render::kernelGroups(width),
                                    engine::render::kernelGroups(height));
    const uint32_t forceWaitResult = readWord(*buffers.forceWaitResultTextureToBufferBuffer);
    if (forceWaitResult != uint32_t(forceWaitValue))
        log().error(fmt::format(log_texts::kTextureToBufferForceWait, forceWaitResult, forceWaitValue), &object());
}

void Quor360VRCamera::dispatchStereo(const StereoDispatch& dispatch, PassBuffers& buffers, double& kernelSeconds) {
    const double start = wallSeconds();
    ComputeShader& shader = *convertPanoramaStereoShader;
    shader.setInt(renderStereoIdx, "forceWaitValue", dispatch.forceWaitValue);
    shader.setInt(renderStereoIdx, "leftRightPass", dispatch.leftRightPass ? 1 : 0);
    shader.setInt(renderStereoIdx, "circlePointStart", dispatch.circlePointStart);
    shader.setInt(renderStereoIdx, "circlePointEnd", dispatch.circlePointEnd);
    shader.setInt(renderStereoIdx, "circlePointCircularBufferStart", dispatch.circlePointCircularBufferStart);
    const StereoDispatchGroups counts = StereoDispatchGroupsOf(*config_, dispatch);
    shader.dispatch(renderStereoIdx, counts.x, counts.y, counts.z);
    const uint32_t forceWaitResult = readWord(*buffers.forceWaitResultConvertPanoramaStereoBuffer);
    if (forceWaitResult != uint32_t(dispatch.forceWaitValue))
        log().error(fmt::format(log_texts::kStereoForceWait, forceWaitResult, dispatch.forceWaitValue), &object());
    kernelSeconds += wallSeconds() - start;
}

// The capture camera, a copy of a captured camera, posed and hiding as the stimulus settings ask.
void Quor360VRCamera::takeViewpoint(Camera& cam) const {
    engine::Transform& transform = cam.transform();
    if (viewpoint) {
        transform.setPosition(viewpoint->position);
        transform.setRotation(viewpoint->rotation);
    }
    if (levelHorizon) transform.setRotation(engine::quatFromEuler({0.0f, transform.eulerAngles().y, 0.0f}));
    cam.hiddenObjects.insert(cam.hiddenObjects.end(), hiddenObjects.begin(), hiddenObjects.end());
}

// The capture camera stands in for `source`: its settings, a root posed like it, the pivot's turn, the capture
// target over the whole view, and its image effects. The source itself is moved into the view's pose while it
// renders, for effects that read their own camera, and put back.
void Quor360VRCamera::renderCamera(Camera& source, const std::vector<InstanceMethodPair>& effects) {
    Camera& cam = rig->cam();
    engine::Transform& camTransform = cam.transform();
    camTransform.setParent(nullptr);
    cam.copyFrom(source);
    takeViewpoint(cam);
    rig->root().setLocalPosition(camTransform.localPosition());
    rig->root().setLocalRotation(camTransform.localRotation());
    camTransform.setParent(&rig->pivot(), false);
    camTransform.setLocalPosition(engine::Vec3(0.0f));
    camTransform.setLocalRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    QuorCopyCamImageEffect& copier = rig->copyCameraScript();
    copier.imageEffectMethods = effects;
    copier.setEnabled(!effects.empty());
    cam.fieldOfView = config_->vFov;
    cam.targetTexture = cubemapRenderTexture;
    cam.rect = engine::Vec4(0.0f, 0.0f, 1.0f, 1.0f);

    engine::Transform& sourceTransform = source.transform();
    const engine::Vec3 position = sourceTransform.position();
    const engine::Quat rotation = sourceTransform.rotation();
    const float fieldOfView = source.fieldOfView;
    const std::shared_ptr<engine::render::RenderTarget> target = source.targetTexture;
    sourceTransform.setPosition(camTransform.position());
    sourceTransform.setRotation(camTransform.rotation());
    source.fieldOfView = cam.fieldOfView;
    engine::render::Renderer::of(world())->renderCameraOnce(cam);
    sourceTransform.setPosition(position);
    sourceTransform.setRotation(rotation);
    source.fieldOfView = fieldOfView;
    source.targetTexture = target;
}

bool Quor360VRCamera::reproject(PassBuffers& buffers, std::vector<uint8_t>& pixelValues, int stride) {
    if (buffers.stereoResult) return buffers.stereoResult->read(pixelValues, stride);
    Log(log_texts::kInvokingReprojection);
    const MonoKernels kernels{&*convertPanoramaShader, convertPanoramaKernelIdxs};
    // Sized at the first capture, not at start: a visit that never captures never holds a panorama's worth of it.
    resultPixels.resize(config_->resultPixelCount);
    return CubemapToEquirectangular(kernels, *buffers.convertPanoramaResultBuffer, resultPixels, pixelValues, stride,
                                    snapshot.resolutionWidth, config_->panoramaHeight);
}

}  // namespace QuorToolKit

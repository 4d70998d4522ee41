// The capture pass of Quor360VRCamera: the views of the capture rig rendered one by one into the capture
// target, each packed into the camera pixel buffer by TextureToBuffer, then reprojected into the panorama and
// handed to the save thread. An asynchronous pass (a still) spreads over frames and fades the screen out and in
// around the work; a synchronous one (a sequence frame) runs within one call.

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>

#include "capture/Quor360VRCamera.h"
#include "capture/QuorCaptureLogTexts.h"
#include "capture/QuorCaptureRig.h"
#include "capture/QuorCopyCamImageEffect.h"
#include "capture/QuorFadeController.h"
#include "capture/QuorImageFileName.h"
#include "capture/QuorImageLogQueue.h"
#include "capture/QuorImageSaveThread.h"
#include "capture/QuorPackedColor.h"
#include "capture/QuorViewPoses.h"
#include "codec/Image.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ComputeBuffer.h"
#include "engine/render/ComputeKernelSource.h"
#include "engine/render/RenderError.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace QuorToolKit {

using engine::render::Camera;
using engine::render::ComputeBuffer;

// The GPU buffers of one pass; they go with it.
struct QuorPassBuffers {
    std::unique_ptr<ComputeBuffer> cameraPixelsBuffer;
    std::unique_ptr<ComputeBuffer> convertPanoramaResultBuffer;
    std::unique_ptr<ComputeBuffer> forceWaitResultTextureToBufferBuffer;
};

namespace {

constexpr int TextureToBufferForceWaitBase = 1000000;

int groups(int threads) { return (threads + engine::render::kKernelGroupSize - 1) / engine::render::kKernelGroupSize; }

std::vector<engine::Ref<Camera>> refsOf(const std::vector<Camera*>& cameras) {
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
    log().error(texts::kNoTargetCamera, &object());
    return {};
}

engine::Routine Quor360VRCamera::CaptureScreenshotAsyncHelper(std::string filenameBase, bool async) {
    while (async && Capturing) co_await engine::nextFrame();
    Capturing = true;
    QuorCaptureOutcome outcome;
    const auto end = [&] {
        Capturing = false;
        if (captureEnded) captureEnded(outcome);
    };
    if (!OnCaptureStart()) co_return end();
    std::vector<Camera*> found = GetCaptureCameras();
    std::stable_sort(found.begin(), found.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    if (found.empty()) {
        log().warning(texts::kNoCameras, &object());
        outcome.error = texts::kNoCameras;
        co_return end();
    }
    if (!config_ || !rig || !rig->intact()) {
        log().error(texts::kInitializationFailed, &object());
        outcome.error = texts::kInitializationFailed;
        co_return end();
    }
    const std::vector<engine::Ref<Camera>> cameras = refsOf(found);
    Log(texts::kStartingCapture);
    const QuorFadeControls fadeControls = addFadeOverlays();
    if (fadeDuringCapture && async) co_await startRoutine(FadeOut(fadeControls));
    co_await engine::endOfFrame();
    co_await engine::endOfFrame();

    QuorPassBuffers buffers;
    const int width = snapshot.resolutionWidth;
    const int height = config_->panoramaHeight;
    codec::Image bitmap(width, height);
    std::vector<uint8_t> pixelValues;
    std::string failure;
    bool produced = false;
    try {
        bindPassBuffers(buffers);
        const double startTime = time().realtimeSinceStartup();
        renderViews(alive(cameras), buffers);
        AfterRenderPanorama();
        outcome.filePath = ImageFilePath(ImageFolder(saveImagePath), filenameBase, imageFormat);
        pixelValues.assign(bitmap.stride * size_t(height), 0);
        if (!reproject(buffers, pixelValues, int(bitmap.stride))) failure = texts::kOutOfGraphicsMemory;
        produced = failure.empty() && pixelValues[3] == 255;
        std::memcpy(bitmap.pixels.data(), pixelValues.data(), pixelValues.size());
        Log(fmt::format(texts::kCaptureTime, float(time().realtimeSinceStartup() - startTime)));
    } catch (const engine::render::ExhaustedGraphicsMemory&) {
        failure = texts::kOutOfGraphicsMemory;
    } catch (const engine::render::RenderError& e) {
        failure = fmt::format(texts::kCaptureFailed, e.what());
    }
    pixelValues = {};
    co_await engine::endOfFrame();
    co_await engine::endOfFrame();

    if (produced) {
        QuorImageLogQueue saveLog;
        const QuorImageSaveThread save(std::move(bitmap), outcome.filePath, FormatToDrawingFormat(imageFormat),
                                       saveLog.sink());
        if (async) {
            while (save.running()) co_await engine::nextFrame();
        } else {
            save.waitYielding();
        }
        for (const std::string& line : saveLog.drain()) Log(line);
        outcome.saved = bool(save.status());
        if (!outcome.saved) outcome.error = save.status().error().message();
    }
    bitmap = {};
    buffers = {};
    if (!failure.empty()) {
        log().error(failure, &object());
        outcome.error = failure;
    } else if (!outcome.error.empty()) {
        log().error(outcome.error, &object());
    }
    if (async && fadeDuringCapture) co_await startRoutine(FadeIn(fadeControls));
    for (const auto& fader : fadeControls)
        if (fader) scene().destroy(*fader);
    if (!produced && failure.empty() && Camera::main(scene())) {
        log().error(texts::kFailedToProduceImage, &object());
        outcome.error = texts::kFailedToProduceImage;
    }
    end();
}

// An overlay on every enabled camera that draws to the screen, disabled until a fade needs it.
QuorFadeControls Quor360VRCamera::addFadeOverlays() {
    QuorFadeControls fadeControls;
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
void Quor360VRCamera::bindPassBuffers(QuorPassBuffers& buffers) {
    const QuorCaptureConfiguration& config = *config_;
    buffers.convertPanoramaResultBuffer = std::make_unique<ComputeBuffer>(config.resultPixelCount, sizeof(uint32_t));
    buffers.cameraPixelsBuffer = std::make_unique<ComputeBuffer>(config.cameraPixelCount, sizeof(uint32_t));
    buffers.forceWaitResultTextureToBufferBuffer = std::make_unique<ComputeBuffer>(1, sizeof(uint32_t));
    for (const int kernel : convertPanoramaKernelIdxs) {
        convertPanoramaShader->setBuffer(kernel, "result", *buffers.convertPanoramaResultBuffer);
        convertPanoramaShader->setBuffer(kernel, "cameraPixels", *buffers.cameraPixelsBuffer);
        convertPanoramaShader->setInt(kernel, "cameraPixelsSentinelIdx", int(config.cameraPixelCount - 1));
        convertPanoramaShader->setInt(kernel, "sentinelIdx", int(config.resultPixelCount - 1));
    }
    textureToBufferShader->setBuffer(textureToBufferIdx, "result", *buffers.cameraPixelsBuffer);
    textureToBufferShader->setInt(textureToBufferIdx, "sentinelIdx", int(config.cameraPixelCount - 1));
    textureToBufferShader->setBuffer(textureToBufferIdx, "forceWaitResultBuffer",
                                     *buffers.forceWaitResultTextureToBufferBuffer);
}

void Quor360VRCamera::renderViews(const std::vector<Camera*>& cameras, QuorPassBuffers& buffers) {
    if (!engine::render::Renderer::of(world())) throw engine::render::RenderError("no renderer draws this world");
    Log(texts::kRenderingViews);
    std::vector<std::vector<InstanceMethodPair>> effects;
    for (Camera* camera : cameras) {
        Log(fmt::format(texts::kCameraName, camera->object().name()));
        effects.push_back(QuorCopyCamImageEffect::GenerateMethodList(*camera));
    }
    BeforeRenderPanorama();
    for (int i = 0, slot = 0; i < config_->numViews; ++i) {
        renderView(i, slot, cameras, effects, buffers);
        slot = slot + 1 < config_->cameraSlots ? slot + 1 : 2;
    }
}

void Quor360VRCamera::renderView(int i, int slot, const std::vector<Camera*>& cameras,
                                 const std::vector<std::vector<InstanceMethodPair>>& effects,
                                 QuorPassBuffers& buffers) {
    const int width = config_->cameraWidth;
    const int height = config_->cameraHeight;
    rig->pivot().setLocalPosition(engine::Vec3(0.0f));
    rig->pivot().setLocalEulerAngles(MonoViewEulerAngles(i));
    for (size_t c = 0; c < cameras.size(); ++c) renderCamera(*cameras[c], effects[c]);
    {
        const engine::render::RenderTargetBinding bound(*cubemapRenderTexture);
        forceWaitTexture->readPixels({width - 1, height - 1, 1, 1});  // waits for the view's rendering
    }
    const int forceWaitValue = i + TextureToBufferForceWaitBase;
    textureToBufferShader->setInt(textureToBufferIdx, "forceWaitValue", forceWaitValue);
    textureToBufferShader->setTexture(textureToBufferIdx, "source", *cubemapRenderTexture);
    textureToBufferShader->setInt(textureToBufferIdx, "startIdx", width * slot * height);
    textureToBufferShader->dispatch(textureToBufferIdx, groups(width), groups(height));
    uint32_t forceWaitResult = 0;
    buffers.forceWaitResultTextureToBufferBuffer->getData(std::span(&forceWaitResult, 1));
    if (forceWaitResult != uint32_t(forceWaitValue))
        log().error(fmt::format(texts::kTextureToBufferForceWait, forceWaitResult, forceWaitValue), &object());
}

// The capture camera stands in for `source`: its settings, a root posed like it, the pivot's turn, the capture
// target over the whole view, and its image effects. The source itself is moved into the view's pose while it
// renders, for effects that read their own camera, and put back.
void Quor360VRCamera::renderCamera(Camera& source, const std::vector<InstanceMethodPair>& effects) {
    Camera& cam = rig->cam();
    engine::Transform& camTransform = cam.transform();
    camTransform.setParent(nullptr);
    cam.copyFrom(source);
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

bool Quor360VRCamera::reproject(QuorPassBuffers& buffers, std::vector<uint8_t>& pixelValues, int stride) {
    Log(texts::kInvokingReprojection);
    const QuorMonoKernels kernels{&*convertPanoramaShader, convertPanoramaKernelIdxs};
    return CubemapToEquirectangular(kernels, *buffers.convertPanoramaResultBuffer, resultPixels, pixelValues, stride,
                                    snapshot.resolutionWidth, config_->panoramaHeight);
}

}  // namespace QuorToolKit

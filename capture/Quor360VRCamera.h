#pragma once
// The panorama capture component: on a key press it captures the target camera's surroundings as a 360-degree
// equirectangular picture and saves it under QuorCaptureFiles/. O takes a mono still, P a stereo still (left
// eye on top), I starts and stops a sequence with one mono panorama per frame while the engine's clock runs at
// the fixed `frameRate`. Stills fade the screen out and back in around the capture; sequences capture
// synchronously within each frame.
//
// The component builds its capture rig (CaptureRig.h) and GPU configuration (CaptureConfiguration.h)
// when it starts, and again before a capture whenever the settings it was built with have changed. A
// configuration that fails (no compute kernels on the device, an unusable view size) is not retried: every
// later key press logs why nothing is captured.
//
// One component per world is the registered Instance(); a second one logs an error and goes on unregistered.

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "capture/CaptureConfiguration.h"
#include "capture/CaptureSettings.h"
#include "capture/InstanceMethodPair.h"
#include "capture/MonoReprojection.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/render/ComputeShader.h"
#include "engine/render/Pose.h"

namespace engine::render {
class Camera;
class ComputeBuffer;
class Material;
class RenderTarget;
class Texture;
}  // namespace engine::render

namespace QuorToolKit {

class CaptureRig;
class QuorFadeController;
struct PassBuffers;
struct StereoDispatch;

using FadeControls = std::vector<engine::Ref<QuorFadeController>>;

// Wall-clock seconds of the stages of one capture pass, for reports and benchmarks.
struct CaptureTimings {
    double views = 0.0;         // rendering the views and packing them into the camera pixel buffer
    double kernels = 0.0;       // the stereo kernel's dispatches among them
    double reprojection = 0.0;  // the mono slices, or the stereo read-back, into the image
    double save = 0.0;          // encoding and writing the file
};

// How one capture pass ended: told on the main thread when the pass is over.
struct CaptureOutcome {
    std::filesystem::path filePath;  // the file written, or meant; empty when the pass ended before naming one
    bool saved = false;              // the file was written whole
    std::string error;               // why not, when not saved
    CaptureTimings timings;
};
using CaptureEndedHandler = std::function<void(const CaptureOutcome&)>;
using AbandonQuestion = std::function<bool()>;
using ViewsRenderedHandler = std::function<void(int rendered, int views)>;

class Quor360VRCamera : public engine::Component, public CaptureSettings {
public:
    Quor360VRCamera();
    ~Quor360VRCamera() override;

    static Quor360VRCamera* Instance(engine::World& world);                  // the registered component, or null
    const std::string& GetCaptureBaseName() const { return videoBaseName; }  // of the running sequence

    void StartCaptureEveryFrame();  // arms the sequence: it starts after 0.2 s of scaled time
    void StopCaptureEveryFrame();   // ends the sequence and the fixed frame rate
    void CaptureScreenshotAsync(const std::string& filenameBase);  // a capture pass over the next frames
    void CaptureScreenshotSync(const std::string& filenameBase);   // a capture pass within this call
    engine::Routine CaptureScreenshotAsyncHelper(std::string filenameBase, bool async);  // the capture pass
    engine::Routine FadeOut(FadeControls fadeControls);  // enables the overlays and fades to fadeColor
    engine::Routine FadeIn(FadeControls fadeControls);   // fades back and disables the overlays

    bool capturingEveryFrame() const { return capturingEveryFrame_; }  // the sequence is running
    int frameNumber() const { return frameNumber_; }                   // of the sequence's next frame
    bool initializeFailed() const { return initializeFailed_; }
    // The stereo capture circle: P points at half the eye distance. A change takes effect at the next capture.
    void setCaptureCircle(int numCirclePoints, float interpupillaryDistance);
    const std::optional<CaptureConfiguration>& configuration() const { return config_; }

    bool Capturing = false;            // a capture pass is running
    CaptureEndedHandler captureEnded;  // optional; told as each pass ends
    // Optional; asked before each view of a pass is rendered (a stereo still renders hundreds, for many seconds):
    // true abandons the pass, with one warning, and saves nothing.
    AbandonQuestion abandonRequested;
    ViewsRenderedHandler viewsRendered;  // optional; told after each view of a pass, for a long pass's progress
    // How the views are taken, for panoramas used as stimuli; none of these touches the target camera itself.
    std::vector<engine::Ref<engine::SceneObject>> hiddenObjects;  // left out of the views, with their children
    std::optional<engine::render::Pose> viewpoint;  // the views' world pose; the target camera's when none
    bool levelHorizon = false;                      // the views keep only the yaw of their pose: no pitch, no roll

protected:
    virtual bool OnCaptureStart() { return true; }                     // false ends a pass at once
    virtual std::vector<engine::render::Camera*> GetCaptureCameras();  // targetCamera, or none with an error
    virtual void BeforeRenderPanorama() {}                             // before the first view of a pass
    virtual void AfterRenderPanorama() {}                              // after the last view of a pass

    void setUp() override;      // registers the instance
    void start() override;      // loads the kernels and the fader, checks the names, prefixes the folder, configures
    void frame() override;      // the capture keys; none captures when a name leaves the capture folder
    void destroyed() override;  // releases the rig and the GPU configuration

private:
    void Reinitialize();
    void ReinitializeBody();
    void Cleanup();
    void Log(std::string_view text) const;

    CaptureShape currentShape() const;
    void handleKeys();
    bool chooseMode(bool stillKey, bool stereoKey, bool videoKey);
    void captureSequenceFrame(bool videoKey);
    void createSaveFolder() const;
    void setUpKernels(const CaptureConfiguration& config);
    void setUpStereoKernel(const CaptureConfiguration& config);
    engine::Routine StartFullCapture();
    engine::Routine Fade(FadeControls fadeControls, bool out);
    void SetFadersEnabled(const FadeControls& fadeControls, bool value);

    // The capture pass (Quor360VRCameraPass.cpp).
    FadeControls addFadeOverlays();
    void bindPassBuffers(PassBuffers& buffers);
    void bindStereoBuffers(PassBuffers& buffers, int cameraPixelsSentinelIdx);
    bool renderViews(const std::vector<engine::render::Camera*>& cameras, PassBuffers& buffers,
                     CaptureTimings& timings);  // false when abandoned
    void placePivot(int view);
    void copyView(int view, int slot, PassBuffers& buffers);
    void takeViewpoint(engine::render::Camera& cam) const;
    void renderCamera(engine::render::Camera& source, const std::vector<InstanceMethodPair>& effects);
    void dispatchStereo(const StereoDispatch& dispatch, PassBuffers& buffers, double& kernelSeconds);
    bool reproject(PassBuffers& buffers, std::vector<uint8_t>& pixelValues, int stride);

    int resolutionWidth = 8192;
    bool captureStereoscopic = false;
    float interpupillaryDistance = 0.0635f;
    int numCirclePoints = 128;
    int frameNumberDigits = 6;
    bool capturingEveryFrame_ = false;
    std::string videoBaseName;
    int frameNumber_ = 0;

    std::unique_ptr<CaptureRig> rig;
    std::optional<engine::render::ComputeShader> convertPanoramaShader;
    std::optional<engine::render::ComputeShader> convertPanoramaStereoShader;
    std::optional<engine::render::ComputeShader> textureToBufferShader;
    std::shared_ptr<engine::render::Material> fadeMaterial;
    std::shared_ptr<engine::render::RenderTarget> cubemapRenderTexture;
    std::unique_ptr<engine::render::Texture> forceWaitTexture;
    std::array<int, 3> convertPanoramaKernelIdxs{-1, -1, -1};  // general, positive-Y, negative-Y
    int textureToBufferIdx = -1;
    int renderStereoIdx = -1;
    std::vector<uint32_t> resultPixels;  // the mono result's CPU copy, sized at the first reprojection

    std::optional<CaptureConfiguration> config_;  // absent until a configuration completes
    CaptureShape snapshot = NeverConfigured;      // the shape of the last configuration attempt
    bool initializeFailed_ = true;
    std::optional<std::string> folderEscape_;  // the error of a scene name that would leave the capture folder
};

}  // namespace QuorToolKit

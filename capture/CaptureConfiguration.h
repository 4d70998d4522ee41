#pragma once
// What the capture component derives from its settings when it configures: the panorama's height, the number
// and field of view of the views, the pixel size of one view, the stereo capture circle and the sizes of the
// capture pass's buffers. A configuration is built from a CaptureShape and the device's limits; the
// component keeps the shape it was built from as its snapshot and builds again only when the shape it would
// capture with differs from it (any setting, or mono against stereo).
//
// A mono capture renders the six faces of a cube, each 90 degrees wide. A stereo capture renders the down and
// up views and, at each of P points on a circle of half the eye distance, four views turned sideways and
// tilted; its horizontal field of view is widened so that neighbouring circle points overlap.
//
// The figures are computed in the precision the kernels and the render target are set up with (KernelAngles.h),
// the panorama's height and the view size by the rules of PanoramaSize.h: a 4096-wide mono panorama has views of
// 1025 × 1025, the default 8192-wide stereo panorama 2152 × 2049.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "capture/CaptureSettings.h"
#include "capture/PanoramaSlices.h"
#include "engine/render/DeviceLimits.h"

namespace engine {
class Log;
class SceneObject;
}  // namespace engine

namespace QuorToolKit {

inline constexpr int CamerasPerCirclePoint = 4;  // views per stereo circle point

// The values a configuration is built from; the defaults are those of a new component.
struct CaptureShape {
    bool captureStereoscopic = false;
    int resolutionWidth = 8192;              // panorama width W
    float interpupillaryDistance = 0.0635f;  // metres
    int numCirclePoints = 128;               // P, stereo only
    int ssaaFactor = 1;
    AntiAliasing antiAliasing = AntiAliasing::_8;  // as asked; the render target's count may be lower

    friend bool operator==(const CaptureShape&, const CaptureShape&) = default;
};

// The snapshot of a component that has not configured yet: its eye distance and circle points are zero, so it
// differs from every shape the component captures with.
inline constexpr CaptureShape NeverConfigured{false, 0, 0.0f, 0, 0, AntiAliasing::_1};

struct CaptureConfiguration {
    CaptureShape snapshot;  // the shape it was built from, antiAliasing as asked

    int panoramaHeight = 0;           // H, PanoramaHeight(W); a stereo image stacks two
    int numCameras = 0;               // 6 mono, 4P + 2 stereo
    float hFov = 0.0f;                // degrees
    float vFov = 0.0f;                // degrees
    float hFovAdjustDegrees = -1.0f;  // stereo: yaw of the side views, hFov / 2; -1 mono
    float vFovAdjustDegrees = -1.0f;  // stereo: pitch of the tilted views, 45; -1 mono
    float circleRadius = -1.0f;       // stereo: metres, half the eye distance; -1 mono
    float tanHalfHFov = 0.0f;
    float tanHalfVFov = 0.0f;
    float hFovAdjust = 0.0f;  // radians
    float vFovAdjust = 0.0f;  // radians
    int cameraWidth = 0;      // pixels of one view, supersampling included
    int cameraHeight = 0;
    int multisampleCount = 1;  // of the render target: antiAliasing clamped to the device's maximum

    int overlapTextures = 0;      // stereo: circle points rendered twice per pass, 1 (2 with SSAA); 0 mono
    int circleBufferSize = 0;     // stereo: circle points held at once, overlapTextures + 1; 0 mono
    int cameraSlots = 0;          // views held in the camera pixel buffer: 6 mono, 6 or 8 stereo
    int numViews = 0;             // views rendered per capture: numCameras + 4 × overlapTextures
    size_t cameraPixelCount = 0;  // elements of the camera pixel buffer, the sentinel included
    size_t resultPixelCount = 0;  // elements of the result: W × 2H + 1 stereo, one of 8 slices + 1 mono
};

// Builds the configuration, or logs why it cannot and gives none: the warning when the device runs no
// compute kernels, an error for a view side outside 1 to the device's texture size, a stereo shape without
// circle points, or a panorama whose buffers the device's storage blocks cannot hold (naming the widest one they
// can). A multisample count above the device's maximum is clamped with one warning naming both.
std::optional<CaptureConfiguration> Configure(const CaptureShape& shape, const engine::render::DeviceLimits& limits,
                                              engine::Log& log, const engine::SceneObject* context = nullptr);

// The capture pass's buffers fit the device's storage blocks: the camera pixel buffer, the mono result slice, the
// stereo result in at most MaxStereoResultBands bands.
bool BuffersFit(const CaptureConfiguration& config, const engine::render::DeviceLimits& limits);
// The widest panorama, the other settings as in `shape`, whose views and buffers the device holds; 0 when none.
int WidestPanorama(CaptureShape shape, const engine::render::DeviceLimits& limits);

// The diagnostic lines of a finished configuration: "Number of cameras: 6", "Camera dimensions: 1025x1025".
std::vector<std::string> ConfigurationDebugLines(const CaptureConfiguration& config);

float IpdScaleFunction(float latitudeNormalized);  // exp(-x²) scaled to be 1 at 0 and 0 at ±1
float StereoHorizontalFov(int numCirclePoints);    // degrees, widened so that neighbouring points overlap

// The errors a capture key press logs instead of capturing, in order; none when the configuration is usable.
std::vector<std::string_view> CaptureRefusals(int resolutionWidth, bool initializeFailed);

}  // namespace QuorToolKit

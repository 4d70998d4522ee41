/*
 * Turns the settings of a panorama capture and the device's limits into the angles, view size and
 * buffer sizes that a capture works with. Configure checks compute support, circle points, view
 * sides and buffers in that order, and the first failure is logged and gives no configuration. The
 * angles are computed first, since the view size follows from them and the buffer sizes from the
 * view size. WidestPanorama puts trial widths through the same view and buffer checks, so a width
 * it names in the error is one that passes them. No state is kept between calls.
 */
#include "capture/CaptureConfiguration.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "capture/CaptureLogTexts.h"
#include "capture/KernelAngles.h"
#include "capture/PanoramaSize.h"
#include "capture/StereoResult.h"
#include "engine/Log.h"

namespace QuorToolKit {
namespace {

// Reads only the shape, so viewSides can run it on a scratch configuration before any size is
// known. A stereo shape must have at least one circle point, as the field of view divides by their
// number.
void setFieldOfView(CaptureConfiguration& config, const CaptureShape& shape) {
    config.numCameras = 6;
    config.hFov = config.vFov = 90.0f;
    if (shape.captureStereoscopic) {
        config.hFov = StereoHorizontalFov(shape.numCirclePoints);
        config.circleRadius = shape.interpupillaryDistance * 0.5f;
        // The 2 are the down and up views: 128 circle points make 128 × 4 + 2 = 514 views.
        config.numCameras = shape.numCirclePoints * CamerasPerCirclePoint + 2;
        config.hFovAdjustDegrees = config.hFov * 0.5f;
        config.vFovAdjustDegrees = 45.0f;
    }
    config.tanHalfHFov = std::tan(HalfAngleRadians(config.hFov));
    config.tanHalfVFov = std::tan(HalfAngleRadians(config.vFov));
    config.hFovAdjust = Radians(config.hFovAdjustDegrees);
    config.vFovAdjust = Radians(config.vFovAdjustDegrees);
}

// Stereo keeps the down and up views and a ring of circle points, two views each, instead of every view.
void setBufferSizes(CaptureConfiguration& config, const CaptureShape& shape) {
    // Widened before multiplying, so that the pixel counts are not computed in int.
    const auto width = size_t(shape.resolutionWidth);
    config.cameraSlots = config.numCameras;
    if (shape.captureStereoscopic) {
        config.overlapTextures = shape.ssaaFactor == 1 ? 1 : 2;
        config.circleBufferSize = config.overlapTextures + 1;
        // Two views for each circle point held, plus down and up: 2 × 2 + 2 = 6 without
        // supersampling, 2 × 3 + 2 = 8 with it. The minimum matters for a single circle point with
        // supersampling, which has only 6 views to hold.
        config.cameraSlots = std::min(config.numCameras, 2 * config.circleBufferSize + 2);
        config.resultPixelCount = width * size_t(ImageHeight(shape.resolutionWidth, true)) + 1;
    } else {
        config.resultPixelCount = width * size_t(SliceHeight(config.panoramaHeight)) + 1;
    }
    // Mono leaves overlapTextures at 0 and so renders just its 6 views; stereo with 128 points and
    // no supersampling renders 514 + 4 = 518.
    config.numViews = config.numCameras + CamerasPerCirclePoint * config.overlapTextures;
    // For a 4096-wide mono panorama without supersampling this is 6 × 1025 × 1025 + 1 = 6,303,751
    // elements.
    config.cameraPixelCount = size_t(config.cameraSlots) * size_t(config.cameraWidth) * size_t(config.cameraHeight) + 1;
}

// The figures of a shape whose views fit.
CaptureConfiguration derive(const CaptureShape& shape) {
    // The steps depend on each other: the view size needs the fields of view, and setBufferSizes
    // needs the view size and the panorama's height. Callers check viewsFit first, because the
    // sides are narrowed to int here.
    CaptureConfiguration config;
    config.snapshot = shape;
    config.panoramaHeight = PanoramaHeight(shape.resolutionWidth);
    setFieldOfView(config, shape);
    config.cameraWidth = int(ViewSide(shape.resolutionWidth, config.hFov, shape.ssaaFactor));
    config.cameraHeight = int(ViewSide(shape.resolutionWidth, config.vFov, shape.ssaaFactor));
    setBufferSizes(config, shape);
    return config;
}

struct ViewSides {
    double width = 0.0;
    double height = 0.0;
};

// In double: a side that does not fit may be beyond what an int holds.
ViewSides viewSides(const CaptureShape& shape) {
    CaptureConfiguration fov;
    setFieldOfView(fov, shape);
    return {ViewSide(shape.resolutionWidth, fov.hFov, shape.ssaaFactor),
            ViewSide(shape.resolutionWidth, fov.vFov, shape.ssaaFactor)};
}

bool viewsFit(const ViewSides& sides, const engine::render::DeviceLimits& limits) {
    return ViewSideFits(sides.width, limits) && ViewSideFits(sides.height, limits);
}

// Returns the count asked for when the device has it, otherwise the device's maximum: 8 asked of a
// device limited to 4 logs one warning and gives 4.
int multisampleCount(AntiAliasing antiAliasing, const engine::render::DeviceLimits& limits, engine::Log& log,
                     const engine::SceneObject* context) {
    const int asked = int(antiAliasing);
    assert(asked >= 1 && "QuorToolKit::Configure(): antiAliasing is not a multisample count");
    if (asked <= limits.maxSamples) return asked;
    log.warning(fmt::format(log_texts::kSamplesClamped, asked, limits.maxSamples), context);
    return limits.maxSamples;
}

}  // namespace

float IpdScaleFunction(float latitudeNormalized) {
    return std::exp(-latitudeNormalized * latitudeNormalized) * 1.5819767f - 0.5819767f;
}

// Takes the wider of two angles, plus a small margin. For 128 points the first is 360 / 128 + 90 =
// 92.8125 degrees. The second is twice the arcsine of the scale at latitude 0.5 (about 0.65), some
// 81 degrees, so for any positive number of points the first decides.
float StereoHorizontalFov(int numCirclePoints) {
    const float betweenPoints = 360.0f / float(numCirclePoints) + 90.0f;
    const float eyeTurn = 2.0f * (HalfPi - std::acos(IpdScaleFunction(0.5f))) * 360.0f / TwoPi;
    return std::max(betweenPoints, eyeTurn) + 0.001f;
}

std::optional<CaptureConfiguration> Configure(const CaptureShape& shape, const engine::render::DeviceLimits& limits,
                                              engine::Log& log, const engine::SceneObject* context) {
    if (!limits.computeShaders) {
        log.warning(log_texts::kNoComputeShaders, context);
        return std::nullopt;
    }
    // Has to come before viewSides, which divides by the number of circle points. Mono ignores
    // that number.
    if (shape.captureStereoscopic && shape.numCirclePoints < 1) {
        log.error(fmt::format(log_texts::kNoCirclePoints, shape.numCirclePoints), context);
        return std::nullopt;
    }
    if (const ViewSides sides = viewSides(shape); !viewsFit(sides, limits)) {
        log.error(fmt::format(log_texts::kViewSizeUnusable, shape.resolutionWidth, shape.ssaaFactor, sides.width,
                              sides.height, limits.maxTextureSize),
                  context);
        return std::nullopt;
    }
    CaptureConfiguration config = derive(shape);
    // Needs the derived pixel counts, so it follows derive. The search for the widest panorama
    // runs only on this failure, and the message shows 0 when no width fits.
    if (!BuffersFit(config, limits)) {
        log.error(fmt::format(log_texts::kPanoramaTooWide, shape.resolutionWidth, limits.maxStorageBlockBytes,
                              WidestPanorama(shape, limits)),
                  context);
        return std::nullopt;
    }
    // Only multisampleCount is lowered. The snapshot keeps the count asked for, so comparing it
    // with the same settings later still finds them equal.
    config.multisampleCount = multisampleCount(shape.antiAliasing, limits, log, context);
    return config;
}

bool BuffersFit(const CaptureConfiguration& config, const engine::render::DeviceLimits& limits) {
    // The limit in 32-bit elements, the unit of the pixel counts: a block of 128 MiB holds
    // 33,554,432.
    const size_t block = limits.maxStorageBlockBytes / sizeof(uint32_t);
    if (config.cameraPixelCount > block) return false;
    const CaptureShape& shape = config.snapshot;
    if (!shape.captureStereoscopic) return config.resultPixelCount <= block;
    // A stereo result may be split into bands, so its whole size is not held against one block. A
    // height below 1 leaves no bands to plan and passes.
    return config.panoramaHeight < 1 ||
           PlanStereoBands(shape.resolutionWidth, config.panoramaHeight, limits.maxStorageBlockBytes).has_value();
}

// Bisects the width, which relies on every width above a failing one failing too. The shape is
// taken by value because each trial overwrites its width.
int WidestPanorama(CaptureShape shape, const engine::render::DeviceLimits& limits) {
    const auto fits = [&](int width) {
        shape.resolutionWidth = width;
        return viewsFit(viewSides(shape), limits) && BuffersFit(derive(shape), limits);
    };
    // Views at least a quarter of the panorama wide: past four times the texture size none fits.
    int low = MinPanoramaWidth - 1;
    int high = 4 * limits.maxTextureSize + 4;
    // Each round halves the gap: from 10 and 14, 12 fits and becomes low, 13 fails and becomes
    // high, and the answer is 12.
    while (high - low > 1) {  // fits(low) or low below the least width; !fits(high)
        const int middle = low + (high - low) / 2;
        (fits(middle) ? low : high) = middle;
    }
    // A low still at its starting value means that no allowed width passed.
    return low < MinPanoramaWidth ? 0 : low;
}

std::vector<std::string> ConfigurationDebugLines(const CaptureConfiguration& config) {
    return {fmt::format(log_texts::kNumberOfCameras, config.numCameras),
            fmt::format(log_texts::kCameraDimensions, config.cameraWidth, config.cameraHeight)};
}

// The two checks are independent, so a width below the minimum after a failed initialization gives
// both texts, the width's first.
std::vector<std::string_view> CaptureRefusals(int resolutionWidth, bool initializeFailed) {
    std::vector<std::string_view> refusals;
    if (resolutionWidth < MinPanoramaWidth) refusals.emplace_back(log_texts::kWidthTooSmall);
    if (initializeFailed) refusals.emplace_back(log_texts::kInitializationFailed);
    return refusals;
}

}  // namespace QuorToolKit

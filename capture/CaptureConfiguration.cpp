#include "capture/CaptureConfiguration.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "capture/CaptureLogTexts.h"
#include "capture/KernelAngles.h"
#include "capture/PanoramaSize.h"
#include "engine/Log.h"

namespace QuorToolKit {
namespace {

void setFieldOfView(CaptureConfiguration& config, const CaptureShape& shape) {
    config.numCameras = 6;
    config.hFov = config.vFov = 90.0f;
    if (shape.captureStereoscopic) {
        config.hFov = StereoHorizontalFov(shape.numCirclePoints);
        config.circleRadius = shape.interpupillaryDistance * 0.5f;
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
    const auto width = size_t(shape.resolutionWidth);
    config.cameraSlots = config.numCameras;
    if (shape.captureStereoscopic) {
        config.overlapTextures = shape.ssaaFactor == 1 ? 1 : 2;
        config.circleBufferSize = config.overlapTextures + 1;
        config.cameraSlots = std::min(config.numCameras, 2 * config.circleBufferSize + 2);
        config.resultPixelCount = width * size_t(ImageHeight(shape.resolutionWidth, true)) + 1;
    } else {
        config.resultPixelCount = width * size_t(SliceHeight(config.panoramaHeight)) + 1;
    }
    config.numViews = config.numCameras + CamerasPerCirclePoint * config.overlapTextures;
    config.cameraPixelCount = size_t(config.cameraSlots) * size_t(config.cameraWidth) * size_t(config.cameraHeight) + 1;
}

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
    if (shape.captureStereoscopic && shape.numCirclePoints < 1) {
        log.error(fmt::format(log_texts::kNoCirclePoints, shape.numCirclePoints), context);
        return std::nullopt;
    }
    CaptureConfiguration config;
    config.snapshot = shape;
    config.panoramaHeight = PanoramaHeight(shape.resolutionWidth);
    setFieldOfView(config, shape);
    const double width = ViewSide(shape.resolutionWidth, config.hFov, shape.ssaaFactor);
    const double height = ViewSide(shape.resolutionWidth, config.vFov, shape.ssaaFactor);
    if (!ViewSideFits(width, limits) || !ViewSideFits(height, limits)) {
        log.error(fmt::format(log_texts::kViewSizeUnusable, shape.resolutionWidth, shape.ssaaFactor, width, height,
                              limits.maxTextureSize),
                  context);
        return std::nullopt;
    }
    config.cameraWidth = int(width);
    config.cameraHeight = int(height);
    config.multisampleCount = multisampleCount(shape.antiAliasing, limits, log, context);
    setBufferSizes(config, shape);
    return config;
}

std::vector<std::string> ConfigurationDebugLines(const CaptureConfiguration& config) {
    return {fmt::format(log_texts::kNumberOfCameras, config.numCameras),
            fmt::format(log_texts::kCameraDimensions, config.cameraWidth, config.cameraHeight)};
}

std::vector<std::string_view> CaptureRefusals(int resolutionWidth, bool initializeFailed) {
    std::vector<std::string_view> refusals;
    if (resolutionWidth < MinPanoramaWidth) refusals.emplace_back(log_texts::kWidthTooSmall);
    if (initializeFailed) refusals.emplace_back(log_texts::kInitializationFailed);
    return refusals;
}

}  // namespace QuorToolKit

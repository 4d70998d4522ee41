#pragma once
// What the capture toolkit's tests share: a stereo configuration without a device, the largest channel
// difference between two runs of packed words, and a compute shader loaded on the shared headless context.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "capture/CaptureConfiguration.h"
#include "capture/PackedColor.h"
#include "engine/Log.h"
#include "engine/render/ComputeShader.h"
#include "tests/render/HeadlessContext.h"

namespace QuorToolKit {

// A stereo configuration as a device with compute kernels and room for its views gives it.
inline CaptureConfiguration stereoConfiguration(int width, int numCirclePoints, int ssaaFactor) {
    CaptureShape shape;
    shape.captureStereoscopic = true;
    shape.resolutionWidth = width;
    shape.numCirclePoints = numCirclePoints;
    shape.ssaaFactor = ssaaFactor;
    engine::Log log;
    const auto config = Configure(
        shape,
        {.maxSamples = 8, .maxTextureSize = 16384, .maxStorageBlockBytes = size_t(1) << 31, .computeShaders = true},
        log);
    EXPECT_TRUE(config.has_value());
    return *config;
}

// The largest difference of any channel between two equally long runs of packed words.
inline int largestChannelDifference(std::span<const uint32_t> a, std::span<const uint32_t> b) {
    int largest = 0;
    for (size_t i = 0; i < a.size(); ++i)
        largest =
            std::max({largest, std::abs(PackedRed(a[i]) - PackedRed(b[i])),
                      std::abs(PackedGreen(a[i]) - PackedGreen(b[i])), std::abs(PackedBlue(a[i]) - PackedBlue(b[i]))});
    return largest;
}

// Fixture members are built before SetUp makes the context current, so a shader member makes it current first.
inline engine::render::ComputeShader loadShader(const char* name) {
    headlessContext();
    return engine::render::ComputeShader(name);
}

}  // namespace QuorToolKit

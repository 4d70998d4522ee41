/*
 * Checks how Configure turns a requested capture shape and the limits of a graphics device into
 * view sizes, view counts, angles and buffer lengths, or refuses them with one log line. Most
 * tests run tables of shapes through it and compare the fields or the exact text logged. A
 * configuration also keeps the shape it was made from as its snapshot, which the last test uses as
 * a frame loop would, to decide whether to configure again. The smaller functions for field of
 * view, widest panorama, debug lines and key-press refusals are tested directly.
 */
#include "capture/CaptureConfiguration.h"

#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>

#include "capture/CaptureLogTexts.h"
#include "engine/Log.h"

namespace QuorToolKit {
namespace {

// The default of 8 samples is as many as a default shape asks for, so no clamping warning gets
// into tests that count log lines. The 2 GiB storage limit is large enough for every size in the
// table below.
engine::render::DeviceLimits device(int maxSamples = 8) {
    return {.maxSamples = maxSamples,
            .maxTextureSize = 16384,
            .maxStorageBlockBytes = size_t(1) << 31,
            .computeShaders = true};
}

// Fields not set here keep their defaults, among them the number of circle points and the
// anti-aliasing of 8.
CaptureShape shape(bool stereo, int width, int ssaa = 1) {
    CaptureShape s;
    s.captureStereoscopic = stereo;
    s.resolutionWidth = width;
    s.ssaaFactor = ssaa;
    return s;
}

// The expected results for one shape. In the table, cameraPixelCount is cameraSlots * cameraWidth
// * cameraHeight + 1. A mono resultPixelCount is the width times an eighth of the panorama height
// rounded up, plus 1: for a width of 2050, 1025 / 8 gives 129 rows. A stereo one is width * height
// * 2 + 1.
struct SizeCase {
    const char* name;
    CaptureShape shape;
    int cameraWidth, cameraHeight, panoramaHeight, numCameras;
    int overlapTextures, circleBufferSize, cameraSlots, numViews;
    size_t cameraPixelCount, resultPixelCount;
};

// A quarter of the panorama, times the SSAA factor, rounded up from just above: the single-precision 45 degrees
// has a tangent slightly above 1, so an exact quarter gains a pixel.
const SizeCase SizeCases[] = {
    {"MonoStill4096", shape(false, 4096), 1025, 1025, 2048, 6, 0, 0, 6, 6, 6 * 1025 * 1025 + 1, 4096 * 256 + 1},
    {"MonoVideo2048", shape(false, 2048), 513, 513, 1024, 6, 0, 0, 6, 6, 6 * 513 * 513 + 1, 2048 * 128 + 1},
    {"StereoDefault8192", shape(true, 8192), 2152, 2049, 4096, 514, 1, 2, 6, 518, 6 * 2152 * 2049 + 1,
     size_t(8192) * 4096 * 2 + 1},
    {"StereoSsaa2", shape(true, 8192, 2), 4303, 4097, 4096, 514, 2, 3, 8, 522, size_t(8) * 4303 * 4097 + 1,
     size_t(8192) * 4096 * 2 + 1},
    {"MonoSsaa3", shape(false, 4096, 3), 3073, 3073, 2048, 6, 0, 0, 6, 6, size_t(6) * 3073 * 3073 + 1, 4096 * 256 + 1},
    {"MonoSsaa2HasNoOverlap", shape(false, 2048, 2), 1025, 1025, 1024, 6, 0, 0, 6, 6, 6 * 1025 * 1025 + 1,
     2048 * 128 + 1},
    {"OddWidthBelowAQuarterRoundsUp", shape(false, 4095), 1024, 1024, 2047, 6, 0, 0, 6, 6, 6 * 1024 * 1024 + 1,
     4095 * 256 + 1},
    {"OddWidthAboveAQuarterRoundsUp", shape(false, 4097), 1025, 1025, 2048, 6, 0, 0, 6, 6, 6 * 1025 * 1025 + 1,
     4097 * 256 + 1},
    {"SliceRoundsUp", shape(false, 2050), 513, 513, 1025, 6, 0, 0, 6, 6, 6 * 513 * 513 + 1, 2050 * 129 + 1},
    {"Width4GainsAPixel", shape(false, 4), 2, 2, 2, 6, 0, 0, 6, 6, 6 * 2 * 2 + 1, 4 * 1 + 1},
    {"Width3HasOnePixelViews", shape(false, 3), 1, 1, 1, 6, 0, 0, 6, 6, 6 + 1, 3 * 1 + 1},
    {"Width1HasAnEmptyPanorama", shape(false, 1), 1, 1, 0, 6, 0, 0, 6, 6, 6 + 1, 1},
    {"StereoWidth2", shape(true, 2), 1, 1, 1, 514, 1, 2, 6, 518, 6 + 1, 2 * 1 * 2 + 1},
};

// In the stereo rows the 514 cameras are 2 plus 4 for each of 128 circle points. Each overlap
// texture adds 4 views, so one gives 518 and two give 522. Mono has 6 of everything and no
// overlap, even when supersampled.
TEST(CaptureConfiguration, ViewSizesAndCountsFollowTheWidthTheModeAndSupersampling) {
    engine::Log log;
    for (const SizeCase& c : SizeCases) {
        SCOPED_TRACE(c.name);
        const auto config = Configure(c.shape, device(), log);
        ASSERT_TRUE(config.has_value());
        EXPECT_EQ(config->cameraWidth, c.cameraWidth);
        EXPECT_EQ(config->cameraHeight, c.cameraHeight);
        EXPECT_EQ(config->panoramaHeight, c.panoramaHeight);
        EXPECT_EQ(config->numCameras, c.numCameras);
        EXPECT_EQ(config->overlapTextures, c.overlapTextures);
        EXPECT_EQ(config->circleBufferSize, c.circleBufferSize);
        EXPECT_EQ(config->cameraSlots, c.cameraSlots);
        EXPECT_EQ(config->numViews, c.numViews);
        EXPECT_EQ(config->cameraPixelCount, c.cameraPixelCount);
        EXPECT_EQ(config->resultPixelCount, c.resultPixelCount);
        // The snapshot must equal the request field for field, because a caller compares the two
        // to see whether its configuration is out of date.
        EXPECT_EQ(config->snapshot, c.shape);
    }
}

TEST(CaptureConfiguration, StereoWidensTheHorizontalViewAndSetsTheCircle) {
    engine::Log log;
    const auto stereo = Configure(shape(true, 8192), device(), log);
    ASSERT_TRUE(stereo.has_value());
    // 360 / 128 + 90 = 92.8125 beats the eye-turn term (about 81.09), plus 0.001.
    EXPECT_FLOAT_EQ(stereo->hFov, 92.8135f);
    EXPECT_FLOAT_EQ(stereo->vFov, 90.0f);
    // The adjust angles are half the field of view, in degrees here and in radians below: 46.40675
    // degrees is 0.80995. The tangent of that half angle, 1.05036, is what widens a stereo view
    // from 2048 to 2152 pixels at a width of 8192.
    EXPECT_FLOAT_EQ(stereo->hFovAdjustDegrees, 92.8135f * 0.5f);
    EXPECT_FLOAT_EQ(stereo->vFovAdjustDegrees, 45.0f);
    EXPECT_FLOAT_EQ(stereo->circleRadius, 0.03175f);
    EXPECT_NEAR(stereo->tanHalfHFov, 1.05036f, 1e-5);
    EXPECT_NEAR(stereo->hFovAdjust, 0.80995f, 1e-5);
    EXPECT_NEAR(stereo->vFovAdjust, 0.785398f, 1e-6);

    const auto mono = Configure(shape(false, 4096), device(), log);
    ASSERT_TRUE(mono.has_value());
    EXPECT_FLOAT_EQ(mono->hFov, 90.0f);
    // Mono has no circle, and -1 stands in the fields that only stereo fills.
    EXPECT_FLOAT_EQ(mono->circleRadius, -1.0f);
    EXPECT_FLOAT_EQ(mono->hFovAdjustDegrees, -1.0f);
    // Only a lower bound is checked, since the single-precision tangent of 45 degrees need not be
    // exactly 1.
    EXPECT_GT(mono->tanHalfHFov, 0.99999f);
}

TEST(CaptureConfiguration, TheDebugLinesReportTheViewCountAndSize) {
    engine::Log log;
    const auto mono = Configure(shape(false, 4096), device(), log);
    ASSERT_TRUE(mono.has_value());
    EXPECT_EQ(ConfigurationDebugLines(*mono),
              (std::vector<std::string>{"Number of cameras: 6", "Camera dimensions: 1025x1025"}));
    const auto stereo = Configure(shape(true, 8192), device(), log);
    ASSERT_TRUE(stereo.has_value());
    EXPECT_EQ(ConfigurationDebugLines(*stereo),
              (std::vector<std::string>{"Number of cameras: 514", "Camera dimensions: 2152x2049"}));
}

TEST(CaptureConfiguration, IpdScaleIsOneAtTheEquatorAndZeroAtThePoles) {
    EXPECT_FLOAT_EQ(IpdScaleFunction(0.0f), 1.0f);
    EXPECT_NEAR(IpdScaleFunction(1.0f), 0.0f, 1e-6);
    EXPECT_NEAR(IpdScaleFunction(-1.0f), 0.0f, 1e-6);
    // With 4 points the spacing term is 360 / 4 + 90 = 180, and 0.001 is added on top.
    EXPECT_FLOAT_EQ(StereoHorizontalFov(4), 180.001f);  // few points: the spacing term is the larger
}

// One refused request, with the level and the full text of the line it must log.
struct FailureCase {
    const char* name;
    CaptureShape shape;
    engine::render::DeviceLimits limits;
    engine::LogLevel level;
    std::string text;
};

// Starts from a stereo shape that is otherwise usable, so that the missing circle points are the
// only ground for refusal.
CaptureShape stereoWithoutPoints() {
    CaptureShape s = shape(true, 8192);
    s.numCirclePoints = 0;
    return s;
}

// The message reports the computed view size even where it makes no sense: a width of -8 gives -2.
// For 8192 at factor 8 the quarter is exactly 16384, and the rounding up described above makes it
// 16385, one more than the device allows. Missing compute shaders are only a warning, the other
// refusals are errors.
const FailureCase FailureCases[] = {
    {"NoComputeShaders",
     shape(false, 4096),
     {.maxSamples = 8, .maxTextureSize = 16384, .computeShaders = false},
     engine::LogLevel::Warning,
     log_texts::kNoComputeShaders},
    {"WidthZero", shape(false, 0), device(), engine::LogLevel::Error,
     "Orbicap: a panorama 0 pixels wide with SSAA factor 1 needs views of 0 by 0 pixels; each side must be 1 to "
     "16384. Initialization failed."},
    {"NegativeWidth", shape(false, -8), device(), engine::LogLevel::Error,
     "Orbicap: a panorama -8 pixels wide with SSAA factor 1 needs views of -2 by -2 pixels; each side must be 1 to "
     "16384. Initialization failed."},
    {"SsaaZero", shape(false, 4096, 0), device(), engine::LogLevel::Error,
     "Orbicap: a panorama 4096 pixels wide with SSAA factor 0 needs views of 0 by 0 pixels; each side must be 1 to "
     "16384. Initialization failed."},
    {"ViewsLargerThanTheDevice", shape(false, 8192, 8), device(), engine::LogLevel::Error,
     "Orbicap: a panorama 8192 pixels wide with SSAA factor 8 needs views of 16385 by 16385 pixels; each side must be "
     "1 to 16384. Initialization failed."},
    {"StereoWithoutCirclePoints", stereoWithoutPoints(), device(), engine::LogLevel::Error,
     "Orbicap: a stereo capture needs at least one circle point, not 0. Initialization failed."},
};

TEST(CaptureConfiguration, AnUnusableShapeOrDeviceGivesNoConfigurationAndOneLogLine) {
    for (const FailureCase& c : FailureCases) {
        SCOPED_TRACE(c.name);
        engine::Log log;
        // The capture is attached before Configure runs, and the log is new for each case, so a
        // single entry has to come from this call.
        const engine::LogCapture captured(log);
        EXPECT_FALSE(Configure(c.shape, c.limits, log).has_value());
        // An ASSERT, because the lines below read the first entry, which would not exist if
        // nothing had been logged.
        ASSERT_EQ(captured.entries().size(), 1u);
        EXPECT_EQ(captured.entries()[0].level, c.level);
        EXPECT_EQ(captured.entries()[0].text, c.text);
    }
}

// llvmpipe's storage blocks of 128 MiB hold the camera pixel buffer of a mono panorama up to 9455 pixels wide (six
// views of 2364²) and of a stereo one of 128 circle points up to 9227 (six of 2423 × 2307); a wider one is refused
// when it is configured, naming that width, rather than failing once its views are rendered.
TEST(CaptureConfiguration, APanoramaWiderThanTheStorageBlocksHoldIsRefusedNamingTheWidestTheyDo) {
    engine::render::DeviceLimits llvmpipe = device();
    // 128 MiB is 134217728 bytes, or 33554432 pixels of four bytes. Six views of 2364 by 2364 need
    // 33530977 with the extra one and fit; at a width of 9456 the views grow to 2365 and need
    // 33559351.
    llvmpipe.maxStorageBlockBytes = size_t(128) << 20;
    const struct {
        const char* name;
        CaptureShape shape;
        int widest;
    } cases[] = {
        {"mono", shape(false, 9456), 9455},
        {"stereo", shape(true, 9228), 9227},
        {"mono, supersampled twice", shape(false, 9000, 2), 4727},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The answer depends on the other settings: supersampling twice doubles the view side, so
        // the limit of 2364 is reached at 4727, as 4727 * 2 / 4 is 2363.5.
        EXPECT_EQ(WidestPanorama(c.shape, llvmpipe), c.widest);
        CaptureShape widest = c.shape;
        widest.resolutionWidth = c.widest;
        engine::Log log;
        const engine::LogCapture captured(log);
        const auto config = Configure(widest, llvmpipe, log);
        ASSERT_TRUE(config.has_value());
        EXPECT_TRUE(BuffersFit(*config, llvmpipe));
        EXPECT_FALSE(Configure(c.shape, llvmpipe, log).has_value());
        // Both calls share this log, so one entry also shows that the widest panorama was
        // configured without a word.
        ASSERT_EQ(captured.entries().size(), 1u);
        EXPECT_EQ(
            captured.entries()[0].text,
            fmt::format("Orbicap: a panorama {} pixels wide needs more than one storage buffer of this graphics "
                        "device holds (134217728 bytes); the widest it can capture with these settings is {} pixels. "
                        "Initialization failed.",
                        c.shape.resolutionWidth, c.widest));
    }
    // Even a panorama one pixel wide needs six views of one pixel and the extra one, more than 16
    // bytes can hold. Zero then means that no width will do.
    EXPECT_EQ(WidestPanorama(shape(false, 4096), {.maxTextureSize = 16384, .maxStorageBlockBytes = 16}), 0)
        << "not even the narrowest panorama fits";
}

TEST(CaptureConfiguration, AKeyPressRefusesANarrowPanoramaAndAFailedConfigurationInThatOrder) {
    using Texts = std::vector<std::string_view>;
    // Four is the narrowest width accepted, and an empty list means that the capture may go ahead.
    // When both grounds apply, both texts are returned with the width first.
    EXPECT_EQ(CaptureRefusals(4, false), Texts{});
    EXPECT_EQ(CaptureRefusals(3, false), Texts{log_texts::kWidthTooSmall});
    EXPECT_EQ(CaptureRefusals(4, true), Texts{log_texts::kInitializationFailed});
    EXPECT_EQ(CaptureRefusals(0, true), (Texts{log_texts::kWidthTooSmall, log_texts::kInitializationFailed}));
}

TEST(CaptureConfiguration, MultisamplingAboveTheDeviceIsClampedWithOneWarningAndTheAskedCountIsKept) {
    engine::Log log;
    const engine::LogCapture captured(log);
    // Nothing sets the anti-aliasing, so the shape asks for its default of 8 samples, twice what
    // the device below offers.
    CaptureShape wanted = shape(false, 4096);
    std::optional<CaptureConfiguration> config;
    int builds = 0;
    // The component's frames: build when what it would capture with differs from the snapshot.
    for (int frame = 0; frame < 3; ++frame) {
        // The empty optional makes the first frame build, and the next two stop here. If the
        // snapshot held the clamped count of 4, it would never equal the request, and every frame
        // would build and warn again.
        if (config && config->snapshot == wanted) continue;
        config = Configure(wanted, device(4), log);
        ++builds;
        ASSERT_TRUE(config.has_value());
    }
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(config->multisampleCount, 4);
    // The count in use and the count asked for are kept apart: the capture works with 4, the
    // snapshot remembers 8.
    EXPECT_EQ(config->snapshot.antiAliasing, AntiAliasing::_8);
    EXPECT_EQ(captured.texts(engine::LogLevel::Warning),
              std::vector<std::string>{
                  "Orbicap: Anti Aliasing=8 is more than the graphics device offers; the capture uses 4 samples."});

    // Asking for exactly what the device offers is not clamped, so nothing is added to the log.
    const auto within = Configure(shape(false, 4096), device(8), log);
    ASSERT_TRUE(within.has_value());
    EXPECT_EQ(within->multisampleCount, 8);
    EXPECT_EQ(captured.entries().size(), 1u);  // still only the first warning
}

}  // namespace
}  // namespace QuorToolKit

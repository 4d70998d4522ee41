/*
 * Checks the graphics context itself: its OpenGL version and profile, its limits, how the factory
 * picks a headless one, and how driver errors reach the log. The fixture supplies a current
 * headless context, and two tests create a further one that takes its place as current. Some
 * checks depend on the machine or build and skip themselves.
 */
#include <epoxy/gl.h>
#include <gmock/gmock.h>

#include <string>

#include "engine/Log.h"
#include "engine/render/GraphicsContext.h"
#include "tests/render/HeadlessContext.h"

using namespace engine::render;

namespace {

using ContextTest = HeadlessContextTest;

TEST_F(ContextTest, HeadlessContextIsOpenGl45Core) {
    GLint major = 0, minor = 0, profile = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    // Folds the version into one number, so 4.5 becomes 45 and 4.6 passes as well.
    EXPECT_GE(major * 10 + minor, 45) << glGetString(GL_VERSION);
    EXPECT_TRUE(profile & GL_CONTEXT_CORE_PROFILE_BIT);
    EXPECT_TRUE(context().headless());
    EXPECT_EQ(&GraphicsContext::current(), &context());
    EXPECT_EQ(context().drawableSize(), (PixelSize{256, 256}));
}

TEST_F(ContextTest, LimitsComeFromTheDeviceAndNarrowOnlyDownwards) {
    const DeviceLimits device = context().deviceLimits();
    EXPECT_GE(device.maxSamples, 1);
    EXPECT_GE(device.maxTextureSize, 1024);
    EXPECT_GE(device.maxStorageBlockBytes, size_t(1) << 24);
    EXPECT_GT(device.graphicsMemoryBytes, 0u);
    EXPECT_EQ(context().limits(), device);

    // Asks for a doubled texture size along with real reductions, so one call shows that each
    // limit is handled separately: the raise is ignored while the others take effect.
    context().narrowLimits({.maxSamples = 1,
                            .maxTextureSize = device.maxTextureSize * 2,
                            .maxStorageBlockBytes = 1024,
                            .graphicsMemoryBytes = device.graphicsMemoryBytes});
    EXPECT_EQ(context().limits().maxSamples, 1);
    EXPECT_EQ(context().limits().maxTextureSize, device.maxTextureSize) << "a limit never rises above the device's";
    EXPECT_EQ(context().limits().maxStorageBlockBytes, 1024u);
}

TEST_F(ContextTest, WithoutADisplayTheFactoryGivesAHeadlessContext) {
    if (displayAvailable()) GTEST_SKIP() << "this machine has a display";
    const auto own = createGraphicsContext();
    EXPECT_TRUE(own->headless());
    EXPECT_EQ(&GraphicsContext::current(), own.get()) << "a new context is current";
}

TEST_F(ContextTest, DebugBuildsLogOpenGlErrors) {
#ifdef NDEBUG
    GTEST_SKIP() << "release builds ask for no debug output";
#endif
    // The log and its capture are declared outside the block so that they outlive the context
    // writing to them.
    engine::Log log;
    engine::LogCapture capture(log);
    {
        const auto own = createGraphicsContext({.headless = true, .log = &log});
        glEnable(GL_TEXTURE_2D);  // not a capability in the core profile
    }
    const auto errors = capture.texts(engine::LogLevel::Error);
    // An assertion, since front() on an empty list would be undefined. Exactly one error also
    // means that creating and destroying the context logged none.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors.front(), ::testing::StartsWith("OpenGL: "));
}

}  // namespace

#pragma once
// One headless OpenGL context for a whole render test binary, made current on first use.
// A fixture deriving from HeadlessContextTest gets it current before each test and the device's own
// limits back after it; in debug builds an OpenGL error during a test fails that test.

#include <gtest/gtest.h>

#include <memory>

#include "engine/Log.h"
#include "engine/render/GraphicsContext.h"

inline engine::render::GraphicsContext& headlessContext() {
    struct FailOnGlError final : engine::LogSink {
        void write(const engine::LogEntry& entry) override { ADD_FAILURE() << entry.text; }
    };
    static engine::Log glErrors;
    static FailOnGlError failOnGlError;
    static const bool attached = (glErrors.addSink(failOnGlError), true);
    static const std::unique_ptr<engine::render::GraphicsContext> context =
        engine::render::createGraphicsContext({.headless = true, .width = 256, .height = 256, .log = &glErrors});
    (void)attached;
    context->makeCurrent();
    return *context;
}

class HeadlessContextTest : public ::testing::Test {
protected:
    void SetUp() override { headlessContext(); }
    void TearDown() override { headlessContext().narrowLimits(headlessContext().deviceLimits()); }

    engine::render::GraphicsContext& context() { return headlessContext(); }
};

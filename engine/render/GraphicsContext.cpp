/*
 * Keeps the per-thread record of the current context, measures what the device can hold and
 * chooses between a window and a headless context. A derived class first makes its native context
 * current, then calls finishSetUp, which queries GL and so depends on that order. Teardown runs
 * the other way: startTearDown comes before the native context is destroyed. The limits in force
 * start equal to the device's and can be narrowed afterwards.
 */
#include "engine/render/GraphicsContext.h"

#include <epoxy/gl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "engine/paint/RenderError.h"
#include "engine/render/ComputeKernelSource.h"
#include "engine/render/GlDebugOutput.h"
#include "engine/render/HeadlessGraphicsContext.h"
#include "engine/render/WindowGraphicsContext.h"

namespace engine::render {

namespace {

// GL contexts are current per thread, and so is ours.
thread_local GraphicsContext* currentContext = nullptr;

// Both vendor extensions report kilobytes, hence the factor of 1024: 8388608 becomes 8589934592
// bytes.
size_t graphicsMemory() {
    if (epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) {
        GLint kilobytes = 0;
        glGetIntegerv(GL_GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX, &kilobytes);
        return size_t(kilobytes) * 1024;
    }
    if (epoxy_has_gl_extension("GL_ATI_meminfo")) {
        GLint info[4] = {};
        glGetIntegerv(GL_TEXTURE_FREE_MEMORY_ATI, info);
        // The first of the four values is the total free memory in the texture pool.
        return size_t(info[0]) * 1024;
    }
    // Software renderers and GPUs that share system memory report nothing; what they have is the machine's.
    return size_t(sysconf(_SC_PHYS_PAGES)) * size_t(sysconf(_SC_PAGESIZE));
}

// Kernels run in groups of kKernelGroupSize × kKernelGroupSize.
bool runsComputeKernels() {
    // epoxy gives the version as ten times the major plus the minor, so 43 is OpenGL 4.3, where
    // compute shaders became core. Returning early keeps the compute queries below from raising GL
    // errors on a context without them.
    if (epoxy_gl_version() < 43 && !epoxy_has_gl_extension("GL_ARB_compute_shader")) return false;
    GLint invocations = 0;
    GLint width = 0;
    GLint height = 0;
    glGetIntegerv(GL_MAX_COMPUTE_WORK_GROUP_INVOCATIONS, &invocations);
    glGetIntegeri_v(GL_MAX_COMPUTE_WORK_GROUP_SIZE, 0, &width);
    glGetIntegeri_v(GL_MAX_COMPUTE_WORK_GROUP_SIZE, 1, &height);
    // The total and the sides are separate limits, so both are tested: a 32 × 32 group needs 1024
    // invocations as well as 32 in x and y.
    return invocations >= kKernelGroupSize * kKernelGroupSize && width >= kKernelGroupSize &&
           height >= kKernelGroupSize;
}

DeviceLimits queryLimits() {
    GLint samples = 1;
    GLint textureSize = 0;
    GLint renderbufferSize = 0;
    GLint64 storageBlock = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &samples);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &textureSize);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbufferSize);
    glGetInteger64v(GL_MAX_SHADER_STORAGE_BLOCK_SIZE, &storageBlock);
    // Render targets are textures and renderbuffers both, so the smaller size holds for either.
    return {samples, std::min(textureSize, renderbufferSize), size_t(storageBlock), graphicsMemory(),
            runsComputeKernels()};
}

}  // namespace

GraphicsContext::~GraphicsContext() {
    if (currentContext == this) currentContext = nullptr;
}

void GraphicsContext::makeCurrent() {
    // The native switch goes first, so if it throws, the record still names the previous context.
    makeCurrentNative();
    currentContext = this;
}

void GraphicsContext::pollEvents(const EventHandler&) {}

// Starts from the device's limits, not those in force, so calls don't accumulate: on a 16384
// device, narrowing the texture size to 4096 and then to 8192 leaves 8192.
void GraphicsContext::narrowLimits(const DeviceLimits& limits) { limits_ = narrowest(deviceLimits_, limits); }

GraphicsContext& GraphicsContext::current() {
    if (!currentContext) throw RenderError("no graphics context is current on this thread");
    return *currentContext;
}

bool GraphicsContext::hasCurrent() { return currentContext != nullptr; }

void GraphicsContext::finishSetUp(Log* log) {
    currentContext = this;
    deviceLimits_ = queryLimits();
    limits_ = deviceLimits_;
#ifndef NDEBUG
    if (log) {
        routeGlErrorsTo(*log);
        debugOutput_ = true;
    }
#else
    (void)log;
#endif
}

void GraphicsContext::startTearDown() {
    // Stopping the debug output acts on whichever context is current, so a context that isn't
    // current must not touch another's.
    if (currentContext != this) return;
    // The log may die before the native context does; no message may reach it after this.
    if (debugOutput_) stopRoutingGlErrors();
    currentContext = nullptr;
}

bool displayAvailable() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

std::unique_ptr<GraphicsContext> createGraphicsContext(const ContextOptions& options) {
    if (options.headless || !displayAvailable()) return std::make_unique<HeadlessGraphicsContext>(options);
    return std::make_unique<WindowGraphicsContext>(options);
}

}  // namespace engine::render

/*
 * Connects the current context's debug messages to a Log, whose address travels as the callback's
 * user pointer. The driver keeps that bare pointer, so the Log must live until routing stops.
 */
#include "engine/render/GlDebugOutput.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <cstring>
#include <string_view>

#include "engine/Log.h"
#include "engine/render/RenderLogTexts.h"

namespace engine::render {

namespace {

void GLAPIENTRY logGlError(GLenum, GLenum type, GLuint, GLenum, GLsizei length, const GLchar* message,
                           const void* log) {
    if (type != GL_DEBUG_TYPE_ERROR) return;
    // A negative length is treated as null-terminated text and measured here.
    const std::string_view text(message, length < 0 ? std::strlen(message) : size_t(length));
    static_cast<Log*>(const_cast<void*>(log))->error(fmt::format(log_texts::kGlError, text));
}

}  // namespace

void routeGlErrorsTo(Log& log) {
    glEnable(GL_DEBUG_OUTPUT);
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    // Later filters override earlier ones, so the order matters: everything off, errors on, then
    // shader compiler messages off again.
    glDebugMessageControl(GL_DONT_CARE, GL_DONT_CARE, GL_DONT_CARE, 0, nullptr, GL_FALSE);
    glDebugMessageControl(GL_DONT_CARE, GL_DEBUG_TYPE_ERROR, GL_DONT_CARE, 0, nullptr, GL_TRUE);
    // Compile failures already come back as a RenderError quoting the same log; they are reported once.
    glDebugMessageControl(GL_DEBUG_SOURCE_SHADER_COMPILER, GL_DONT_CARE, GL_DONT_CARE, 0, nullptr, GL_FALSE);
    glDebugMessageCallback(logGlError, &log);
}

void stopRoutingGlErrors() {
    glDebugMessageCallback(nullptr, nullptr);
    glDisable(GL_DEBUG_OUTPUT);
}

}  // namespace engine::render

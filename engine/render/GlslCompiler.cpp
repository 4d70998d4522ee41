/*
 * Turns GLSL source into shader objects and links those into a program, throwing RenderError with
 * the driver's log when either step fails. Handles own the GL objects from creation, so a throw
 * leaves none for the caller to release. Compile and link share one log reader, which takes the
 * matching pair of GL query functions.
 */
#include "engine/render/GlslCompiler.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/paint/RenderError.h"

namespace engine::render {

namespace {

// Shaders and programs keep their logs alike, behind different functions.
std::string infoLog(GLuint object, PFNGLGETSHADERIVPROC getLength, PFNGLGETSHADERINFOLOGPROC getLog) {
    GLint length = 0;
    getLength(object, GL_INFO_LOG_LENGTH, &length);
    // At least one byte is reserved, so a reported length of 0 still gives the driver room for a
    // terminator.
    std::string text(size_t(std::max(length, 1)), '\0');
    GLsizei written = 0;
    getLog(object, GLsizei(text.size()), &written, text.data());
    // The reported length counts the terminating null but the written count doesn't, so this drops
    // it.
    text.resize(size_t(written));
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text.empty() ? "the driver gives no reason" : text;
}

}  // namespace

GlShader compileShader(GLenum stage, std::string_view source, const std::string& file) {
    GlShader shader = GlShader::create(stage);
    const GLchar* text = source.data();
    // A string_view need not end in a null, so the length is passed explicitly.
    const GLint length = GLint(source.size());
    glShaderSource(shader.get(), 1, &text, &length);
    glCompileShader(shader.get());
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &compiled);
    if (!compiled)
        throw RenderError(fmt::format("shader {} does not compile: {}", file,
                                      infoLog(shader.get(), glGetShaderiv, glGetShaderInfoLog)));
    return shader;
}

GlProgram linkProgram(std::initializer_list<const GlShader*> shaders, const std::string& file) {
    GlProgram program = GlProgram::create();
    for (const GlShader* shader : shaders) glAttachShader(program.get(), shader->get());
    glLinkProgram(program.get());
    // The linked program keeps its own executable, and an attached shader would outlive its
    // deletion until detached.
    for (const GlShader* shader : shaders) glDetachShader(program.get(), shader->get());
    GLint linked = GL_FALSE;
    glGetProgramiv(program.get(), GL_LINK_STATUS, &linked);
    if (!linked)
        throw RenderError(fmt::format("shader {} does not link: {}", file,
                                      infoLog(program.get(), glGetProgramiv, glGetProgramInfoLog)));
    return program;
}

}  // namespace engine::render

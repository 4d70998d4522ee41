/*
 * Wraps a GL object name in an owner that can be moved but not copied, with one template for all
 * object kinds. A small struct per kind supplies the create and destroy calls, and the aliases at
 * the end pair the two. Name 0 stands for "empty" throughout, so moved-from, released and reset
 * handles delete nothing. Deletion is a GL call, so a handle that owns something must be reset or
 * destroyed while its context is current.
 */
#pragma once
// Move-only owners of OpenGL object names: the object is deleted with its owner.
// Created through the direct-state-access calls of OpenGL 4.5, so no binding is disturbed.

#include <epoxy/gl.h>

#include <utility>

namespace engine::render {

template <class Kind>
class GlHandle {
public:
    GlHandle() = default;                            // owns nothing
    explicit GlHandle(GLuint name) : name_(name) {}  // adopts an existing name
    GlHandle(const GlHandle&) = delete;
    GlHandle& operator=(const GlHandle&) = delete;
    // Leaves the source at 0, so one handle is left to delete the object.
    GlHandle(GlHandle&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
    GlHandle& operator=(GlHandle&& other) noexcept {
        // Without this test, moving a handle onto itself would delete its object in reset().
        if (this != &other) {
            reset();
            name_ = std::exchange(other.name_, 0);
        }
        return *this;
    }
    ~GlHandle() { reset(); }

    template <class... Args>
    static GlHandle create(Args... args) {
        // Arguments go on to the kind unchanged, so textures and shaders take a GLenum while the
        // other kinds take none.
        return GlHandle(Kind::create(args...));
    }  // a new object

    GLuint get() const { return name_; }  // the GL name, 0 when empty
    explicit operator bool() const { return name_ != 0; }
    // The caller now has to delete the returned name.
    GLuint release() { return std::exchange(name_, 0); }  // gives up ownership without deleting
    void reset() {                                        // deletes the object now
        // name_ becomes 0 as the name is passed on, so a second reset or the destructor does
        // nothing.
        if (name_ != 0) Kind::destroy(std::exchange(name_, 0));
    }

private:
    GLuint name_ = 0;
};

namespace gl_kind {

// The pattern for the kinds below: create returns a new name and destroy takes one back. GL's
// array-style calls are used with a count of 1.
struct Buffer {
    static GLuint create() {
        GLuint n = 0;
        glCreateBuffers(1, &n);
        return n;
    }
    static void destroy(GLuint n) { glDeleteBuffers(1, &n); }
};
struct Texture {
    static GLuint create(GLenum target) {
        GLuint n = 0;
        glCreateTextures(target, 1, &n);
        return n;
    }
    static void destroy(GLuint n) { glDeleteTextures(1, &n); }
};
struct Framebuffer {
    static GLuint create() {
        GLuint n = 0;
        glCreateFramebuffers(1, &n);
        return n;
    }
    static void destroy(GLuint n) { glDeleteFramebuffers(1, &n); }
};
struct Renderbuffer {
    static GLuint create() {
        GLuint n = 0;
        glCreateRenderbuffers(1, &n);
        return n;
    }
    static void destroy(GLuint n) { glDeleteRenderbuffers(1, &n); }
};
struct Shader {
    // glCreateShader returns 0 on failure, which leaves the handle empty.
    static GLuint create(GLenum type) { return glCreateShader(type); }
    static void destroy(GLuint n) { glDeleteShader(n); }
};
struct Program {
    static GLuint create() { return glCreateProgram(); }
    static void destroy(GLuint n) { glDeleteProgram(n); }
};
struct VertexArray {
    static GLuint create() {
        GLuint n = 0;
        glCreateVertexArrays(1, &n);
        return n;
    }
    static void destroy(GLuint n) { glDeleteVertexArrays(1, &n); }
};

}  // namespace gl_kind

using GlBuffer = GlHandle<gl_kind::Buffer>;              // GlBuffer::create()
using GlTexture = GlHandle<gl_kind::Texture>;            // GlTexture::create(GL_TEXTURE_2D)
using GlFramebuffer = GlHandle<gl_kind::Framebuffer>;    // GlFramebuffer::create()
using GlRenderbuffer = GlHandle<gl_kind::Renderbuffer>;  // GlRenderbuffer::create()
using GlShader = GlHandle<gl_kind::Shader>;              // GlShader::create(GL_VERTEX_SHADER)
using GlProgram = GlHandle<gl_kind::Program>;            // GlProgram::create()
using GlVertexArray = GlHandle<gl_kind::VertexArray>;    // GlVertexArray::create()

}  // namespace engine::render

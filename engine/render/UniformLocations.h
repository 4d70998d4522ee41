#pragma once
// Uniform locations of one program, looked up once per name. Unknown names get -1, which OpenGL's
// uniform calls ignore, so setting a uniform the shader lacks (or optimised out) is silently a no-op.

#include <epoxy/gl.h>

#include <map>
#include <string>
#include <string_view>

namespace engine::render {

class UniformLocations {
public:
    explicit UniformLocations(GLuint program = 0) : program_(program) {}

    GLint operator[](std::string_view name);  // the location, or -1 when the program has no such uniform

private:
    GLuint program_;
    std::map<std::string, GLint, std::less<>> locations_;
};

}  // namespace engine::render

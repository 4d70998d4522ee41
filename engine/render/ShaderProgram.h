#pragma once
// A vertex and fragment shader pair, loaded by name from a shaders folder: NAME.vert and NAME.frag.
// Uniforms are set by name on the program itself (no need to use() it first); names the program does
// not have are ignored, as OpenGL does.

#include <epoxy/gl.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/MathTypes.h"
#include "engine/render/GlHandle.h"
#include "engine/render/ShaderDirectory.h"
#include "engine/render/UniformLocations.h"

namespace engine::render {

class Texture;
class RenderTarget;

class ShaderProgram {
public:
    // RenderError naming the file, with the driver's log, when a file is missing or does not compile or link.
    explicit ShaderProgram(std::string_view name, const std::filesystem::path& directory = kDefaultShaderDirectory);
    // From sources in memory; label stands for the file in error messages.
    static ShaderProgram fromSources(std::string_view label, std::string_view vertex, std::string_view fragment);

    const std::string& name() const { return name_; }
    GLuint glName() const { return program_.get(); }
    void use() const;  // the program for the next draws

    void setInt(std::string_view uniform, int value);
    void setFloat(std::string_view uniform, float value);
    void setVec2(std::string_view uniform, const Vec2& value);
    void setVec3(std::string_view uniform, const Vec3& value);
    void setVec4(std::string_view uniform, const Vec4& value);
    void setMat4(std::string_view uniform, const Mat4& value);
    void setTexture(std::string_view sampler, int unit, GLuint texture);  // binds it to the unit now
    void setTexture(std::string_view sampler, int unit, const Texture& texture);
    void setTexture(std::string_view sampler, int unit, const RenderTarget& target);  // its colour

private:
    ShaderProgram(std::string name, GlProgram program);

    std::string name_;
    GlProgram program_;
    UniformLocations uniforms_;
};

}  // namespace engine::render

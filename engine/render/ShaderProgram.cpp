/*
 * Links a vertex and a fragment source, read from disk or handed in, into one program and then
 * sets its uniforms by name. Both routes go through build() and take the uniform locations from
 * the linked result, which the setters then look up. The setters write to the program object
 * itself and leave the program in use alone, while setTexture() also changes a texture unit, which
 * is shared by the whole context.
 */
#include "engine/render/ShaderProgram.h"

#include <fmt/format.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/GlslCompiler.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"

namespace engine::render {

namespace {

GlProgram build(std::string_view vertex, const std::string& vertexFile, std::string_view fragment,
                const std::string& fragmentFile) {
    // The two shader objects are needed only until the link, so they stay local and the program
    // alone is returned.
    const GlShader vertexShader = compileShader(GL_VERTEX_SHADER, vertex, vertexFile);
    const GlShader fragmentShader = compileShader(GL_FRAGMENT_SHADER, fragment, fragmentFile);
    return linkProgram({&vertexShader, &fragmentShader}, fmt::format("{} with {}", vertexFile, fragmentFile));
}

}  // namespace

ShaderProgram::ShaderProgram(std::string_view name, const std::filesystem::path& directory) : name_(name) {
    const std::filesystem::path base = directory / name_;
    const std::string vertexFile = base.string() + ".vert";
    const std::string fragmentFile = base.string() + ".frag";
    // Both files are read before either is compiled, so a missing fragment file is reported ahead
    // of a compile error in the vertex shader.
    const std::string vertex = readShaderFile(vertexFile);
    const std::string fragment = readShaderFile(fragmentFile);
    program_ = build(vertex, vertexFile, fragment, fragmentFile);
    uniforms_ = UniformLocations(program_.get());
}

// The locations are read from the member program_, since the parameter has been moved from by
// then; this relies on program_ being declared before uniforms_.
ShaderProgram::ShaderProgram(std::string name, GlProgram program)
    : name_(std::move(name)), program_(std::move(program)), uniforms_(program_.get()) {}

ShaderProgram ShaderProgram::fromSources(std::string_view label, std::string_view vertex, std::string_view fragment) {
    const std::string name(label);
    return ShaderProgram(name, build(vertex, name + ".vert", fragment, name + ".frag"));
}

void ShaderProgram::use() const { glUseProgram(program_.get()); }

void ShaderProgram::setInt(std::string_view uniform, int value) {
    glProgramUniform1i(program_.get(), uniforms_[uniform], value);
}

void ShaderProgram::setFloat(std::string_view uniform, float value) {
    glProgramUniform1f(program_.get(), uniforms_[uniform], value);
}

void ShaderProgram::setVec2(std::string_view uniform, const Vec2& value) {
    glProgramUniform2fv(program_.get(), uniforms_[uniform], 1, glm::value_ptr(value));
}

void ShaderProgram::setVec3(std::string_view uniform, const Vec3& value) {
    glProgramUniform3fv(program_.get(), uniforms_[uniform], 1, glm::value_ptr(value));
}

void ShaderProgram::setVec4(std::string_view uniform, const Vec4& value) {
    glProgramUniform4fv(program_.get(), uniforms_[uniform], 1, glm::value_ptr(value));
}

void ShaderProgram::setMat4(std::string_view uniform, const Mat4& value) {
    // GL_FALSE means no transpose: glm stores matrices column by column, as OpenGL expects.
    glProgramUniformMatrix4fv(program_.get(), uniforms_[uniform], 1, GL_FALSE, glm::value_ptr(value));
}

void ShaderProgram::setTexture(std::string_view sampler, int unit, GLuint texture) {
    // The unit is a plain index from 0, not GL_TEXTURE0 plus an index. Samplers showing different
    // textures in one draw need different units, as a later call with the same unit replaces the
    // binding.
    glBindTextureUnit(GLuint(unit), texture);
    glProgramUniform1i(program_.get(), uniforms_[sampler], unit);
}

void ShaderProgram::setTexture(std::string_view sampler, int unit, const Texture& texture) {
    setTexture(sampler, unit, texture.glName());
}

void ShaderProgram::setTexture(std::string_view sampler, int unit, const RenderTarget& target) {
    setTexture(sampler, unit, target.colorTexture());
}

}  // namespace engine::render

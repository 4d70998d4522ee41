/*
 * Compiles each kernel of a compute shader file into a GL program of its own, remembers what is
 * attached to it and runs it. The setters write plain values straight into the program but only
 * record textures and buffers, which dispatch binds just before the run. Kernels are addressed by
 * the number findKernel returns, and a value set on one does not reach another.
 */
#include "engine/render/ComputeShader.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "engine/paint/RenderError.h"
#include "engine/render/ComputeBuffer.h"
#include "engine/render/ComputeKernelSource.h"
#include "engine/render/GlHandle.h"
#include "engine/render/GlslCompiler.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"

namespace engine::render {

namespace {

// The type is kept beside the location because setTextureName needs it to tell an image from a
// sampler.
struct Uniform {
    GLint location = -1;
    GLenum type = 0;
};

// The unit is chosen when the uniform is first set and then stays, while the texture may be
// replaced. Only the GL name is held, so the texture must still exist at dispatch.
struct TextureBinding {
    bool image = false;  // an image2D read and written, otherwise a sampler
    GLuint unit = 0;
    GLuint texture = 0;
};

// Just the plain 2D kinds match here and below; setTextureName refuses uniforms of other types.
bool isImage(GLenum type) { return type == GL_IMAGE_2D; }
bool isSampler(GLenum type) { return type == GL_SAMPLER_2D; }

// Every active uniform by the name it is declared with: arrays are listed as "name[0]".
std::map<std::string, Uniform, std::less<>> activeUniforms(GLuint program) {
    GLint count = 0;
    GLint longest = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
    std::map<std::string, Uniform, std::less<>> uniforms;
    // A program without uniforms reports a longest name of 0, and the minimum of 1 still gives the
    // driver a buffer to write to.
    std::string name(size_t(std::max(longest, 1)), '\0');
    for (GLuint index = 0; index < GLuint(count); ++index) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, index, GLsizei(name.size()), &length, &size, &type, name.data());
        std::string declared = name.substr(0, size_t(length));
        // An array listed as "weights[0]" is stored as "weights", the name callers use.
        if (declared.ends_with("[0]")) declared.resize(declared.size() - 3);
        const GLint location = glGetUniformLocation(program, declared.c_str());
        // Members of uniform blocks are listed as active too but have no location, so they are
        // left out.
        if (location >= 0) uniforms.emplace(std::move(declared), Uniform{location, type});
    }
    return uniforms;
}

}  // namespace

// One compiled kernel with its bindings. The maps with std::less<> can be searched by string_view
// without building a string.
struct ComputeShader::Kernel {
    std::string name;
    GlProgram program;
    std::map<std::string, Uniform, std::less<>> uniforms;
    std::map<std::string, TextureBinding, std::less<>> textures;
    // Setting a block again replaces its entry. As with textures, only the name is held, so the
    // buffer must outlive the dispatch.
    std::map<GLuint, GLuint> buffers;  // binding point → buffer

    // Gives -1 for an unknown name. GL ignores a write to location -1, so a caller may set a
    // uniform that the kernel does not use or that the driver removed.
    GLint location(std::string_view uniform) const {
        const auto found = uniforms.find(uniform);
        return found == uniforms.end() ? -1 : found->second.location;
    }
};

bool ComputeShader::supported() {
    // The test for a current context comes first, so without one the answer is false and the
    // limits are not asked for.
    return GraphicsContext::hasCurrent() && GraphicsContext::current().limits().computeShaders;
}

ComputeShader::ComputeShader(std::string_view name, const std::filesystem::path& directory)
    : file_((directory / (std::string(name) + ".comp")).string()) {
    const ComputeKernelSource source(readShaderFile(file_), file_);
    for (const std::string& kernel : source.kernels()) {
        // All kernels come from the same file, so the label names the kernel to tell their logs
        // apart.
        const GlShader shader = compileShader(GL_COMPUTE_SHADER, source.programSource(kernel),
                                              fmt::format("{} (kernel {})", file_, kernel));
        GlProgram program = linkProgram({&shader}, fmt::format("{} (kernel {})", file_, kernel));
        // The uniforms are listed while program still holds the GL name; the next statement moves
        // it away.
        auto uniforms = activeUniforms(program.get());
        kernels_.push_back(Kernel{kernel, std::move(program), std::move(uniforms), {}, {}});
    }
    // The device's limits are read once here, so dispatch can check its group counts without
    // asking the driver.
    for (GLuint axis = 0; axis < 3; ++axis) glGetIntegeri_v(GL_MAX_COMPUTE_WORK_GROUP_COUNT, axis, &maxGroups_[axis]);
}

// Moving and destroying the kernels needs the complete Kernel type, so these members are defined
// below it.
ComputeShader::ComputeShader(ComputeShader&&) noexcept = default;
ComputeShader& ComputeShader::operator=(ComputeShader&&) noexcept = default;
ComputeShader::~ComputeShader() = default;

int ComputeShader::findKernel(std::string_view kernel) const {
    const auto found =
        std::find_if(kernels_.begin(), kernels_.end(), [&](const Kernel& k) { return k.name == kernel; });
    if (found == kernels_.end()) throw RenderError(fmt::format("{} has no kernel {}", file_, kernel));
    return int(found - kernels_.begin());
}

// The setters and dispatch all fetch their kernel here, so a wrong number throws before any GL
// call is made.
ComputeShader::Kernel& ComputeShader::kernelAt(int kernel) {
    if (kernel < 0 || size_t(kernel) >= kernels_.size())
        throw RenderError(fmt::format("{} has no kernel number {}; it has {}", file_, kernel, kernels_.size()));
    return kernels_[size_t(kernel)];
}

void ComputeShader::setInt(int kernel, std::string_view uniform, int value) {
    Kernel& k = kernelAt(kernel);
    // The value goes into the program itself, which need not be current, and stays there for later
    // dispatches until it is set again.
    glProgramUniform1i(k.program.get(), k.location(uniform), value);
}

void ComputeShader::setFloat(int kernel, std::string_view uniform, float value) {
    Kernel& k = kernelAt(kernel);
    glProgramUniform1f(k.program.get(), k.location(uniform), value);
}

void ComputeShader::setInts(int kernel, std::string_view uniform, std::span<const int> values) {
    Kernel& k = kernelAt(kernel);
    // The count is in array elements: three values fill an int[3], not an ivec3.
    glProgramUniform1iv(k.program.get(), k.location(uniform), GLsizei(values.size()), values.data());
}

void ComputeShader::setFloats(int kernel, std::string_view uniform, std::span<const float> values) {
    Kernel& k = kernelAt(kernel);
    glProgramUniform1fv(k.program.get(), k.location(uniform), GLsizei(values.size()), values.data());
}

void ComputeShader::setTexture(int kernel, std::string_view uniform, const Texture& texture) {
    setTextureName(kernel, uniform, texture.glName());
}

void ComputeShader::setTexture(int kernel, std::string_view uniform, const RenderTarget& target) {
    setTextureName(kernel, uniform, target.colorTexture());
}

void ComputeShader::setTextureName(int kernel, std::string_view uniform, GLuint texture) {
    Kernel& k = kernelAt(kernel);
    const auto found = k.uniforms.find(uniform);
    // A uniform the kernel does not use is skipped silently, as in the plain setters.
    if (found == k.uniforms.end()) return;
    const bool image = isImage(found->second.type);
    if (!image && !isSampler(found->second.type))
        throw RenderError(
            fmt::format("{}: uniform {} of kernel {} is neither an image2D nor a sampler2D", file_, uniform, k.name));
    auto binding = k.textures.find(uniform);
    if (binding == k.textures.end()) {
        // Images and samplers count their units apart: each kind numbers its uniforms from 0.
        const auto sameKind = std::count_if(k.textures.begin(), k.textures.end(),
                                            [&](const auto& entry) { return entry.second.image == image; });
        // Entries are never removed, so the count is the next free unit of its kind: an image set
        // first gets image unit 0, then two samplers get texture units 0 and 1. The program has to
        // be told the unit only this once.
        binding = k.textures.emplace(std::string(uniform), TextureBinding{image, GLuint(sameKind), 0}).first;
        glProgramUniform1i(k.program.get(), found->second.location, GLint(sameKind));
    }
    binding->second.texture = texture;
}

void ComputeShader::setBuffer(int kernel, std::string_view block, const ComputeBuffer& buffer) {
    Kernel& k = kernelAt(kernel);
    // GL needs a terminating zero, which a string_view does not promise.
    const std::string name(block);
    const GLuint index = glGetProgramResourceIndex(k.program.get(), GL_SHADER_STORAGE_BLOCK, name.c_str());
    // A block that is not active in this kernel has no index, and setting it does nothing.
    if (index == GL_INVALID_INDEX) return;
    // Block indices are unique within the program, so each can serve as its block's binding point.
    glShaderStorageBlockBinding(k.program.get(), index, index);
    k.buffers[index] = buffer.glName();
}

void ComputeShader::dispatch(int kernel, int groupsX, int groupsY, int groupsZ) {
    Kernel& k = kernelAt(kernel);
    const int groups[3] = {groupsX, groupsY, groupsZ};
    // The counts are checked before anything is bound, so a refused dispatch leaves the GL state
    // as it was. A count of 0 is allowed and runs no work groups.
    for (int axis = 0; axis < 3; ++axis)
        if (groups[axis] < 0 || groups[axis] > maxGroups_[size_t(axis)])
            throw RenderError(
                fmt::format("{}: kernel {} dispatched with {} by {} by {} groups; each count must be 0 "
                            "to {} by {} by {}",
                            file_, k.name, groupsX, groupsY, groupsZ, maxGroups_[0], maxGroups_[1], maxGroups_[2]));
    for (const auto& [uniform, binding] : k.textures) {
        // Images are bound at mip level 0 as RGBA8, so the texture's format must be compatible
        // with that.
        if (binding.image)
            glBindImageTexture(binding.unit, binding.texture, 0, GL_FALSE, 0, GL_READ_WRITE, GL_RGBA8);
        else
            glBindTextureUnit(binding.unit, binding.texture);
    }
    for (const auto& [point, buffer] : k.buffers) glBindBufferBase(GL_SHADER_STORAGE_BUFFER, point, buffer);
    GLint previous = 0;
    // The program that was current is put back after the run, so a renderer's own program survives
    // a dispatch. The texture, image and buffer bindings made above are not restored.
    glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
    glUseProgram(k.program.get());
    glDispatchCompute(GLuint(groupsX), GLuint(groupsY), GLuint(groupsZ));
    // Later draws, read-backs and buffer reads may use anything the kernel wrote.
    glMemoryBarrier(GL_ALL_BARRIER_BITS);
    glUseProgram(GLuint(previous));
}

}  // namespace engine::render

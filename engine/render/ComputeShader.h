#pragma once
// A compute shader file of named kernels (format in ComputeKernelSource.h), loaded by name from a
// shaders folder: NAME.comp. Each kernel keeps its own uniforms, textures and buffers; textures and
// buffers are borrowed and bound when the kernel is dispatched, so they must live until then.
//
// A texture uniform declared as an image (`layout(rgba8) uniform image2D`) is bound for reading and
// writing; one declared as a sampler is bound for sampling. Names a kernel does not use are ignored.

#include <epoxy/gl.h>

#include <array>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/ShaderDirectory.h"

namespace engine::render {

class ComputeBuffer;
class RenderTarget;
class Texture;

class ComputeShader {
public:
    // RenderError naming the file, with the driver's log, when it is missing or a kernel does not compile.
    explicit ComputeShader(std::string_view name, const std::filesystem::path& directory = kDefaultShaderDirectory);
    ComputeShader(ComputeShader&&) noexcept;
    ComputeShader& operator=(ComputeShader&&) noexcept;
    ~ComputeShader();

    static bool supported();  // a context is current and its limits let kernels run; false without a context

    const std::string& file() const { return file_; }
    int findKernel(std::string_view kernel) const;  // its index; RenderError naming file and kernel

    void setInt(int kernel, std::string_view uniform, int value);
    void setFloat(int kernel, std::string_view uniform, float value);
    void setInts(int kernel, std::string_view uniform, std::span<const int> values);      // an int array
    void setFloats(int kernel, std::string_view uniform, std::span<const float> values);  // a float array
    void setTexture(int kernel, std::string_view uniform, const Texture& texture);
    void setTexture(int kernel, std::string_view uniform, const RenderTarget& target);  // its colour texture
    void setBuffer(int kernel, std::string_view block, const ComputeBuffer& buffer);    // a storage block

    // Runs groupsX × groupsY × groupsZ work groups of 32 × 32, then makes the writes visible to every
    // later GL command. RenderError for a negative count or more groups than the device runs.
    void dispatch(int kernel, int groupsX, int groupsY, int groupsZ = 1);

private:
    struct Kernel;
    Kernel& kernelAt(int kernel);
    void setTextureName(int kernel, std::string_view uniform, GLuint texture);

    std::string file_;
    std::vector<Kernel> kernels_;
    std::array<int, 3> maxGroups_{};
};

}  // namespace engine::render

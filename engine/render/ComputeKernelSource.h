#pragma once
// The kernels of a compute shader file.
//
// A .comp file is GLSL with its own #version line and no main(). Lines
//     #pragma kernel NAME
// declare its kernels, each a function `void NAME()` defined in the file. Every kernel is compiled as
// a program of its own: the file with the pragma lines blanked (so line numbers in driver logs still
// match the file), followed by
//     layout(local_size_x = 32, local_size_y = 32) in;
//     void main() { NAME(); }
// so every kernel runs in work groups of 32 × 32 invocations.

#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

inline constexpr int kKernelGroupSize = 32;  // invocations along x and along y in one work group

// Work groups that cover `invocations` along one axis.
constexpr int kernelGroups(int invocations) { return (invocations + kKernelGroupSize - 1) / kKernelGroupSize; }

class ComputeKernelSource {
public:
    // RenderError naming the file and line for a pragma without a name or a name declared twice.
    ComputeKernelSource(std::string_view source, const std::string& file);

    const std::vector<std::string>& kernels() const { return kernels_; }  // in file order
    std::string programSource(const std::string& kernel) const;           // the source compiled for one kernel

private:
    std::string body_;
    std::vector<std::string> kernels_;
};

}  // namespace engine::render

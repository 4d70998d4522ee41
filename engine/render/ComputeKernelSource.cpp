/*
 * Splits a compute shader file into kernel names and a shared body, from which it builds the
 * program text for one kernel at a time.
 */
#include "engine/render/ComputeKernelSource.h"

#include <fmt/format.h>

#include <algorithm>
#include <sstream>

#include "engine/paint/RenderError.h"

namespace engine::render {

ComputeKernelSource::ComputeKernelSource(std::string_view source, const std::string& file) {
    std::istringstream lines{std::string(source)};
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream words(line);
        std::string directive, kind, name;
        words >> directive >> kind;
        if (directive != "#pragma" || kind != "kernel") {
            body_ += line + '\n';
            continue;
        }
        if (!(words >> name)) throw RenderError(fmt::format("{}:{}: #pragma kernel needs a kernel name", file, number));
        if (std::find(kernels_.begin(), kernels_.end(), name) != kernels_.end())
            throw RenderError(fmt::format("{}:{}: kernel {} is declared twice", file, number, name));
        kernels_.push_back(name);
        body_ += '\n';
    }
    if (kernels_.empty()) throw RenderError(fmt::format("{} declares no kernels (#pragma kernel NAME)", file));
}

std::string ComputeKernelSource::programSource(const std::string& kernel) const {
    // The doubled braces are fmt's escape for literal ones. The body is passed as an argument, so
    // the braces of its GLSL are not read as format fields.
    return fmt::format("{}\nlayout(local_size_x = {}, local_size_y = {}) in;\nvoid main() {{ {}(); }}\n", body_,
                       kKernelGroupSize, kKernelGroupSize, kernel);
}

}  // namespace engine::render

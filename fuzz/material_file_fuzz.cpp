// Feeds arbitrary bytes to the material-file loader as a ".material" file. A load either fails with one
// std::runtime_error naming the file or gives a material whose shader is a plain name in the shaders folder;
// nothing may crash, leak or hang. The bytes reach the loader as a file in memory, through its path.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "codec/FileDescriptor.h"
#include "engine/render/Material.h"
#include "platform/MaterialFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const codec::FileDescriptor file(::memfd_create("fuzz.material", MFD_CLOEXEC));
    if (!file || ::write(file.get(), data, size) != static_cast<ssize_t>(size)) std::abort();
    try {
        const auto material = platform::loadMaterialFile("/proc/self/fd/" + std::to_string(file.get()));
        const std::string& shader = material->shader();
        if (shader.empty() || shader.find('/') != std::string::npos || shader == "..") std::abort();
    } catch (const std::runtime_error&) {
    }
    return 0;
}

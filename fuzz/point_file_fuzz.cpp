// Feeds arbitrary bytes to the point-file reader as a file's text. It either reads points, every one
// finite, or fails with one PointFileError naming the line; nothing may crash, leak or hang.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "heatmap/StringUtility.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        for (const engine::Vec3& point : heatmap::StringUtility::Vector3ArrayWithFile(text))
            if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) std::abort();
    } catch (const heatmap::PointFileError& e) {
        if (e.line < 1) std::abort();
    }
    return 0;
}

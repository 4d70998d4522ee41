// Feeds arbitrary bytes to the point-file readers as a file's text: the lenient one of the heatmap's
// StringUtility and the command's, which refuses a line that is not a point. Each either reads points, every
// one finite, or fails with one PointFileError naming the line; nothing may crash, leak or hang.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <vector>

#include "heatmap/PointFileReader.h"
#include "heatmap/StringUtility.h"

namespace {

void check(const std::function<std::vector<engine::Vec3>(std::string_view)>& read, std::string_view text) {
    try {
        for (const engine::Vec3& point : read(text))
            if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) std::abort();
    } catch (const heatmap::PointFileError& e) {
        if (e.line < 1) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    check(heatmap::StringUtility::Vector3ArrayWithFile, text);
    check(heatmap::readPointFile, text);
    return 0;
}

/*
 * Asks the disk about one candidate path after another and returns the first unused one, without
 * creating it.
 */
#include "store/PointFileName.h"

#include <string>

namespace store {

std::filesystem::path freePointFilePath(const std::filesystem::path& wanted) {
    std::filesystem::path path = wanted;
    for (int n = 1; std::filesystem::exists(path); ++n) {
        path = wanted;
        // Built from wanted each time, so Points1.txt is followed by Points2.txt, not
        // Points12.txt.
        path.replace_filename(wanted.stem().string() + std::to_string(n) + wanted.extension().string());
    }
    return path;
}

}  // namespace store

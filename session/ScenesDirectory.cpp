/*
 * Chooses the default scenes folder by what the working directory holds at the time of the call.
 */
#include "session/ScenesDirectory.h"

#include <system_error>

namespace session {

std::filesystem::path bundledScenesDirectory() { return std::filesystem::path(AISLE_SOURCE_DIR) / "scenes"; }

std::filesystem::path findScenesDirectory() {
    std::error_code ignored;
    // An error while looking counts as no folder.
    if (std::filesystem::is_directory("scenes", ignored)) return "scenes";
    return bundledScenesDirectory();
}

}  // namespace session

#pragma once
// Where the `aisle` command looks for scenes when it is not told.

#include <filesystem>

namespace session {

std::filesystem::path bundledScenesDirectory();  // the scenes folder of the source tree this was built from
std::filesystem::path findScenesDirectory();     // ./scenes when it exists, else the bundled one

}  // namespace session

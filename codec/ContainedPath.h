#pragma once
// Files that a data file names (a planogram's pack images, a scene's planogram) stay inside the folder
// its names may reach. The check is on the name alone, before anything is opened: an absolute name or
// one whose ".." steps lead out of the folder is refused, and the refusal says nothing of whether such
// a file exists. A symbolic link inside the folder is followed like any file there: it was put there by
// whoever owns the folder.

#include <filesystem>
#include <string_view>

#include "codec/Result.h"

namespace codec {

bool isWithin(const std::filesystem::path& root, const std::filesystem::path& path);  // root itself, or below it
// `name` relative to `base`, as a path under `root`; the FileError names the name (EchoText.h) and why.
Result<std::filesystem::path> containedFile(const std::filesystem::path& root, const std::filesystem::path& base,
                                            std::string_view name);

}  // namespace codec

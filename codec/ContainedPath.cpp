/*
 * Decides from the text of paths whether a name stays below a root folder. normalFolder() makes
 * both sides absolute and normal, so that isWithin() compares like with like. containedFile()
 * first refuses names that are unusable in themselves, then joins the rest to the base and tests
 * the result.
 */
#include "codec/ContainedPath.h"

#include <string>

#include "codec/EchoText.h"

namespace codec {
namespace {

std::filesystem::path normalFolder(const std::filesystem::path& folder) {
    std::filesystem::path normal = std::filesystem::absolute(folder.empty() ? "." : folder).lexically_normal();
    // "/a/b/" ends in an empty file name and becomes "/a/b", so both spellings compare equal; "/"
    // has no relative part and stays.
    if (!normal.has_filename() && normal.has_relative_path()) normal = normal.parent_path();
    return normal;
}

}  // namespace

bool isWithin(const std::filesystem::path& root, const std::filesystem::path& path) {
    const std::filesystem::path inside = normalFolder(path).lexically_relative(normalFolder(root));
    // Under /a/b, the path /a/b/c gives "c" and the root itself ".", while /a/bc gives "../bc" and
    // is refused.
    return !inside.empty() && *inside.begin() != "..";
}

Result<std::filesystem::path> containedFile(const std::filesystem::path& root, const std::filesystem::path& base,
                                            std::string_view name) {
    const auto refused = [&](const std::string& why) { return FileError{std::string(name), why}; };
    if (name.empty()) return refused("no file is named");
    // The operating system would read the name only up to its first NUL.
    if (name.find('\0') != std::string_view::npos) return refused("not a file name: it holds a NUL");
    const std::filesystem::path given(name);
    const std::filesystem::path top = normalFolder(root);
    if (given.has_root_path()) return refused("an absolute path; name a file inside " + echo(top.string()));
    const std::filesystem::path file = (base / given).lexically_normal();
    if (!isWithin(top, file) || normalFolder(file) == top) return refused("leads outside " + echo(top.string()));
    return file;
}

}  // namespace codec

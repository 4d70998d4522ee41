/*
 * Resolves the two kinds of path a scene file holds: object paths, which go from name to name
 * through the hierarchy, and file paths below a given folder. An object path that leads nowhere
 * gives null and leaves the message to the caller, while a bad file path throws a FieldError.
 */
#include "engine/detail/ScenePaths.h"

#include <algorithm>
#include <system_error>

#include "engine/FieldTraits.h"
#include "engine/Scene.h"
#include "engine/detail/SceneError.h"

namespace engine::detail {
namespace {

bool isRelative(std::string_view path) {
    return path == "." || path == ".." || path.starts_with("./") || path.starts_with("../");
}

SceneObject* childNamed(const SceneObject& parent, std::string_view name) {
    const auto& children = parent.transform().children();
    auto it = std::ranges::find_if(children, [&](const Transform* t) { return t->object().name() == name; });
    return it == children.end() ? nullptr : &(*it)->object();
}

// From Cart/Seat, "../Wheel" steps up to Cart and then down to its child Wheel. A step that finds
// nothing ends the walk with null, and so does an empty one, as in "./Wheel/".
SceneObject* walk(SceneObject* at, std::string_view path) {
    while (at) {
        const size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        if (step == "..")
            at = at->parent();
        else if (step != ".")
            at = step.empty() ? nullptr : childNamed(*at, step);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return at;
}

}  // namespace

// Refuses what would be ambiguous as one step of a path. The cast matters where char is signed:
// without it the bytes of non-ASCII UTF-8 would be negative and count as control characters.
bool isObjectName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           std::ranges::none_of(name, [](char c) { return c == '/' || static_cast<unsigned char>(c) < 0x20; });
}

SceneObject* findObject(const Scene& scene, SceneObject& from, std::string_view path) {
    if (isRelative(path)) return walk(&from, path);
    // Scene::find would take "Cart/" for "Cart"; a path with an empty or dotted step names nothing.
    for (size_t start = 0;;) {
        const size_t slash = path.find('/', start);
        // Without a further slash the length is far too large, and substr cuts it to the end of
        // the path.
        const std::string_view step = path.substr(start, slash - start);
        if (step.empty() || step == "." || step == "..") return nullptr;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return scene.find(path);
}

std::filesystem::path resolveSceneFile(const std::filesystem::path& directory, std::string_view path) {
    if (path.empty()) throw FieldError("the path is empty");
    // The operating system would read a path only up to its first NUL.
    if (path.find('\0') != std::string_view::npos) throw FieldError(quote(path) + " is not a file path");
    const std::filesystem::path given(path);
    // Also catches a Windows path with a drive but no root directory, such as "C:x", which
    // is_absolute would not.
    if (given.has_root_path()) throw FieldError(quote(path) + " is not relative to the scenes folder");
    // Folds inner dots first, so the leading step tells where the path ends up: "a/../b" becomes
    // "b" and passes, "a/../../b" becomes "../b" and is refused.
    const std::filesystem::path normal = given.lexically_normal();
    if (!normal.empty() && *normal.begin() == "..") throw FieldError(quote(path) + " leads outside the scenes folder");
    std::filesystem::path file = directory / normal;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        throw FieldError("no file " + quote(path) + " in the scenes folder");
    return file;
}

}  // namespace engine::detail

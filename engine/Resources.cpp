/*
 * Turns a type and a name into a shared object: the type picks the loader, the loader's extensions
 * pick the file, and the result is cached under both.
 */
#include "engine/Resources.h"

namespace engine {

std::optional<std::filesystem::path> Resources::find(std::string_view name,
                                                     const std::vector<std::string>& extensions) const {
    // A resource name is a plain name, never a path out of the resources folder.
    const std::string plain(name);
    if (plain.empty() || plain.find('/') != std::string::npos || plain.find('\\') != std::string::npos ||
        plain == "." || plain == "..")
        return std::nullopt;
    // Order decides: with .a before .b, NAME.a wins even if NAME.b exists too.
    for (const auto& extension : extensions) {
        std::filesystem::path candidate = directory_ / (plain + extension);
        // Takes a failed file query as no match instead of an exception.
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::shared_ptr<void> Resources::loadErased(std::type_index type, std::string_view name) {
    const auto key = std::make_pair(type, std::string(name));
    if (auto cached = cache_.find(key); cached != cache_.end()) return cached->second;
    auto loader = loaders_.find(type);
    if (loader == loaders_.end()) return nullptr;
    const auto file = find(name, loader->second.extensions);
    if (!file) return nullptr;
    auto loaded = loader->second.load(*file);
    // A failed load is not cached, so the next request tries the file again.
    if (loaded) cache_[key] = loaded;
    return loaded;
}

}  // namespace engine

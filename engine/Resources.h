#pragma once
// Application resources loaded by name ("UnlitMaterial", "ConvertPanoramaShader"), from the
// resources folder beside the scenes. Each resource type registers how a file becomes an object;
// loaded objects are shared and kept until the world ends.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Resources {
public:
    void setDirectory(std::filesystem::path directory) { directory_ = std::move(directory); }
    const std::filesystem::path& directory() const { return directory_; }

    // The file of a resource: NAME with the first of the extensions that exists.
    std::optional<std::filesystem::path> find(std::string_view name, const std::vector<std::string>& extensions) const;

    template <class T>
    void registerLoader(std::vector<std::string> extensions,
                        std::function<std::shared_ptr<T>(const std::filesystem::path&)> load) {
        loaders_[typeid(T)] = {std::move(extensions), [load](const std::filesystem::path& p) {
                                   return std::static_pointer_cast<void>(load(p));
                               }};
    }

    template <class T>
    std::shared_ptr<T> load(std::string_view name) {  // null when absent or not loadable
        return std::static_pointer_cast<T>(loadErased(typeid(T), name));
    }

private:
    struct Loader {
        std::vector<std::string> extensions;
        std::function<std::shared_ptr<void>(const std::filesystem::path&)> load;
    };
    std::shared_ptr<void> loadErased(std::type_index type, std::string_view name);

    std::filesystem::path directory_ = "scenes/resources";
    std::map<std::type_index, Loader> loaders_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache_;
};

}  // namespace engine

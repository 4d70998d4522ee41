/*
 * Reads a small JSON file into a new material, in steps that each throw on bad input: readJson()
 * limits the size and parses, materialOf() checks the keys and applies them. loadMaterialFile()
 * wraps both and puts the file's path before the reason, so the helpers leave the path out of
 * their messages.
 */
#include "platform/MaterialFile.h"

#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "codec/FileBytes.h"
#include "engine/FieldTraits.h"
#include "engine/JsonText.h"
#include "engine/Resources.h"
#include "engine/render/Material.h"

namespace platform {

namespace {

// A material file names no scene objects or assets; a colour is all the field readers need.
class NoReferences final : public engine::FieldReader {
public:
    engine::SceneObject& object(std::string_view) override { throw engine::FieldError("no objects here"); }
    std::filesystem::path asset(std::string_view) override { throw engine::FieldError("no assets here"); }
    engine::Component& component(engine::SceneObject&, std::string_view) override {
        throw engine::FieldError("no components here");
    }
    const engine::OperationInfo& operation(engine::Component&, std::string_view) override {
        throw engine::FieldError("no operations here");
    }
};

engine::Json readJson(const std::filesystem::path& file) {
    constexpr uint64_t kMaxBytes = uint64_t{1} << 20;  // a material file is a line or two
    const codec::Result<std::vector<uint8_t>> bytes = codec::readFileBytes(file, kMaxBytes);
    if (!bytes) throw std::runtime_error(bytes.error().reason);
    return engine::Json::parse(bytes.value());
}

// A shader is named by its file name alone, so that no material reads a file outside the shaders folder.
bool plainName(std::string_view name) {
    // The explicit length of 3 keeps the null character in the set; read as a plain C string, the
    // set would end before it.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

bool flag(const engine::Json& j, const char* key, bool fallback) {
    // A missing key keeps the fallback, but a present one must be a boolean: null or 1 fails the
    // load. The test comes first because a const JSON object must not be indexed with a key it
    // lacks.
    if (!j.contains(key)) return fallback;
    if (!j[key].is_boolean()) throw std::runtime_error(std::string("\"") + key + "\" must be true or false");
    return j[key].get<bool>();
}

std::shared_ptr<engine::render::Material> materialOf(const engine::Json& j) {
    if (!j.is_object() || !j.contains("shader") || !j["shader"].is_string())
        throw std::runtime_error("expected an object with a \"shader\" name");
    const std::string shader = j["shader"].get<std::string>();
    if (!plainName(shader))
        throw std::runtime_error("\"shader\": " + engine::quote(shader) + " is not a name in the shaders folder");
    auto material = std::make_shared<engine::render::Material>(shader);
    if (j.contains("color")) {
        engine::Color color;
        NoReferences none;
        // The general field reader for colours parses this, so a material accepts the same
        // notations as a colour field in a scene.
        engine::FieldTraits<engine::Color>::read(j["color"], color, none);
        material->setColor(color);
    }
    // Passing the material's own value as the fallback leaves it unchanged when the file does not
    // mention the key.
    material->setBlended(flag(j, "blended", material->blended()));
    material->setOverlay(flag(j, "overlay", material->overlay()));
    return material;
}

}  // namespace

std::shared_ptr<engine::render::Material> loadMaterialFile(const std::filesystem::path& file) {
    // JSON parse errors derive from std::exception but not from std::runtime_error. Catching the
    // wider type and throwing the narrower one gives callers a single type to handle, as the
    // material field reader does.
    try {
        return materialOf(readJson(file));
    } catch (const std::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

void registerMaterialLoader(engine::Resources& resources) {
    resources.registerLoader<engine::render::Material>({".material"}, loadMaterialFile);
}

}  // namespace platform

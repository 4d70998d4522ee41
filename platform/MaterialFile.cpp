#include "platform/MaterialFile.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/FieldTraits.h"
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
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();
    return engine::Json::parse(text.str());
}

bool flag(const engine::Json& j, const char* key, bool fallback) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_boolean()) throw std::runtime_error(std::string("\"") + key + "\" must be true or false");
    return j[key].get<bool>();
}

std::shared_ptr<engine::render::Material> materialOf(const engine::Json& j) {
    if (!j.is_object() || !j.contains("shader") || !j["shader"].is_string())
        throw std::runtime_error("expected an object with a \"shader\" name");
    auto material = std::make_shared<engine::render::Material>(j["shader"].get<std::string>());
    if (j.contains("color")) {
        engine::Color color;
        NoReferences none;
        engine::FieldTraits<engine::Color>::read(j["color"], color, none);
        material->setColor(color);
    }
    material->setBlended(flag(j, "blended", material->blended()));
    material->setOverlay(flag(j, "overlay", material->overlay()));
    return material;
}

}  // namespace

std::shared_ptr<engine::render::Material> loadMaterialFile(const std::filesystem::path& file) {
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

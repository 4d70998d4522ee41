/*
 * Stores a material's properties in one map per kind, keyed by name, along with the shader's name
 * and its two drawing flags. Getters look a name up and fall back to a default without adding it;
 * setters add or overwrite. Texture, offset and scale of one name share a slot, so they can be set
 * in any order.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <array>

namespace engine::render {
namespace {

// The maps compare with std::less<>, so a string_view is looked up without building a string.
template <class Map, class T>
T valueOr(const Map& map, std::string_view name, T fallback) {
    auto it = map.find(name);
    return it == map.end() ? fallback : it->second;
}

template <class Map, class T>
void store(Map& map, std::string_view name, T value) {
    // The key string is built only when a name is first stored; later writes, such as an offset
    // changed each frame, reuse the entry.
    if (auto it = map.find(name); it != map.end())
        it->second = std::move(value);
    else
        map.emplace(std::string(name), std::move(value));
}

}  // namespace

bool shaderBlends(std::string_view shader) {
    // A shader not listed here starts out opaque.
    constexpr std::array<std::string_view, 5> blending{"unlit_texture", "line", "text", "reticle", "ring_overlay"};
    return std::find(blending.begin(), blending.end(), shader) != blending.end();
}

// Both names are also in the blending list, so overlays blend by default too.
bool shaderIsOverlay(std::string_view shader) { return shader == "reticle" || shader == "ring_overlay"; }

Material::Material(std::string shader) { setShader(std::move(shader)); }

// Call setBlended() and setOverlay() after this, or their choice is lost. The stored properties
// stay.
void Material::setShader(std::string shader) {
    shader_ = std::move(shader);
    blended_ = shaderBlends(shader_);
    overlay_ = shaderIsOverlay(shader_);
}

float Material::getFloat(std::string_view name) const { return valueOr(floats_, name, 0.0f); }
void Material::setFloat(std::string_view name, float value) { store(floats_, name, value); }
Color Material::getColor(std::string_view name) const { return valueOr(colors_, name, Color::white()); }
void Material::setColor(std::string_view name, const Color& value) { store(colors_, name, value); }
Vec4 Material::getVector(std::string_view name) const { return valueOr(vectors_, name, Vec4(0.0f)); }
void Material::setVector(std::string_view name, const Vec4& value) { store(vectors_, name, value); }

// Null both for a name never set and for a slot that has only an offset or scale.
std::shared_ptr<Texture> Material::getTexture(std::string_view name) const {
    const TextureSlot* s = findSlot(name);
    return s ? s->texture : nullptr;
}

void Material::setTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    slot(name).texture = std::move(texture);
}

Vec2 Material::getTextureOffset(std::string_view name) const {
    const TextureSlot* s = findSlot(name);
    return s ? s->offset : Vec2(0.0f);
}

void Material::setTextureOffset(std::string_view name, const Vec2& offset) { slot(name).offset = offset; }

Vec2 Material::getTextureScale(std::string_view name) const {
    const TextureSlot* s = findSlot(name);
    return s ? s->scale : Vec2(1.0f);
}

void Material::setTextureScale(std::string_view name, const Vec2& scale) { slot(name).scale = scale; }

// Setting just a texture's offset or scale, or a null texture, creates its slot and so counts
// here.
bool Material::has(std::string_view name) const {
    return floats_.contains(name) || colors_.contains(name) || vectors_.contains(name) || textures_.contains(name);
}

// Creates the slot with its defaults when missing. Map entries do not move, so the reference
// survives later insertions.
TextureSlot& Material::slot(std::string_view name) {
    auto it = textures_.find(name);
    if (it == textures_.end()) it = textures_.emplace(std::string(name), TextureSlot{}).first;
    return it->second;
}

// Leaves the map alone, so reading a property does not make has() true.
const TextureSlot* Material::findSlot(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : &it->second;
}

}  // namespace engine::render

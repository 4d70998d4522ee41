#pragma once
// A shader by name and the values it draws with: named floats, colours, vectors and textures, each
// texture with its own offset and scale (sampled at uv * scale + offset). The colour is "_Color"
// and the main texture "_MainTex". A property never set reads as 0 (floats, vectors), white
// (colours), no texture (drawn as white) and an offset of 0 with a scale of 1.
//
// Shader names are file names under scenes/shaders ("lit" is lit.vert and lit.frag). Materials of
// the blended shaders (unlit_texture, line, text, reticle, ring_overlay) draw with alpha blending
// after the opaque ones; setBlended() overrides that. Overlay materials (reticle, ring_overlay) draw
// last, over everything else of the view, whatever lies nearer; setOverlay() overrides that.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/MathTypes.h"

namespace engine::render {

class Texture;

struct TextureSlot {
    std::shared_ptr<Texture> texture;  // null: drawn as white
    Vec2 offset{0.0f};
    Vec2 scale{1.0f};
};

class Material {
public:
    explicit Material(std::string shader = "lit");

    const std::string& shader() const { return shader_; }
    void setShader(std::string shader);        // also resets blending and overlay to the shader's
    bool blended() const { return blended_; }  // drawn with alpha blending, back to front
    void setBlended(bool blended) { blended_ = blended; }
    bool overlay() const { return overlay_; }  // drawn last, ignoring depth
    void setOverlay(bool overlay) { overlay_ = overlay; }

    float getFloat(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    Color getColor(std::string_view name) const;
    void setColor(std::string_view name, const Color& value);
    Vec4 getVector(std::string_view name) const;
    void setVector(std::string_view name, const Vec4& value);
    std::shared_ptr<Texture> getTexture(std::string_view name) const;
    void setTexture(std::string_view name, std::shared_ptr<Texture> texture);
    Vec2 getTextureOffset(std::string_view name) const;
    void setTextureOffset(std::string_view name, const Vec2& offset);
    Vec2 getTextureScale(std::string_view name) const;
    void setTextureScale(std::string_view name, const Vec2& scale);
    bool has(std::string_view name) const;  // any property of that name was set

    Color color() const { return getColor("_Color"); }  // "_Color"
    void setColor(const Color& value) { setColor("_Color", value); }
    std::shared_ptr<Texture> mainTexture() const { return getTexture("_MainTex"); }
    void setMainTexture(std::shared_ptr<Texture> texture) { setTexture("_MainTex", std::move(texture)); }
    Vec2 mainTextureOffset() const { return getTextureOffset("_MainTex"); }
    void setMainTextureOffset(const Vec2& offset) { setTextureOffset("_MainTex", offset); }
    Vec2 mainTextureScale() const { return getTextureScale("_MainTex"); }
    void setMainTextureScale(const Vec2& scale) { setTextureScale("_MainTex", scale); }

    // Every property, for binding them to the shader's uniforms of the same names.
    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
    const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
    const std::map<std::string, Vec4, std::less<>>& vectors() const { return vectors_; }
    const std::map<std::string, TextureSlot, std::less<>>& textures() const { return textures_; }

private:
    TextureSlot& slot(std::string_view name);
    const TextureSlot* findSlot(std::string_view name) const;

    std::string shader_;
    bool blended_ = false;
    bool overlay_ = false;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, Vec4, std::less<>> vectors_;
    std::map<std::string, TextureSlot, std::less<>> textures_;
};

bool shaderBlends(std::string_view shader);     // whether materials of this shader blend by default
bool shaderIsOverlay(std::string_view shader);  // whether they draw over everything by default

}  // namespace engine::render

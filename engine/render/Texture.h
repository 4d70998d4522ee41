#pragma once
// An RGBA8 texture with a CPU copy of its pixels. The pixels are edited on the CPU and reach the GPU
// only on apply(), which uploads the rectangle that changed since the last one. Pixels are stored
// bottom row first: pixel (0, 0) is the bottom-left one.

#include <epoxy/gl.h>

#include <memory>
#include <span>
#include <vector>

#include "engine/paint/Color32.h"
#include "engine/paint/ImageData.h"
#include "engine/paint/PixelRect.h"
#include "engine/render/GlHandle.h"

namespace engine::render {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Repeat, Clamp, Mirror };

class Texture {
public:
    // Transparent black on both copies. RenderError for a size of 0 or above the device's texture size;
    // ExhaustedGraphicsMemory when the device cannot hold its bytes.
    Texture(int width, int height);
    // Those pixels, bottom row first, on both copies; RenderError as above or when their count is not the size's.
    Texture(PixelSize size, std::span<const Color32> pixels);

    int width() const { return size_.width; }
    int height() const { return size_.height; }
    PixelSize size() const { return size_; }

    Color32 getPixel(int x, int y) const;                           // the CPU copy; RenderError outside the texture
    void setPixel(int x, int y, Color32 color);                     // the CPU copy; RenderError outside the texture
    std::span<const Color32> getPixels() const { return pixels_; }  // width × height, bottom row first
    void setPixels(std::span<const Color32> pixels);                // all of them; RenderError for another count
    void apply();                                                   // uploads the pixels changed since the last apply

    // Copies a rectangle of the active render target into the CPU pixels with its bottom-left corner at
    // (destX, destY); apply() to upload them. RenderError when either rectangle does not fit.
    void readPixels(const PixelRect& source, int destX = 0, int destY = 0);

    FilterMode filterMode() const { return filter_; }
    void setFilterMode(FilterMode mode);  // takes effect at once
    WrapMode wrapMode() const { return wrap_; }
    void setWrapMode(WrapMode mode);  // takes effect at once

    GLuint glName() const { return texture_.get(); }  // the GL texture, for binding

private:
    void createStorage();
    void upload(const PixelRect& rect);
    void markChanged(const PixelRect& rect);

    PixelSize size_;
    std::vector<Color32> pixels_;
    PixelRect changed_;  // empty when the copies agree
    FilterMode filter_ = FilterMode::Bilinear;
    WrapMode wrap_ = WrapMode::Repeat;
    GlTexture texture_;
};

std::shared_ptr<Texture> makeTexture(const ImageData& image);  // uploaded; needs a current context

}  // namespace engine::render

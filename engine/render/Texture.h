#pragma once
// An RGBA8 texture with a CPU copy of its pixels. The pixels are edited on the CPU and reach the GPU
// only on apply(), which uploads the rectangle that changed since the last one. Pixels are stored
// bottom row first: pixel (0, 0) is the bottom-left one. A texture that is only drawn, as a picture on
// a pack, drops its CPU copy (dropCpuCopy) so that its pixels are held once, by the GPU.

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
enum class CpuCopy { Kept, Dropped };

class Texture {
public:
    // Transparent black on both copies. RenderError for a size of 0 or above the device's texture size;
    // ExhaustedGraphicsMemory when the device cannot hold its bytes.
    Texture(int width, int height);
    // Those pixels, bottom row first, on both copies (or on the GPU only); RenderError as above or when their
    // count is not the size's.
    Texture(PixelSize size, std::span<const Color32> pixels, CpuCopy copy = CpuCopy::Kept);

    int width() const { return size_.width; }
    int height() const { return size_.height; }
    PixelSize size() const { return size_; }

    // The CPU copy's pixels; RenderError outside the texture or on a texture without a CPU copy.
    Color32 getPixel(int x, int y) const;
    void setPixel(int x, int y, Color32 color);
    std::span<const Color32> getPixels() const;  // width × height, bottom row first; RenderError without a CPU copy
    // All of them; RenderError for another count. Without a CPU copy they go straight to the GPU.
    void setPixels(std::span<const Color32> pixels);
    void apply();  // uploads the pixels changed since the last apply

    // Uploads what changed and frees the CPU copy; from then on only setPixels writes the texture.
    void dropCpuCopy();
    bool hasCpuCopy() const { return !pixels_.empty(); }

    // Copies a rectangle of the active render target into the CPU pixels with its bottom-left corner at
    // (destX, destY); apply() to upload them. RenderError when either rectangle does not fit, or without
    // a CPU copy.
    void readPixels(const PixelRect& source, int destX = 0, int destY = 0);

    FilterMode filterMode() const { return filter_; }
    void setFilterMode(FilterMode mode);  // takes effect at once
    WrapMode wrapMode() const { return wrap_; }
    void setWrapMode(WrapMode mode);  // takes effect at once

    GLuint glName() const { return texture_.get(); }  // the GL texture, for binding

private:
    void createStorage();
    void upload(const PixelRect& rect, const Color32* pixels);
    void needCpuCopy(const char* operation) const;
    void markChanged(const PixelRect& rect);

    PixelSize size_;
    std::vector<Color32> pixels_;
    PixelRect changed_;  // empty when the copies agree
    FilterMode filter_ = FilterMode::Bilinear;
    WrapMode wrap_ = WrapMode::Repeat;
    GlTexture texture_;
};

std::shared_ptr<Texture> makeTexture(const ImageData& image);       // uploaded; needs a current context
std::shared_ptr<Texture> makeDrawnTexture(const ImageData& image);  // uploaded, without a CPU copy

}  // namespace engine::render

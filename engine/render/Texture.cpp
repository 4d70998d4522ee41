/*
 * Keeps a GL texture and an optional CPU copy of its pixels in step. setPixel, setPixels and
 * readPixels write the CPU copy and widen one changed rectangle, which apply uploads and then
 * empties. Without a CPU copy, setPixels uploads directly and the calls that need the copy throw.
 * Texture calls name the texture itself and leave the texture bindings alone, while reading back
 * has to bind a read framebuffer and set it again afterwards.
 */
#include "engine/render/Texture.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/paint/RenderError.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/RenderTarget.h"

namespace engine::render {

namespace {

GLint glFilter(FilterMode mode) { return mode == FilterMode::Point ? GL_NEAREST : GL_LINEAR; }

GLint glWrap(WrapMode mode) {
    switch (mode) {
        case WrapMode::Repeat: return GL_REPEAT;
        case WrapMode::Clamp: return GL_CLAMP_TO_EDGE;
        case WrapMode::Mirror: return GL_MIRRORED_REPEAT;
    }
    return GL_REPEAT;
}

bool inside(const PixelRect& rect, PixelSize size) {
    // Subtracts instead of adding x and width, whose sum could overflow. In a texture 64 wide, a
    // rectangle 16 wide fits up to x = 48; an empty one may even sit on the far edge.
    return rect.x >= 0 && rect.y >= 0 && rect.width >= 0 && rect.height >= 0 && rect.x <= size.width - rect.width &&
           rect.y <= size.height - rect.height;
}

std::string describe(const PixelRect& rect) {
    return fmt::format("{} by {} pixels at ({}, {})", rect.width, rect.height, rect.x, rect.y);
}

// The framebuffer readPixels reads from, and its size.
std::pair<GLuint, PixelSize> readSource() {
    if (RenderTarget* target = RenderTarget::active()) return {target->resolvedFramebuffer(), target->size()};
    GraphicsContext& context = GraphicsContext::current();
    if (context.headless())
        throw RenderError("Texture::readPixels: no render target is active, and a headless context has no screen");
    return {0, context.drawableSize()};
}

}  // namespace

Texture::Texture(int width, int height) : size_{width, height} {
    checkImageSize(GraphicsContext::current().limits(), "texture", size_, sizeof(Color32));
    pixels_.assign(size_t(width) * size_t(height), Color32{});
    createStorage();
    // New storage has undefined contents; null data clears it to zeros, so both copies start out
    // equal and nothing is marked as changed.
    glClearTexImage(texture_.get(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
}

// Made from its pixels at once, the copies are never cleared or written twice.
Texture::Texture(PixelSize size, std::span<const Color32> pixels, CpuCopy copy) : size_(size) {
    checkImageSize(GraphicsContext::current().limits(), "texture", size_, sizeof(Color32));
    // upload gets a bare pointer and reads width × height pixels from it, so a shorter span would
    // be read past its end.
    if (pixels.size() != size_t(size.width) * size_t(size.height))
        throw RenderError(fmt::format("Texture::Texture: {} pixels given for a {} by {} texture", pixels.size(),
                                      size.width, size.height));
    if (copy == CpuCopy::Kept) pixels_.assign(pixels.begin(), pixels.end());
    createStorage();
    upload({0, 0, size.width, size.height}, pixels.data());
}

void Texture::createStorage() {
    texture_ = GlTexture::create(GL_TEXTURE_2D);
    // The storage is immutable with a single level: its size is fixed from here on, and there are
    // no mipmaps.
    glTextureStorage2D(texture_.get(), 1, GL_RGBA8, width(), height());
    setFilterMode(filter_);
    setWrapMode(wrap_);
}

void Texture::needCpuCopy(const char* operation) const {
    if (!hasCpuCopy())
        throw RenderError(fmt::format("Texture::{}: the {} by {} texture keeps no CPU copy of its pixels", operation,
                                      width(), height()));
}

Color32 Texture::getPixel(int x, int y) const {
    needCpuCopy("getPixel");
    if (!inside({x, y, 1, 1}, size_))
        throw RenderError(
            fmt::format("Texture::getPixel: ({}, {}) is outside the {} by {} texture", x, y, width(), height()));
    // Rows follow one another from the bottom: in a texture 4 wide, pixel (1, 2) is at index 9.
    return pixels_[size_t(y) * size_t(width()) + size_t(x)];
}

void Texture::setPixel(int x, int y, Color32 color) {
    needCpuCopy("setPixel");
    if (!inside({x, y, 1, 1}, size_))
        throw RenderError(
            fmt::format("Texture::setPixel: ({}, {}) is outside the {} by {} texture", x, y, width(), height()));
    pixels_[size_t(y) * size_t(width()) + size_t(x)] = color;
    markChanged({x, y, 1, 1});
}

// The span looks straight into pixels_, so it must not be used after dropCpuCopy.
std::span<const Color32> Texture::getPixels() const {
    needCpuCopy("getPixels");
    return pixels_;
}

void Texture::setPixels(std::span<const Color32> pixels) {
    if (pixels.size() != size_t(width()) * size_t(height()))
        throw RenderError(fmt::format("Texture::setPixels: {} pixels given for a {} by {} texture", pixels.size(),
                                      width(), height()));
    if (!hasCpuCopy()) {
        upload({0, 0, width(), height()}, pixels.data());
        return;
    }
    std::copy(pixels.begin(), pixels.end(), pixels_.begin());
    markChanged({0, 0, width(), height()});
}

void Texture::apply() {
    // A width of 0 is the mark for nothing changed.
    if (changed_.width == 0) return;
    upload(changed_, pixels_.data());
    changed_ = {};
}

void Texture::dropCpuCopy() {
    // Pending edits exist only in pixels_, so they must be uploaded before it is freed.
    apply();
    pixels_ = std::vector<Color32>();  // frees the memory, which assigning {} would keep
}

// `pixels` holds the whole texture; the rectangle's rows are read out of it.
void Texture::upload(const PixelRect& rect, const Color32* pixels) {
    // In a texture 64 wide, a rectangle at (8, 2) starts at index 136.
    const size_t first = size_t(rect.y) * size_t(width()) + size_t(rect.x);
    // Makes GL step a whole texture row in memory after each row of the narrower rectangle. This
    // is context state, so it goes back to 0 below for other uploads.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, width());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTextureSubImage2D(texture_.get(), 0, rect.x, rect.y, rect.width, rect.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        pixels + first);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

void Texture::readPixels(const PixelRect& source, int destX, int destY) {
    needCpuCopy("readPixels");
    const auto [framebuffer, sourceSize] = readSource();
    if (!inside(source, sourceSize))
        throw RenderError(fmt::format("Texture::readPixels: {} lies outside the {} by {} target", describe(source),
                                      sourceSize.width, sourceSize.height));
    const PixelRect dest{destX, destY, source.width, source.height};
    if (!inside(dest, size_))
        throw RenderError(fmt::format("Texture::readPixels: {} lies outside the {} by {} texture", describe(dest),
                                      width(), height()));
    // An empty rectangle may lie at the far corner, where first would be past the end of pixels_
    // and the byte count below would wrap round.
    if (source.width == 0 || source.height == 0) return;
    const size_t first = size_t(destY) * size_t(width()) + size_t(destX);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ROW_LENGTH, width());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // The byte count is what remains of pixels_ from first on, a bound that GL checks before it
    // writes.
    glReadnPixels(source.x, source.y, source.width, source.height, GL_RGBA, GL_UNSIGNED_BYTE,
                  GLsizei((pixels_.size() - first) * sizeof(Color32)), pixels_.data() + first);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    // Puts the read binding back to the active target's framebuffer(), or to the screen when there
    // is none.
    RenderTarget* target = RenderTarget::active();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target ? target->framebuffer() : 0);
    markChanged(dest);
}

void Texture::setFilterMode(FilterMode mode) {
    filter_ = mode;
    glTextureParameteri(texture_.get(), GL_TEXTURE_MIN_FILTER, glFilter(mode));
    glTextureParameteri(texture_.get(), GL_TEXTURE_MAG_FILTER, glFilter(mode));
}

void Texture::setWrapMode(WrapMode mode) {
    wrap_ = mode;
    glTextureParameteri(texture_.get(), GL_TEXTURE_WRAP_S, glWrap(mode));
    glTextureParameteri(texture_.get(), GL_TEXTURE_WRAP_T, glWrap(mode));
}

// Keeps a single bounding rectangle: changes at (2, 3) and (10, 5) give 9 by 3 pixels at (2, 3),
// so unchanged pixels between them are uploaded too.
void Texture::markChanged(const PixelRect& rect) {
    if (changed_.width == 0) {
        changed_ = rect;
        return;
    }
    // The far edges are worked out before x and y move, since they depend on the old corner.
    const int right = std::max(changed_.x + changed_.width, rect.x + rect.width);
    const int top = std::max(changed_.y + changed_.height, rect.y + rect.height);
    changed_.x = std::min(changed_.x, rect.x);
    changed_.y = std::min(changed_.y, rect.y);
    changed_.width = right - changed_.x;
    changed_.height = top - changed_.y;
}

std::shared_ptr<Texture> makeTexture(const ImageData& image) {
    return std::make_shared<Texture>(image.size, image.pixels);
}

std::shared_ptr<Texture> makeDrawnTexture(const ImageData& image) {
    return std::make_shared<Texture>(image.size, image.pixels, CpuCopy::Dropped);
}

}  // namespace engine::render

/*
 * Decodes pack images and shares the results through a process-wide table with one entry per file.
 * loadPackImage looks the file up under a lock, has decodePackImage read and shrink it if no
 * caller still holds the picture, and makes a texture if a graphics context is current. The table
 * holds weak pointers only, so the returned PackImage is what keeps picture and texture alive.
 */
#include "store/PackImage.h"

#include <map>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "codec/EchoText.h"
#include "codec/FileBytes.h"
#include "codec/ImageFile.h"
#include "codec/ImageShrink.h"
#include "engine/paint/ImagePixels.h"
#include "engine/paint/RenderError.h"
#include "engine/render/GraphicsContext.h"

namespace store {
namespace {

using engine::render::ImageData;
using engine::render::RenderError;

ImageData decodePackImage(const std::filesystem::path& file) {
    // Only builds the error; each caller throws it.
    const auto fault = [&](const std::string& why) {
        return RenderError("image \"" + codec::echo(file.string()) + "\" " + why);
    };
    try {
        const codec::Result<std::vector<uint8_t>> bytes = codec::readRegularFileBytes(file, codec::kMaxImageFileBytes);
        if (!bytes) throw fault("cannot be read: " + bytes.error().reason);
        codec::Result<codec::Image> decoded = codec::decodeImage(bytes.value(), file.string());
        if (!decoded) throw fault("is not an image this build can decode: " + decoded.error().reason);
        return engine::render::pixelsFromImage(codec::shrinkToFit(std::move(decoded).value(), kMaxPackImageSide));
    } catch (const std::bad_alloc&) {
        // Turned into a RenderError so that a shortage of memory reaches the caller as the same
        // type, with the file named, as an unreadable file does.
        throw fault("cannot be decoded: out of memory");
    }
}

}  // namespace

PackImage loadPackImage(const std::filesystem::path& file) {
    struct Held {
        std::weak_ptr<const ImageData> picture;
        std::weak_ptr<engine::render::Texture> texture;
        // Compared with the current context, not dereferenced.
        const engine::render::GraphicsContext* context = nullptr;  // the texture's
    };
    static std::mutex guard;
    static std::map<std::filesystem::path, Held> images;
    // Held through the decode as well, so two threads asking for one file decode it once; requests
    // for other files wait too.
    const std::lock_guard lock(guard);
    // Different spellings of a path, such as "a/../b.png" and "b.png", share an entry. If decoding
    // throws, the entry stays empty and the next call tries again.
    Held& held = images[std::filesystem::absolute(file).lexically_normal()];
    PackImage image{held.picture.lock(), nullptr};
    if (!image.picture) {
        image.picture = std::make_shared<const ImageData>(decodePackImage(file));
        held.picture = image.picture;
    }
    if (!engine::render::GraphicsContext::hasCurrent()) return image;
    const engine::render::GraphicsContext* context = &engine::render::GraphicsContext::current();
    // A texture belongs to the context it was made in, so one from another context is not reused;
    // the picture is, and gets a new texture below.
    if (held.context == context) image.texture = held.texture.lock();
    if (!image.texture) {
        image.texture = engine::render::makeDrawnTexture(*image.picture);
        image.texture->setWrapMode(engine::render::WrapMode::Clamp);
        held = {image.picture, image.texture, context};
    }
    return image;
}

}  // namespace store

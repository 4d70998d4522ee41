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

namespace store {
namespace {

using engine::render::ImageData;
using engine::render::RenderError;

ImageData decodePackImage(const std::filesystem::path& file) {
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
        throw fault("cannot be decoded: out of memory");
    }
}

}  // namespace

PackImage loadPackImage(const std::filesystem::path& file) {
    static std::mutex guard;
    static std::map<std::filesystem::path, std::weak_ptr<const ImageData>> images;
    const std::filesystem::path key = std::filesystem::absolute(file).lexically_normal();
    const std::lock_guard lock(guard);
    if (PackImage held = images[key].lock()) return held;
    PackImage image = std::make_shared<const ImageData>(decodePackImage(file));
    images[key] = image;
    return image;
}

}  // namespace store

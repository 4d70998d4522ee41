#pragma once
// The textures of painted pack pictures, shared as the pictures are (PackPictureCache.h): packs that show
// the same picture draw it from one texture of the current graphics context, for as long as some pack holds
// it, so that a store holds each different picture once on the GPU however many packs show it.

#include <memory>

#include "engine/paint/PixelRect.h"
#include "engine/render/Texture.h"
#include "store/PackPictureCache.h"

namespace store {

// The texture some pack of the current context holds under the key, else a new one of that size, without
// a CPU copy, for the picture to fill. Needs a current graphics context.
std::shared_ptr<engine::render::Texture> packTexture(const PackPictureCache::Key& key, engine::render::PixelSize size);

}  // namespace store

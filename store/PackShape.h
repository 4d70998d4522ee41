#pragma once
// The shapes of packs by the planogram's `kind`, built from the engine's primitives to fill a pack's box:
//   box     the box itself
//   tray    a box too: a tray lies as its size says (low and deep)
//   can     an upright cylinder as wide and deep as the box
//   jar     a cylinder with a lid a little narrower than the jar, the top 12 %
//   bottle  a cylinder to two thirds of the height, a shoulder, and a neck a third as wide
//   bag     a box pinched at the top, as a sealed bag stands
// The front (-z) of every shape's body shows the whole pack picture, stretched over the body as over the box's
// front face (a jar's lid and a bottle's shoulder and neck stay plain); every other face and every cap samples
// the picture's plain margin (`marginUv`), so it shows the pack colour.

#include <optional>
#include <string_view>

#include "engine/MathTypes.h"
#include "engine/render/Mesh.h"

namespace store {

enum class PackKind { Box, Tray, Can, Jar, Bottle, Bag };

std::optional<PackKind> packKindNamed(std::string_view name);  // "box", "tray", ...; null for another name
// The box of `size` about `center`, its front face showing the whole picture.
engine::render::Mesh packBox(const engine::Vec3& center, const engine::Vec3& size, engine::Vec2 marginUv);
// One pack of `kind` filling the box of `size` about `center`.
engine::render::Mesh packShape(PackKind kind, const engine::Vec3& center, const engine::Vec3& size,
                               engine::Vec2 marginUv);

}  // namespace store

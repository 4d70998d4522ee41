#pragma once
// Boxes carried through transforms and joined, for meshes placed in a model or in the world.

#include <optional>

#include "engine/MathTypes.h"

namespace engine::render {

Bounds transformed(const Bounds& local, const Mat4& matrix);            // the axis-aligned box around the moved box
Bounds merged(const std::optional<Bounds>& soFar, const Bounds& more);  // the box around both

}  // namespace engine::render

#pragma once
// The colour maps of the analysis pictures: viridis, perceptually uniform and readable in grey and by
// most colour-blind readers, and the classic jet-like ramp (dark blue, cyan, yellow, dark red) as an option.

#include <optional>
#include <string_view>

#include "engine/Color.h"

namespace analysis {

enum class ColorMap { Viridis, Jet };

engine::Color mapColor(ColorMap map, float t);                 // t from 0 to 1, clamped; opaque
std::optional<ColorMap> colorMapNamed(std::string_view name);  // "viridis" or "jet"

}  // namespace analysis

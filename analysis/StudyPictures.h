#pragma once
// The aggregate pictures: a picture of the store (the floor plan or the shelf picture a visit wrote as its
// background.png) at its own size and brightness, with a strip beneath it for the legend.
//
// - A heatmap lays a dwell map over the picture in a colour map, on a square-root scale from 0 to a fixed
//   top shared by every group, so groups compare by colour and nothing saturates; low values fade out to let
//   the picture show. The legend gives the scale in the map's unit.
// - A route plot draws each visit's track as a line coloured by the time since the visit began, from 0 to
//   the longest visit's length, with a square where each item was bought.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "analysis/ColorMap.h"
#include "analysis/DwellMap.h"
#include "codec/Image.h"

namespace engine::render {
class FontAtlas;
}

namespace analysis {

struct PictureStyle {
    ColorMap colors = ColorMap::Viridis;
    std::shared_ptr<const engine::render::FontAtlas> font;  // the legend's, rasterised once for every picture
};

// The style with the legend's glyphs from the TrueType file `font`; throws engine::render::RenderError when
// the font cannot be read.
PictureStyle pictureStyle(ColorMap colors, const std::filesystem::path& font);

inline constexpr int kLegendHeight = 72;  // pixels of the strip beneath the picture

codec::Image heatmapPicture(const codec::Image& background, const DwellMap& map, float top, const std::string& unit,
                            const std::string& title, const PictureStyle& style);
codec::Image routePicture(const codec::Image& background, const std::vector<const Participant*>& visits,
                          const std::string& title, const PictureStyle& style);

}  // namespace analysis

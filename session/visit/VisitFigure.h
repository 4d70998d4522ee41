#pragma once
// The visit's heatmap as a figure for a paper: the samples over the floor plan or shelf picture at the
// picture's own size and proportions (heatmap.png stretches it to the view), stamped as heatmap.png stamps
// them with the radius scaled as the width, and a white strip beneath with the legend in seconds: a
// sample stands for the time between two samples, of the cart (store mode) or of the shelf gaze sampler
// (shelf mode).

#include <filesystem>
#include <span>

#include "codec/Image.h"
#include "engine/MathTypes.h"
#include "engine/paint/PixelRect.h"

namespace engine {
class World;
}

namespace session {

class CartRecord;
struct VisitOutcome;

struct FigureSamples {
    std::span<const engine::Vec3> points;  // pixels of a picture of `space`, from the bottom left
    engine::render::PixelSize space;       // heatmap.png's size
    int radius = 40;                       // the stamp's radius in those pixels
    double seconds = 0.0;                  // what one sample stands for; 0: not known, the legend counts samples
};

// Throws engine::render::RenderError when the font cannot be read.
codec::Image visitFigure(const codec::Image& background, const FigureSamples& samples,
                         const std::filesystem::path& font);
// The figure of a visit whose heatmap was drawn over a picture, with the scenes folder's font; empty
// otherwise, or when it cannot be drawn (an error on the world's log says why).
codec::Image visitFigure(engine::World& world, const CartRecord& record, const VisitOutcome& visit);

}  // namespace session

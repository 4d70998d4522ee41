/*
 * Draws a visit's samples as heat over the background at the background's own size, then adds a
 * white strip with the legend below it. The first visitFigure() does the drawing and may throw;
 * the second feeds it from a finished visit and its cart record, and turns an exception into a log
 * entry and an empty image, so that a failed figure does not stop the caller.
 */
#include "session/visit/VisitFigure.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "codec/ImageCompose.h"
#include "engine/TextLabel.h"
#include "engine/World.h"
#include "engine/paint/ImagePixels.h"
#include "heatmap/HeatmapImage.h"
#include "heatmap/HeatmapLegend.h"
#include "session/visit/CartRecord.h"
#include "session/visit/VisitResults.h"

namespace session {

namespace {

heatmap::LegendScale legendScale(double seconds, int radius) {
    // Without a known sample time the scale is 1 per sample, so the legend counts samples instead
    // of seconds.
    if (seconds <= 0.0) return {1.0, heatmap::pointsCaption(radius)};
    return {seconds,
            fmt::format("seconds at a pixel (a sample counts its {:g} s at its centre, 0 at {} px)", seconds, radius)};
}

}  // namespace

codec::Image visitFigure(const codec::Image& background, const FigureSamples& samples,
                         const std::filesystem::path& font) {
    // The samples are in heatmap.png's pixels, whose proportions may differ from the background's,
    // so each axis has its own factor. From 800x600 to 1600x900 the factors are 2 and 1.5, and a
    // point at (100, 100) moves to (200, 150). The max() keeps an empty space from dividing by
    // zero.
    const float across = static_cast<float>(background.width) / static_cast<float>(std::max(samples.space.width, 1));
    const float up = static_cast<float>(background.height) / static_cast<float>(std::max(samples.space.height, 1));
    std::vector<engine::Vec3> points;
    points.reserve(samples.points.size());
    for (const engine::Vec3& p : samples.points) points.emplace_back(p.x * across, p.y * up, p.z);
    // Scaled by the width alone so that a stamp stays round, and never below one pixel: 40 px
    // becomes 80 px when the width doubles.
    const int radius = std::max(1, static_cast<int>(std::lround(static_cast<float>(samples.radius) * across)));

    codec::Image picture = background;
    codec::drawOver(picture, engine::render::imageFromPixels(
                                 heatmap::heatmapImage(points, {background.width, background.height}, radius)));
    codec::Image figure(picture.width, picture.height + heatmap::legendHeight(font));
    // Setting all four bytes of a pixel to 255 gives opaque white; the rows the picture does not
    // cover stay so for the legend.
    std::fill(figure.pixels.begin(), figure.pixels.end(), uint8_t{255});
    for (int y = 0; y < picture.height; ++y)
        std::copy_n(picture.row(y), static_cast<size_t>(picture.width) * 4, figure.row(y));
    heatmap::drawLegend(figure, font, legendScale(samples.seconds, radius));
    return figure;
}

codec::Image visitFigure(engine::World& world, const CartRecord& record, const VisitOutcome& visit) {
    // An empty image stands for "no figure", here and after a failure, so callers have to test for
    // it.
    if (visit.background.empty() || visit.heatmap.empty()) return {};
    try {
        return visitFigure(
            visit.background,
            {visit.points, {visit.heatmap.width, visit.heatmap.height}, record.pointRadius(), record.sampleSeconds()},
            world.scenes().scenesDirectory() / engine::kDefaultFontFile);
    } catch (const std::exception& e) {
        world.log().error(fmt::format("{}: the figure could not be drawn: {}", kFigureFile, e.what()));
        return {};
    }
}

}  // namespace session

#include "heatmap/HeatmapImage.h"

#include "heatmap/HeatmapBuilder.h"

namespace heatmap {

engine::render::ImageData heatmapImage(std::span<const engine::Vec3> points, engine::render::PixelSize size,
                                       int radius) {
    // One builder per thread keeps the stamp of the radius last used there.
    thread_local HeatmapBuilder builder;
    return builder.build(points, size, radius);
}

}  // namespace heatmap

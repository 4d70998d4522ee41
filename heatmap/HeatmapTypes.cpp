#include "heatmap/HeatmapTypes.h"

#include "engine/TypeRegistry.h"
#include "heatmap/Tracker.h"

namespace heatmap {

void registerHeatmapTypes(engine::TypeRegistry& types) {
    types.add<Tracker>("Tracker")
        .field("logsPerSecond", &Tracker::logsPerSecond)
        .field("HeatmapTextAssetPath", &Tracker::HeatmapTextAssetPath);
}

}  // namespace heatmap

/*
 * Ties each type name to its component class and each field name to a pointer to member, so the
 * strings here are the names the registry knows and must change together with whatever uses them.
 */
#include "heatmap/HeatmapTypes.h"

#include "engine/TypeRegistry.h"
#include "heatmap/MouseClickDemo.h"
#include "heatmap/Tracker.h"

namespace heatmap {

void registerHeatmapTypes(engine::TypeRegistry& types) {
    types.add<Tracker>("Tracker")
        .field("logsPerSecond", &Tracker::logsPerSecond)
        .field("HeatmapTextAssetPath", &Tracker::HeatmapTextAssetPath);
    types.add<MouseClickDemo>("MouseClickDemo")
        .field("pointRadius", &MouseClickDemo::pointRadius)
        .field("presetCoordinatesFile", &MouseClickDemo::presetCoordinatesFile)
        .field("usePresetCoordinates", &MouseClickDemo::usePresetCoordinates)
        .field("createPrimitive", &MouseClickDemo::createPrimitive)
        .field("camera", &MouseClickDemo::camera);
}

}  // namespace heatmap

#pragma once
// Registers the heatmap module's components with a world's type registry, so scenes can place them:
//   Tracker         logsPerSecond, HeatmapTextAssetPath
//   MouseClickDemo  pointRadius, presetCoordinatesFile, usePresetCoordinates, createPrimitive, camera

namespace engine {
class TypeRegistry;
}

namespace heatmap {

void registerHeatmapTypes(engine::TypeRegistry& types);  // the two types above

}  // namespace heatmap

#pragma once
// What the files of a visit's results folder are called, besides the CSV records whose declarations
// carry their names (EventsCsv.h, SamplesCsv.h, ProductsCsv.h) and visit.json (VisitJson.h).
//
//   points.txt      the samples of every cart of the visit, one line each, as visit.json counts them
//   heatmap.png     the samples' heatmap over the cart's floor plan or shelf picture
//   background.png  that floor plan or shelf picture alone, for the analysis to draw over
//   heatmap-figure.png  the heatmap over that picture at its own size, with a legend in seconds
//   log.txt         every line the engine logged, "[level] text (object)", in order
//   faces/          a store-mode visit's pictures of its gondola faces (ShelfFacesCsv.h lists them)

#include <cstdint>

namespace records {

inline constexpr std::uint64_t kMaxPointsFileBytes = std::uint64_t{256} << 20;  // millions of samples; more is refused

inline constexpr const char* kPointsFile = "points.txt";
inline constexpr const char* kHeatmapFile = "heatmap.png";
inline constexpr const char* kBackgroundFile = "background.png";
inline constexpr const char* kFigureFile = "heatmap-figure.png";
inline constexpr const char* kLogFile = "log.txt";
inline constexpr const char* kFacesFolder = "faces";

}  // namespace records

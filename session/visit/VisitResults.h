#pragma once
// The results of a visit and their files in its results folder:
//
//   points.txt   the samples of every cart of the visit, as visit.json counts them
//   heatmap.png  the samples' heatmap over the cart's floor plan or shelf picture, at the main camera's size
//   background.png  that floor plan or shelf picture alone, at its own size (none without one), for the
//                analysis to draw over
//   heatmap-figure.png  the heatmap over that picture at its own size, with a legend in seconds
//                (session/visit/VisitFigure.h; none without a picture)
//   visit.json   what was bought, the checkout state, the run's counts, the study's labels and how the visit
//                ended; written as "running" before the first frame and rewritten at the end
//   log.txt      every line the engine logged, "[level] text (object)", in order
//   shelf-faces.csv, faces/NAME.png, faces/heatmap-NAME.png  a store-mode visit's gondola faces, each
//                face's picture and the visit's gaze heatmap over it (session/visit/ShelfFaces.h)

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "codec/Image.h"
#include "codec/Result.h"
#include "engine/MathTypes.h"
#include "engine/paint/PixelRect.h"
#include "records/ResultsFiles.h"
#include "records/VisitJson.h"
#include "session/RunSummary.h"
#include "session/visit/ShelfFaces.h"
#include "session/visit/VisitSummary.h"

namespace engine {
class World;
}

namespace session {

class CartRecord;
class LogFile;
class LogPrinter;
struct Playback;

// The files' names are the records' (records/ResultsFiles.h, records/VisitJson.h).
using records::kBackgroundFile;
using records::kFigureFile;
using records::kHeatmapFile;
using records::kLogFile;
using records::kPointsFile;
inline constexpr const char* kSummaryFile = records::VisitJson::kFile;

// What the visit leaves, taken from the world before it is torn down.
struct VisitOutcome {
    RunReport run;
    std::optional<CartSummary> cart;
    std::vector<CartEvent> cartEvents;
    VisitEnd end = VisitEnd::Finished;
    std::vector<engine::Vec3> points;
    codec::Image heatmap;          // empty when it could not be drawn (an error on the log says why)
    codec::Image background;       // the picture under the heatmap at its own size; empty without one
    codec::Image figure;           // the heatmap over it at that size, with a legend; empty without one
    std::vector<ShelfFace> faces;  // a store-mode visit's gondola faces and its gaze over them (ShelfFaces.h)
};

// The outcome of a played visit; `size` is the heatmap's without a main camera.
VisitOutcome takeOutcome(engine::World& world, const Playback& playback, const CartRecord& record,
                         engine::render::PixelSize size);
// visit.json as the visit starts: `started` says Running (see VisitSummary.h's startSummary).
codec::Status writeStartedJson(const std::filesystem::path& folder, const VisitSummary& started);
// visit.json's text at the end: the start's summary with the visit's outcome and the log's counts.
std::string endedJson(VisitSummary started, const VisitOutcome& visit, const LogPrinter& printer);
// Writes each result whole under its name or not at all; one that cannot be written does not keep
// the others from being written. Returns one line per failure, naming its file.
std::vector<std::string> writeResults(const std::filesystem::path& folder, const VisitOutcome& visit,
                                      const std::string& json, const LogFile& log);
void printResults(std::ostream& out, const std::filesystem::path& folder, const VisitOutcome& visit,
                  const LogFile& log);  // "results: DIR" and a line per file in it the visit wrote

}  // namespace session

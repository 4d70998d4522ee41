#pragma once
// The gondola faces of a store-mode visit, for its results (records/ShelfFacesCsv.h declares the file that
// lists them): each face drawn straight on, with an orthographic camera looking into it from the aisle, once
// the store has started and before the participant has touched it, and at the end the visit's gaze on it from
// samples.csv stamped over that picture as heatmap-figure.png stamps the cart's samples, with the same
// colours and a legend in seconds.

#include <filesystem>
#include <string>
#include <vector>

#include "codec/Image.h"
#include "records/ShelfFacesCsv.h"

namespace engine {
class Log;
class World;
}  // namespace engine

namespace store {
struct GondolaFace;
}

namespace session {

inline constexpr float kFacePixelsPerMetre = 250.0f;  // the faces' pictures (a 3 m section is 750 pixels wide),
                                                      // fewer where a side would pass 4096 pixels
inline constexpr float kFaceGazeRadius = 0.06f;       // metres on the face: a stamp's radius

struct ShelfFace {
    records::ShelfFaceRow row;
    codec::Image picture;  // the elevation
    codec::Image heatmap;  // the gaze over it, with its legend; empty when it could not be drawn
};

// The world's scene's faces, each with its picture as the store stands now ("faces/NAME.png" and
// "faces/heatmap-NAME.png", NAME the face's name made safe for a file name, with -2, -3, ... where two
// names come out the same), without the player (its cart,
// reticle and ring hidden while the faces are drawn). A face that cannot be drawn is one error on the
// world's log and is left out.
std::vector<ShelfFace> drawShelfFaces(engine::World& world);
// Each face's heatmap of the gaze in the visit's samples.csv in `folder`, each sample standing for
// `sampleSeconds` (0: the legend counts samples); `font` is the legend's. A samples.csv that cannot be
// read, or a heatmap that cannot be drawn, is one error on the log and leaves the heatmaps out.
void drawFaceHeatmaps(std::vector<ShelfFace>& faces, const std::filesystem::path& folder, double sampleSeconds,
                      double visitSeconds, const std::filesystem::path& font, engine::Log& log);

}  // namespace session

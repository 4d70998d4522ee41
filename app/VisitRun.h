#pragma once
// Plays a visit script through a scene headless and keeps what the visit recorded in a results
// folder of its own:
//
//   points.txt   the cart's samples, as the cart's Finish saves them (or written here when it did not)
//   heatmap.png  the samples' heatmap over the cart's floor plan or shelf picture, at the main camera's size
//   visit.json   what was bought, the checkout state and the run's counts
//   log.txt      every line the engine logged, "[level] text (object)", in order
//
// Frames are never drawn and frame times come from the script, and the audio mixer is stepped in
// lockstep with the frames, so the same script on the same scene writes the same bytes every time.
// The folder must be absent or empty: a visit's results never replace another's.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "app/HeadlessRun.h"

namespace app {

struct VisitRunOptions {
    std::string scene;                                 // a scene name under the scenes folder, or a file path
    std::filesystem::path scenesDirectory = "scenes";
    std::filesystem::path script;                      // the visit script
    std::filesystem::path out;                         // the results folder
    std::optional<int> fps;                            // overrides the script's frame rate (else 30)
    int width = 1280;                                  // the headless drawable, hence the heatmap's size
    int height = 720;
};

ExitCode runVisit(const VisitRunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app

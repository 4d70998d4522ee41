#pragma once
// Runs a scene without a window: fixed frame times of 1 / fps, never waiting on the wall clock, so
// two runs of a scene print the same lines. A headless graphics context lets the scene paint its
// textures and pictures; frames themselves are not drawn, and without a context the scene still
// runs. Information goes to `out`, warnings and errors to `err`, each as "[level] text (object)"; a
// summary line on `out` ends a run that loaded.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>

#include "session/run/ExitCode.h"
#include "session/run/Verbosity.h"

namespace session {

struct SceneRunOptions {
    static constexpr double kMaxSeconds = 1e6;  // eleven days: far beyond a visit, still a countable number of frames
    static constexpr int kMaxFps = 1000;

    std::string scene;  // a scene name under the scenes folder, or a file path
    std::filesystem::path scenesDirectory = "scenes";
    std::filesystem::path planogram = {};     // read in place of the scene's own planogram file; empty: the scene's
    double seconds = 5.0;                     // simulated seconds to run, 0 to kMaxSeconds
    int fps = 60;                             // frames per simulated second, 1 to kMaxFps
    Verbosity verbosity = Verbosity::Normal;  // Verbose prints the engine log's information lines as they come
};

uint64_t frameBudget(double seconds, int fps);  // frames that cover `seconds` at `fps`
ExitCode runScene(const SceneRunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace session

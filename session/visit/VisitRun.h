#pragma once
// Plays a visit script through a scene headless and keeps what the visit recorded in a results
// folder of its own (see VisitResults.h and study/StudySettings.h for the files).
//
// Frames are never drawn and frame times come from the script, and the audio mixer is stepped in
// lockstep with the frames, so the same script on the same scene writes the same bytes every time.
// The folder must be absent or empty: a visit's results never replace another's. Without one, the visit
// gets a new folder under results/ named after the scene, the start time and the study's labels.
// With an eye tracker's samples, the recorded gaze is cast through the eyes (platform/EyeGaze.h).

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "session/Session.h"
#include "session/run/ExitCode.h"
#include "session/run/StudyLabels.h"
#include "session/run/Verbosity.h"
#include "session/visit/VisitEyeGaze.h"
#include "study/StudySettings.h"

namespace session {

struct VisitRunOptions {
    static constexpr int kDefaultFps = 30;  // a script's frame rate when it names none

    std::string scene;  // a scene name under the scenes folder, or a file path
    std::filesystem::path scenesDirectory = "scenes";
    std::filesystem::path planogram = {};  // read in place of the scene's own planogram file; empty: the scene's
    std::filesystem::path trial = {};      // a study trial's file, its panels built into the scene; empty: none
    std::filesystem::path script;          // the visit script
    std::filesystem::path out;             // the results folder; empty: a new one under results/
    StudyLabels labels;
    std::optional<int> fps;                     // overrides the script's frame rate
    int width = SessionOptions::kDefaultWidth;  // the headless drawable, hence the heatmap's size
    int height = SessionOptions::kDefaultHeight;
    study::StudySettings study;  // the study records' sample rate, look threshold and fixation filter; its gaze
                                 // source is eyeGaze's
    std::filesystem::path aois;  // the study's own areas of interest (study/StudyAois.h); empty: none
    EyeGazeOptions eyeGaze;      // an eye tracker's samples for the recorded gaze; none: the head's
    Verbosity verbosity = Verbosity::Normal;  // Verbose prints the engine log's information lines as they come
};

ExitCode runVisit(const VisitRunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace session

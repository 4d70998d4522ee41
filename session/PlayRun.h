#pragma once
// A scene in a window, live. Mouse look turns the head, W/A/S/D walk, the left and right mouse
// buttons are "Fire1" and "Fire2", Escape is the back key (see LiveInput.h and WindowFrames.h). Frames
// are timed by the clock; the visit ends when the scene quits or the window is closed.
//
// The visit's study records (study/StudySettings.h), the cart's points and the recording of every frame's
// time and input, a visit script that a visit run replays, go to a results folder, checked writable
// before the window opens: the one given, or a new one under results/<scene>/. The recording is written
// as the visit goes, so a visit that died can be resumed: its recording is replayed into the scene up to
// its last complete frame, and the visit goes on live in the same folder (visit/VisitResume.h), its records
// marked with a "resumed" event and its visit.json listing the resume.

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "session/Session.h"
#include "session/run/ExitCode.h"
#include "session/run/StudyLabels.h"
#include "session/run/Verbosity.h"
#include "session/visit/LiveFrames.h"
#include "study/StudySettings.h"

namespace session {

struct PlayOptions {
    static constexpr int kRecordingFps = 60;  // the rate a recording names for steps added by hand

    std::string scene;  // a scene name under the scenes folder, or a file path
    std::filesystem::path scenesDirectory = "scenes";
    std::filesystem::path planogram = {};       // read in place of the scene's own planogram file; empty: the scene's
    std::filesystem::path trial = {};           // a study trial's file, its panels built into the scene; empty: none
    int width = SessionOptions::kDefaultWidth;  // the window
    int height = SessionOptions::kDefaultHeight;
    std::filesystem::path record;  // the recording; empty for recording.visit in the results folder
    std::filesystem::path out;     // the results folder, absent or empty; empty for a new one under results/
    std::filesystem::path resume;  // the results folder of a visit to resume; empty for a new visit
    study::StudySettings study;    // the study records' sample rate and look threshold (a resume keeps its own)
    StudyLabels labels;            // participant, condition and study, for visit.json and the folder's name
    Verbosity verbosity = Verbosity::Normal;  // Verbose prints the engine log's information lines as they come
};

// What a play runs in and takes its frames from: a window and its devices for `aisle play`; tests give
// a headless session and scripted frames.
struct PlayDriver {
    SessionOptions session;  // its scenes folder is the options'
    std::function<std::unique_ptr<LiveFrames>(Session&)> frames;
};

PlayDriver windowDriver(const PlayOptions& options);  // a window of the options' size and its devices
ExitCode runPlay(const PlayOptions& options, std::ostream& out, std::ostream& err);  // in a window
ExitCode runPlay(const PlayOptions& options, const PlayDriver& driver, std::ostream& out, std::ostream& err);

}  // namespace session

#pragma once
// A scene in a window, live. Mouse look turns the head, W/A/S/D walk, the left and right mouse
// buttons are "Fire1" and "Fire2", Escape is the back key (see LiveInput.h). The window catches and
// hides the mouse for mouse look, except while the scene holds a platform::MouseCursor: then the
// cursor is shown and free for clicking on the screen. Frames are timed by the clock; the visit ends
// when the scene quits or the window is closed. With a record file, every frame's time and input are
// written as a visit script that a visit run replays.
//
// The visit's study records (study/StudySettings.h) and the cart's points go to a results folder,
// checked writable before the window opens: the one given, or a new one under results/<scene>/.

#include <filesystem>
#include <iosfwd>
#include <string>

#include "session/ExitCode.h"
#include "session/Session.h"
#include "session/StudyLabels.h"
#include "study/StudySettings.h"

namespace session {

struct PlayOptions {
    static constexpr int kRecordingFps = 60;  // the rate a recording names for steps added by hand

    std::string scene;  // a scene name under the scenes folder, or a file path
    std::filesystem::path scenesDirectory = "scenes";
    std::filesystem::path planogram = {};       // read in place of the scene's own planogram file; empty: the scene's
    int width = SessionOptions::kDefaultWidth;  // the window
    int height = SessionOptions::kDefaultHeight;
    std::filesystem::path record;  // the visit script to record; empty for none
    std::filesystem::path out;     // the results folder, absent or empty; empty for a new one under results/
    study::StudySettings study;    // the study records' sample rate and look threshold
    StudyLabels labels;            // participant, condition and study, for visit.json and the folder's name
};

ExitCode runPlay(const PlayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace session

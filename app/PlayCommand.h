#pragma once
// `aisle play`: a scene in a window, live. Mouse look turns the head, W/A/S/D walk, the left and
// right mouse buttons are "Fire1" and "Fire2", Escape is the back key (see LiveInput.h). Frames are
// timed by the clock; the visit ends when the scene quits or the window is closed. With a record
// file, every frame's time and input are written as a visit script that `aisle run --visit` replays.

#include <filesystem>
#include <iosfwd>
#include <string>

#include "app/HeadlessRun.h"

namespace app {

struct PlayOptions {
    std::string scene;                                 // a scene name under the scenes folder, or a file path
    std::filesystem::path scenesDirectory = "scenes";
    int width = 1280;                                  // the window
    int height = 720;
    std::filesystem::path record;                      // the visit script to record; empty for none
};

ExitCode runPlay(const PlayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app

#pragma once
// One frame of a scene rendered headless and written as an image file (PNG, JPEG or BMP by the
// file's extension). The log of the frame is printed as a scene run prints it.

#include <filesystem>
#include <iosfwd>
#include <string>

#include "session/ExitCode.h"

namespace session {

struct ShotOptions {
    std::string scene;  // a scene name under the scenes folder, or a file path
    std::filesystem::path scenesDirectory = "scenes";
    std::filesystem::path planogram = {};  // read in place of the scene's own planogram file; empty: the scene's
    std::filesystem::path out;             // the image file to write
    int width = 1920;
    int height = 1080;
};

ExitCode runShot(const ShotOptions& options, std::ostream& out, std::ostream& err);

}  // namespace session

#pragma once
// One frame of a scene rendered headless and written as an image file (PNG, JPEG or BMP by the
// file's extension). The log of the frame is printed as a scene run prints it. With a pose or an
// object to shoot from, the main camera is moved there after the frame and the picture drawn again.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "session/ShotPose.h"
#include "session/run/ExitCode.h"
#include "session/run/Verbosity.h"

namespace session {

struct ShotOptions {
    std::string scene;  // a scene name under the scenes folder, or a file path
    std::filesystem::path scenesDirectory = "scenes";
    std::filesystem::path planogram = {};  // read in place of the scene's own planogram file; empty: the scene's
    std::filesystem::path out;             // the image file to write
    int width = 1920;
    int height = 1080;
    std::optional<ShotPose> pose;             // the main camera's world pose, if given
    std::string from;                         // or the path of the object whose world pose the main camera takes
    Verbosity verbosity = Verbosity::Normal;  // Verbose prints the engine log's information lines as they come
};

// A pose or object that cannot be used is one "[error] shot: ..." line on `err` and BadCommandLine.
ExitCode runShot(const ShotOptions& options, std::ostream& out, std::ostream& err);

}  // namespace session

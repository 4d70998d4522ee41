#pragma once
// The pieces the `aisle` commands share on the command line: the scene and its folder, the image
// size and the run length. Each command's help lists its own exit codes, written in its file.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/NumberOption.h"
#include "session/run/ProgressReporter.h"
#include "session/run/StudyLabels.h"
#include "session/run/Verbosity.h"

namespace app {

// SCENE (required), --scenes DIR and --planogram FILE.
void addSceneArguments(CLI::App& command, std::string& scene, std::string& scenes, std::filesystem::path& planogram);
// The folder to load scenes from: `scenes` when given, else ./scenes or the bundled one.
std::filesystem::path scenesFolder(const std::string& scenes);
// The most pixels --size may ask for (8192 x 8192): a shot or a visit run at that size needs 1.4 GB, so
// several runs fit on one machine.
inline constexpr int64_t kMaxSizePixels = int64_t{8192} * 8192;
// --size WIDTHxHEIGHT into width and height, sides from 1 to the largest image and at most kMaxSizePixels;
// the defaults are theirs.
CLI::Option* addSizeOption(CLI::App& command, int& width, int& height, const std::string& description);
CLI::Validator sizeCheck();                           // that its argument is a size --size takes
NumberRange<double> secondsRange(double maxSeconds);  // a number of seconds from 0 to maxSeconds
// --participant, --condition and --study, free text for the visit's records; the options made.
std::vector<CLI::Option*> addLabelOptions(CLI::App& command, session::StudyLabels& labels);
// How a long job shows its progress on `err`: not at all when quiet, in place on a terminal, else as lines.
session::ProgressMode progressMode(session::Verbosity verbosity, const std::ostream& err);

}  // namespace app

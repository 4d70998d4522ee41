#pragma once
// The `aisle` command line:
//
//   aisle run SCENE [--seconds S] [--fps N] [--scenes DIR]
//   aisle run SCENE --visit SCRIPT --out DIR [--fps N] [--size WxH] [--scenes DIR]
//   aisle shot SCENE --out FILE.png [--size WxH] [--scenes DIR]
//   aisle play SCENE [--out DIR | --resume DIR] [--record FILE] [--scenes DIR]
//   aisle heatmap POINTS --out FILE.png [--size WxH] [--radius R] [--background IMAGE] [--legend]
//   aisle capture SCENE [--out DIR] [--width W] [--format png|jpg|bmp] [--sequence FRAMES] [--fps N]
//                 [--camera PATH] [--visit SCRIPT] [--at SECONDS] [--scenes DIR]
//   aisle study run --scene SCENE SCRIPT... --out DIR [--jobs N] [--shard I/N] [--condition C] [--study S]
//   aisle study aggregate DIR... --out DIR [--by condition] [--colormap viridis|jet] [--jobs N]
//
//   aisle --version
//
// Every command takes -q/--quiet, and those that run a scene -v/--verbose (app/Command.h). The exit codes are
// those of session/ExitCode.h, each command's listed in its help; a command line that does not parse exits
// with 2 and CLI11's message, and the closest name for each option or command it did not know
// (app/ArgumentSuggestion.h).

#include <iosfwd>

namespace app {

int runCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);  // the exit code

}  // namespace app

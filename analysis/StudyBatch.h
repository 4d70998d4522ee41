#pragma once
// `aisle study run`: many visit scripts played through one scene, each into a participant folder of its
// own under the study's folder, several at a time, each in a process of its own (VisitProcess.h) running
// `aisle run SCENE --visit SCRIPT --out OUT/NAME --participant NAME ...`.
//
// NAME is the script's file name without its extension, made safe for a file name (session/StudyLabels.h);
// it is also the participant's label. A shard (index I of N) plays the visits I, I + N, I + 2N, ... of the
// scripts in the order given, so N machines given the same command line with I = 0 .. N - 1 share a study.
// Each visit's own output (its log, its results listing) goes to OUT/logs/NAME.txt. A visit that fails is
// reported with its folder and why, and the others go on; a participant folder that is taken is not
// played again.
//
// Progress goes to `err` as each visit ends: the visits done and failed and the time left at the rate
// so far. Ctrl+C or SIGTERM starts no more visits and asks the running ones to end after their frame.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "session/run/ExitCode.h"

namespace analysis {

struct Shard {
    int index = 0;  // from 0
    int count = 1;
};

struct StudyRunOptions {
    std::string scene;
    std::vector<std::filesystem::path> scripts;
    std::filesystem::path out;  // made when absent
    unsigned jobs = 1;          // visits at once
    Shard shard;
    std::optional<std::string> condition;  // the labels every visit of the run gets
    std::optional<std::string> study;
    std::vector<std::string> visitArguments;  // more options for each `aisle run` (--fps, --size, --scenes, ...)
    std::filesystem::path program;            // the aisle executable
    bool progressInPlace = false;             // rewrite one progress line (a terminal) rather than add lines
};

unsigned defaultJobs();  // the processors this process may run on
// Ok when every visit of the shard played cleanly; RunErrors when one failed or was not played;
// BadCommandLine when two scripts give the same participant name; OutputFailed when OUT cannot be made.
session::ExitCode runStudy(const StudyRunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace analysis

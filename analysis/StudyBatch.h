#pragma once
// `aisle study run`: many visit scripts played through one scene, each into a participant folder of its
// own under the study's folder, several at a time, each in a process of its own (VisitProcess.h) running
// `aisle run SCENE --visit SCRIPT --out OUT/FOLDER --participant NAME ...`.
//
// NAME is the script's file name without its extension, made safe for a file name (session/StudyLabels.h);
// it is also the participant's label. FOLDER is NAME, or NAME/ses-SESSION with a session (StudyPlan.h).
// A shard (index I of N) plays the visits I, I + N, I + 2N, ... of the scripts in the byte order of their
// folders, so N machines given the same scripts with I = 0 .. N - 1 share a study, in one folder or in
// several. Before playing, the run adds every script's visit (not only its shard's) to the study's
// manifest, OUT/study.json (StudyManifestFile.h), so that an aggregate knows what the whole study holds.
//
// A visit already played (VisitStatus.h: complete, or with warnings) is left as it is, so a shard run again
// plays only its visits that are missing, killed or failed; the folder of a killed or failed one is moved
// to OUT/logs/replaced/ (with its output) and the visit is played afresh. Each visit's own output (its log,
// its results listing) goes to OUT/logs/FOLDER.txt, with "/" as "-". A visit that fails is reported with its
// folder and why, and the others go on; a visit that ends with warnings is reported, and with `strict` it
// counts as failed.
//
// Progress goes to `err` as each visit ends: the visits done and failed and the time left, estimated from the
// visits played and the lengths of the scripts (StudyTimeLeft.h). Ctrl+C or SIGTERM starts no more visits and asks the
// running ones to end after their frame, as killed visits with their results whole; a visit whose results were
// written when the signal came is played, however its process ended. The visits are sent SIGTERM when this
// process dies, however it dies.

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "session/run/ExitCode.h"
#include "session/run/ProgressReporter.h"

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
    std::optional<std::string> session;              // a folder label (session::folderLabel() leaves it as it is)
    bool strict = false;                             // a visit with warnings counts as failed
    std::string version;                             // the program's, for the manifest
    std::filesystem::path sceneFile;                 // the file `scene` names, for its digest in the manifest
    std::optional<std::filesystem::path> planogram;  // the --planogram passed on, for its digest
    std::vector<std::string> visitArguments;         // more options for each `aisle run` (--fps, --size, --scenes, ...)
    std::filesystem::path program;                   // the aisle executable
    session::ProgressMode progress = session::ProgressMode::Silent;  // the visits done and the time left, on `err`
    // The simulated seconds a script plays for, which the time left is estimated from; none: every visit the same.
    std::function<double(const std::filesystem::path& script)> scriptSeconds;
};

struct PlannedVisit;

inline constexpr const char* kLogsFolder = "logs";  // OUT/logs: each visit's output, and the visits replaced

unsigned defaultJobs();  // the processors this process may run on
// Ok when every visit of the shard played cleanly (or had been); RunErrors when one failed or was not
// played; BadCommandLine when two scripts give the same participant name, a script cannot be read or the
// manifest plans a visit of the same folder otherwise; OutputFailed when OUT or its manifest cannot be made.
session::ExitCode runStudy(const StudyRunOptions& options, std::ostream& out, std::ostream& err);
// The shard's visits of a plan already in the manifest played as runStudy() plays them, the counts reported
// out of `planned` visits in all; the same exit codes but for the plan's.
session::ExitCode playPlanned(const StudyRunOptions& options, const std::vector<PlannedVisit>& visits, size_t planned,
                              std::ostream& out, std::ostream& err);

}  // namespace analysis

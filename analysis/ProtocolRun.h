#pragma once
// `aisle study run STUDY.json --out DIR`: a study file's participants played headless, every trial from the
// visit script the file gives it, as `study run` plays scripts (StudyBatch.h): each trial a visit in a process
// of its own, into DIR/PARTICIPANT/ses-CONDITION-TRIAL, several at once, in the participants' order and
// each participant's trials in the order the study gives them, its panels built from the trial's file written
// beside its folder (protocol/TrialFile.h).
//
// The study file is read and checked whole first (protocol/StudyProtocolFile.h), every visit script too;
// then every trial of every participant goes into DIR/study.json with the study file's path and SHA-256.
// A trial already played is left as it is, so a run stopped after a participant's first trial plays the
// second when it runs again; a killed or failed one is played afresh. At the end each participant's
// trials.csv and responses.csv are written (ProtocolRecords.h) for the trials played, now or before.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "protocol/StudyProtocol.h"
#include "session/run/ExitCode.h"
#include "session/run/ProgressReporter.h"
#include "session/run/ResultsFolder.h"

namespace analysis {

struct ProtocolRunOptions {
    std::filesystem::path study;  // the study file
    std::filesystem::path out;    // made when absent
    std::filesystem::path scenes = "scenes";
    unsigned jobs = 1;
    bool strict = false;
    std::string version;                      // the program's, for the manifest
    std::vector<std::string> visitArguments;  // more options for each `aisle run` (--fps, --size, --scenes, ...)
    std::filesystem::path program;            // the aisle executable
    session::ProgressMode progress = session::ProgressMode::Silent;  // the visits done and the time left, on `err`
};

// As runStudy(); BadCommandLine also when the study file is refused or was another for this folder.
session::ExitCode runProtocol(const ProtocolRunOptions& options, std::ostream& out, std::ostream& err);
// Every trial of every participant listed in OUT/study.json with the study file, as runProtocol() lists them
// (`study play` plays one participant's); none, or why not.
std::optional<session::FolderProblem> listProtocol(const ProtocolRunOptions& options,
                                                   const protocol::StudyProtocol& study);

}  // namespace analysis

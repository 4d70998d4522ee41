#pragma once
// `aisle study play STUDY.json --participant P [--out DIR]`: one participant's trials of a study file, in the
// window one after another in the participant's order (the Latin square's row), each a live visit as `aisle
// play` makes it, into DIR/P/ses-CONDITION-TRIAL, its trial's panels built from DIR/P/ses-CONDITION-TRIAL.trial.json
// (protocol/TrialFile.h; `aisle run --visit` of its recording replays it with `--trial` that file), with the operator's
// status line on the terminal (session/visit/TrialStatusFrames.h). A trial played already is passed over, a trial cut
// short (Ctrl+C, a crash: its visit.json says "killed" or "running") is resumed as `play --resume` resumes a visit, so
// the command run again goes on where it stopped. After each trial the participant's trials.csv and responses.csv are
// written again (analysis/ProtocolRecords.h). Ctrl+C ends the trial in hand, its results written, and starts no other.

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>

#include "protocol/StudyProtocol.h"
#include "session/PlayRun.h"
#include "session/Session.h"
#include "session/run/ExitCode.h"
#include "study/StudySettings.h"

namespace app {

struct StudyPlayOptions {
    std::filesystem::path study;  // the study file
    std::string participant;
    std::filesystem::path out;  // the study's folder
    std::filesystem::path scenes;
    int width = session::SessionOptions::kDefaultWidth;  // the window
    int height = session::SessionOptions::kDefaultHeight;
    double sampleRate = study::StudySettings::kDefaultSampleRate;
    std::string version;  // the program's, for the manifest
    // What each trial plays in and takes its frames from, given the trial's play (its scene and visit script
    // in `trial`); a window by default, tests give scripted frames.
    std::function<session::PlayDriver(const session::PlayOptions&, const protocol::ParticipantTrial& trial)> driver =
        [](const session::PlayOptions& play, const protocol::ParticipantTrial&) { return session::windowDriver(play); };
};

session::ExitCode playParticipant(const StudyPlayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app

/*
 * Takes one participant through their trials of a study file in the window, in order, continuing
 * from wherever an earlier call stopped. playParticipant() reads the study, finds the participant,
 * lists the study in its folder and then loops over the trials. For each one playTrial() decides
 * from the state of the trial's folder whether to skip, refuse, resume or start it. The folders on
 * disk are the only memory between calls, so running the same command again is how a session is
 * continued. The participant's records are rewritten after every trial, whatever its outcome.
 */
#include "app/StudyPlay.h"

#include <algorithm>
#include <ostream>
#include <system_error>

#include <fmt/format.h>
#include <fmt/ostream.h>

#include "analysis/ProtocolRecords.h"
#include "analysis/ProtocolRun.h"
#include "analysis/SessionFolder.h"
#include "analysis/VisitStatus.h"
#include "protocol/StudyProtocolFile.h"
#include "protocol/TrialFile.h"
#include "session/PlayRun.h"
#include "session/visit/TrialStatusFrames.h"

namespace app {

namespace {

using session::ExitCode;

// Leaves out, resume and trial unset, because they depend on the state of the folder and are
// chosen by playTrial(). The condition pointer is dereferenced, so the trial must have one.
session::PlayOptions playOptions(const StudyPlayOptions& options, const protocol::StudyProtocol& study,
                                 const protocol::ParticipantTrial& taken) {
    session::PlayOptions play;
    play.scene = taken.scene;
    play.scenesDirectory = options.scenes;
    play.planogram = taken.planogram;
    play.width = options.width;
    play.height = options.height;
    play.study.sampleRate = options.sampleRate;
    play.labels = {taken.participant, taken.condition->id, study.study};
    return play;
}

// The driver's frames with the operator's status line.
session::PlayDriver statusDriver(session::PlayDriver driver, session::TrialStatus status, std::ostream& err) {
    // The old frames function is copied into the lambda before the assignment replaces it, so the
    // wrapper calls the original and not itself. The stream is held by reference and must outlive
    // the driver.
    driver.frames = [window = driver.frames, status = std::move(status), &err](session::Session& s) {
        return std::make_unique<session::TrialStatusFrames>(window(s), status, err);
    };
    return driver;
}

// The participant's trials.csv and responses.csv for the trials played so far; false after an error on `err`.
bool writeRecords(const std::vector<protocol::ParticipantTrial>& trials, const std::filesystem::path& out,
                  std::ostream& err) {
    // Whatever records could be made are written even if some had errors, so one bad trial does
    // not cost the others their rows. front() needs a non-empty list, which holds because the
    // caller is looping over that same list.
    const analysis::ParticipantRecords made = analysis::participantRecords(trials, out);
    for (const std::string& error : made.errors) fmt::print(err, "[error] {}\n", error);
    const codec::Status written = analysis::writeParticipantRecords(made, out / trials.front().participant);
    if (!written) fmt::print(err, "[error] {}\n", written.error().message());
    return written && made.errors.empty();
}

// Plays the trial, or resumes it when it was cut short; Ok when it was played before.
ExitCode playTrial(const StudyPlayOptions& options, const protocol::StudyProtocol& study,
                   const protocol::ParticipantTrial& taken, size_t of, std::ostream& out, std::ostream& err) {
    const std::filesystem::path folder = options.out / taken.participant / analysis::sessionFolder(taken.session);
    const std::string head = fmt::format("{} trial {} of {} ({})", taken.participant, taken.order, of, taken.session);
    // The state picks the path: played is skipped, failed is refused, killed is resumed, and
    // anything else starts afresh.
    const analysis::VisitStatus status = analysis::visitStatus(folder);
    if (analysis::played(status.state)) {
        fmt::print(err, "[study] {}: played already\n", head);
        return ExitCode::Ok;
    }
    // A failed trial is never replayed over its own folder. The operator has to move the folder
    // away first, which keeps the failed recording.
    if (status.state == analysis::VisitState::Failed) {
        fmt::print(err, "[error] {}: the trial's visit failed ({}): move {} away to play it again\n", head, status.why,
                   folder.string());
        return ExitCode::RunErrors;
    }
    session::PlayOptions play = playOptions(options, study, taken);
    // Of play.resume and play.out, just one receives the folder below; this flag picks which, and
    // also whether the trial file is written.
    const bool resumed = status.state == analysis::VisitState::Killed;
    // Set for a resumed trial too, which reuses the file written when it first started instead of
    // writing it again.
    play.trial = protocol::trialFileOf(folder);
    if (!resumed) {
        std::error_code made;
        std::filesystem::create_directories(folder.parent_path(), made);
        if (const codec::Status written = protocol::writeTrialFile(*taken.trial, play.trial); !written) {
            fmt::print(err, "[error] {}\n", written.error().message());
            return ExitCode::OutputFailed;
        }
    }
    (resumed ? play.resume : play.out) = folder;
    fmt::print(err, "[study] {}: {}{}\n", head, resumed ? "resumed where it stopped" : "starts",
               taken.trial->task.instruction.empty() ? "" : ": " + taken.trial->task.instruction);
    // The status line repeats the heading used in the messages and adds the task's budget and time
    // limit for the operator.
    const session::TrialStatus line{head, taken.trial->task.budgetCents, taken.trial->task.timeLimit};
    return session::runPlay(play, statusDriver(options.driver(play, taken), line, err), out, err);
}

}  // namespace

ExitCode playParticipant(const StudyPlayOptions& options, std::ostream& out, std::ostream& err) {
    const codec::Result<protocol::StudyProtocol, protocol::ProtocolErrors> read =
        protocol::readStudyProtocol(options.study, options.scenes);
    // Prints every fault found, so that a study file can be corrected in one go.
    if (!read) {
        for (const std::string& fault : read.error()) fmt::print(err, "[error] {}\n", fault);
        return ExitCode::BadCommandLine;
    }
    const protocol::StudyProtocol& study = read.value();
    const auto at = std::find(study.participants.begin(), study.participants.end(), options.participant);
    if (at == study.participants.end()) {
        fmt::print(err, "[error] {}: the study has no participant \"{}\"\n", options.study.string(),
                   options.participant);
        return ExitCode::BadCommandLine;
    }
    // Done before the first trial, so a problem with the study's folder stops the command before a
    // window opens. The problem carries its own exit code, which is passed on unchanged.
    analysis::ProtocolRunOptions listing;
    listing.study = options.study;
    listing.out = options.out;
    listing.scenes = options.scenes;
    listing.version = options.version;
    if (const std::optional<session::FolderProblem> problem = analysis::listProtocol(listing, study)) {
        fmt::print(err, "[error] {}\n", problem->message);
        return problem->code;
    }
    // The trials are looked up by position, not by id: the third participant in the file has index
    // 2.
    const std::vector<protocol::ParticipantTrial> trials =
        protocol::participantTrials(study, static_cast<size_t>(at - study.participants.begin()));
    for (const protocol::ParticipantTrial& taken : trials) {
        const ExitCode played = playTrial(options, study, taken, trials.size(), out, err);
        // Written before the trial's result is looked at, so a trial that failed still leaves
        // up-to-date tables. If both went wrong, the trial's exit code is the one returned.
        const bool recorded = writeRecords(trials, options.out, err);
        if (played != ExitCode::Ok) return played;
        if (!recorded) return ExitCode::OutputFailed;
        // An Ok from the player does not prove that the trial was finished, since it may have been
        // stopped early. The folder's state is therefore read again, and a stop at trial 2 of 6
        // returns here without starting trial 3.
        const std::filesystem::path folder = options.out / taken.participant / analysis::sessionFolder(taken.session);
        if (!analysis::played(analysis::visitStatus(folder).state)) {
            fmt::print(err, "[study] {} stopped at trial {} of {}: `aisle study play` again resumes it\n",
                       taken.participant, taken.order, trials.size());
            return ExitCode::RunErrors;
        }
    }
    // Reached only when no trial ended the loop early, including those that were skipped as played
    // before.
    fmt::print(out, "study: {} played all {} trials into {}\n", options.participant, trials.size(),
               (options.out / options.participant).string());
    return ExitCode::Ok;
}

}  // namespace app

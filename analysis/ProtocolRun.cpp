/*
 * Plans a study's trials, plays them as a batch and writes the participants' tables. planOf() goes
 * through the participants once and makes three views of the same trials: grouped for the tables,
 * as visits for the batch, and as entries for the manifest. runProtocol() turns a faulty study
 * away before it makes the output folder, then extends the manifest, writes the trial files, plays
 * the visits and at last writes the tables from what the visits left. listProtocol() takes the
 * same plan but goes no further than the manifest.
 */
#include "analysis/ProtocolRun.h"

#include <ostream>
#include <system_error>

#include <fmt/format.h>
#include <fmt/ostream.h>

#include "analysis/ProtocolRecords.h"
#include "analysis/SessionFolder.h"
#include "analysis/StudyManifestFile.h"
#include "analysis/StudyPlan.h"
#include "engine/SceneManager.h"
#include "protocol/StudyProtocolFile.h"
#include "protocol/TrialFile.h"

namespace analysis {

namespace {

using session::ExitCode;

// Entry k of visits and of listed is the same trial, counted through the participants in order.
// participants keeps the grouping, which the trial files and the tables need.
struct Plan {
    std::vector<std::vector<protocol::ParticipantTrial>> participants;
    std::vector<PlannedVisit> visits;
    std::vector<records::StudyManifest::Visit> listed;
};

// The command line of one visit's process. `folder` is relative to options.out, and the path after
// --trial must be the one writeTrialFiles() writes to, or the visit finds no file there.
std::vector<std::string> visitArguments(const ProtocolRunOptions& options, const protocol::StudyProtocol& study,
                                        const protocol::ParticipantTrial& taken, const std::string& folder) {
    std::vector<std::string> args{"run",           taken.scene,
                                  "--visit",       taken.visit.string(),
                                  "--out",         (options.out / folder).string(),
                                  "--participant", taken.participant,
                                  "--condition",   taken.condition->id,
                                  "--trial",       protocol::trialFileOf(options.out / folder).string()};
    // An optional pair goes in only when it has a value, so no option stands before an empty
    // argument.
    if (!study.study.empty()) args.insert(args.end(), {"--study", study.study});
    if (!taken.planogram.empty()) args.insert(args.end(), {"--planogram", taken.planogram.string()});
    args.insert(args.end(), options.visitArguments.begin(), options.visitArguments.end());
    return args;
}

// One trial as the manifest has it. A file whose digest cannot be made is entered with an empty
// digest and does not stop the listing; a trial without a planogram has both its path and its
// digest empty.
records::StudyManifest::Visit listed(const ProtocolRunOptions& options, const protocol::StudyProtocol& study,
                                     const protocol::ParticipantTrial& taken, const std::string& folder) {
    // The scene is looked up in the scenes folder, so the path listed is that of the file the
    // digest is made from.
    const std::filesystem::path sceneFile = engine::SceneManager::resolveIn(options.scenes, taken.scene);
    const std::string planogram = taken.planogram.string();
    return {folder,
            taken.participant,
            taken.session,
            taken.condition->id,
            study.study,
            taken.visit.string(),
            digestOf(taken.visit).value_or(""),
            taken.scene,
            sceneFile.string(),
            digestOf(sceneFile).value_or(""),
            planogram,
            planogram.empty() ? "" : digestOf(taken.planogram).value_or(""),
            options.version,
            0,
            1};
}

Plan planOf(const ProtocolRunOptions& options, const protocol::StudyProtocol& study) {
    Plan plan;
    for (size_t p = 0; p < study.participants.size(); ++p) {
        plan.participants.push_back(protocol::participantTrials(study, p));
        for (const protocol::ParticipantTrial& taken : plan.participants.back()) {
            // Participant P03 with session A-1 gives "P03/ses-A-1"; the visit, its arguments and
            // its manifest entry all get this one string, so they agree on the folder.
            const std::string folder = taken.participant + "/" + sessionFolder(taken.session);
            plan.visits.push_back(
                {taken.visit, taken.participant, folder, 0, visitArguments(options, study, taken, folder)});
            plan.listed.push_back(listed(options, study, taken, folder));
        }
    }
    return plan;
}

// The faults that keep the study from being played headless: its file's, and every trial's visit script.
protocol::ProtocolErrors faultsOf(const codec::Result<protocol::StudyProtocol, protocol::ProtocolErrors>& read) {
    // A study that could not be read has no trials to look at, so its own errors are the whole
    // answer.
    if (!read) return read.error();
    const protocol::StudyProtocol& study = read.value();
    protocol::ProtocolErrors faults;
    // The number in the message counts from 0: a second trial without a script is told as
    // trials[1].visit.
    for (size_t t = 0; t < study.trials.size(); ++t)
        if (study.trials[t].visit.empty())
            faults.push_back(
                fmt::format("{}: trials[{}].visit: missing: a headless run plays every trial from a "
                            "visit script",
                            study.file.string(), t));
    // Added to the same list, so that one run tells both kinds of fault.
    const protocol::ProtocolErrors missing = protocol::missingVisitScripts(study);
    faults.insert(faults.end(), missing.begin(), missing.end());
    return faults;
}

// Every participant's trials.csv and responses.csv; false after an error on `err`.
bool writeRecords(const ProtocolRunOptions& options, const Plan& plan, std::ostream& err) {
    bool written = true;
    for (const std::vector<protocol::ParticipantTrial>& trials : plan.participants) {
        // front() names the folder, so a participant in the plan must have at least one trial.
        const std::filesystem::path folder = options.out / trials.front().participant;
        const ParticipantRecords made = participantRecords(trials, options.out);
        for (const std::string& error : made.errors) fmt::print(err, "[error] {}\n", error);
        // With an error code exists() does not throw; a folder that cannot be looked up counts as
        // absent.
        std::error_code exists;
        if (made.trials.empty() && !std::filesystem::exists(folder, exists)) continue;
        if (const codec::Status status = writeParticipantRecords(made, folder); !status) {
            fmt::print(err, "[error] {}\n", status.error().message());
            written = false;
        }
        // Tables are written from the visits that could be read, but one that could not still
        // makes the result false.
        written = written && made.errors.empty();
    }
    return written;
}

// Every trial's file, which its visit builds its panels from; none, or why not.
std::optional<session::FolderProblem> writeTrialFiles(const ProtocolRunOptions& options, const Plan& plan) {
    for (const std::vector<protocol::ParticipantTrial>& trials : plan.participants)
        for (const protocol::ParticipantTrial& taken : trials) {
            // Built from the same parts as the folder in planOf(), so this is the file that
            // visitArguments() names.
            const std::filesystem::path file =
                protocol::trialFileOf(options.out / taken.participant / sessionFolder(taken.session));
            std::error_code error;
            // The error is not looked at here: without the folder the write that follows fails and
            // gives the message.
            std::filesystem::create_directories(file.parent_path(), error);
            if (const codec::Status written = protocol::writeTrialFile(*taken.trial, file); !written)
                return session::FolderProblem{ExitCode::OutputFailed, written.error().message()};
        }
    return std::nullopt;
}

// The folder's logs made and the manifest extended; none, or why not.
std::optional<session::FolderProblem> enlist(const ProtocolRunOptions& options, const protocol::StudyProtocol& study,
                                             const std::vector<records::StudyManifest::Visit>& listed) {
    std::error_code error;
    // A folder that is there already is no error, so a run can be repeated into the same place.
    std::filesystem::create_directories(options.out / kLogsFolder, error);
    if (error)
        return session::FolderProblem{ExitCode::OutputFailed,
                                      fmt::format("{}: cannot make the folder: {}",
                                                  (options.out / kLogsFolder).string(), error.message())};
    return addToStudyManifest(options.out, listed, {study.file.string(), study.sha256});
}

}  // namespace

std::optional<session::FolderProblem> listProtocol(const ProtocolRunOptions& options,
                                                   const protocol::StudyProtocol& study) {
    return enlist(options, study, planOf(options, study).listed);
}

ExitCode runProtocol(const ProtocolRunOptions& options, std::ostream& out, std::ostream& err) {
    const codec::Result<protocol::StudyProtocol, protocol::ProtocolErrors> read =
        protocol::readStudyProtocol(options.study, options.scenes);
    if (const protocol::ProtocolErrors faults = faultsOf(read); !faults.empty()) {
        for (const std::string& fault : faults) fmt::print(err, "[error] {}\n", fault);
        return ExitCode::BadCommandLine;
    }
    // A reference into `read`, which has to live as long as the study is used; no faults means
    // that it holds a value.
    const protocol::StudyProtocol& study = read.value();
    const Plan plan = planOf(options, study);
    // The manifest comes first, so a run stopped later has its trials listed; the trial files must
    // be there before any visit's process starts.
    std::optional<session::FolderProblem> problem = enlist(options, study, plan.listed);
    if (!problem) problem = writeTrialFiles(options, plan);
    if (problem) {
        fmt::print(err, "[error] {}\n", problem->message);
        return problem->code;
    }
    StudyRunOptions batch;
    batch.out = options.out;
    batch.jobs = options.jobs;
    batch.strict = options.strict;
    batch.program = options.program;
    batch.progress = options.progress;
    const ExitCode played = playPlanned(batch, plan.visits, plan.visits.size(), out, err);
    // The tables are written however the batch ended, since writeRecords() stands on the left of
    // the &&. Its failure sets the exit code only when the visits went well; otherwise the batch's
    // own code is kept.
    if (!writeRecords(options, plan, err) && played == ExitCode::Ok) return ExitCode::OutputFailed;
    return played;
}

}  // namespace analysis

/*
 * Turns a list of folders into the visits an aggregate can use and the problems that must be
 * reported beside them. findVisits sorts the inputs into visit folders and manifest folders,
 * readFound reads the visits on several threads, and addPlanned then lists the planned visits that
 * readFound did not account for. That order matters, because addPlanned takes its set of known
 * keys from what readFound stored. The visits are sorted before flagOtherVersions, which settles
 * ties by the first visit, and the problems are sorted last because flagOtherVersions can still
 * append to them.
 */
#include "analysis/StudyCompleteness.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <system_error>
#include <tuple>

#include <fmt/format.h>
#include <fmt/ostream.h>

#include "analysis/SessionFolder.h"
#include "codec/EchoText.h"
#include "engine/JsonText.h"
#include "records/StudyManifest.h"
#include "util/ThreadPool.h"

namespace analysis {

namespace {

namespace fs = std::filesystem;

using Key = std::tuple<std::string, std::string, std::string>;  // participant, session, condition

struct Found {
    std::vector<fs::path> folders;  // holding visit.json
    std::vector<fs::path> studies;  // holding study.json
};

// Looks two levels deep: a child of the folder is either a visit itself or a folder whose children
// may be visits. A child that is a visit is not searched further. Only the outer listing reports
// through error; a child that cannot be opened gives an empty inner loop, so it does not make the
// caller give up the whole input.
void addVisitsUnder(const fs::path& folder, std::vector<fs::path>& folders, std::error_code& error) {
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (!entry.is_directory()) continue;
        if (isParticipantFolder(entry.path())) {
            folders.push_back(entry.path());
            continue;
        }
        std::error_code inner;
        for (const auto& session : fs::directory_iterator(entry.path(), inner))
            if (session.is_directory() && !sessionOf(session.path()).empty() && isParticipantFolder(session.path()))
                folders.push_back(session.path());
    }
}

std::optional<Found> findVisits(const std::vector<fs::path>& inputs, std::ostream& err) {
    Found found;
    for (const fs::path& input : inputs) {
        std::error_code error;
        if (!fs::is_directory(input, error)) {
            fmt::print(err, "[error] {}: not a folder\n", codec::echo(input.string()));
            return std::nullopt;
        }
        // An input that is itself a visit is taken as it stands: it is neither searched for
        // sessions nor checked for a manifest.
        if (isParticipantFolder(input)) {
            found.folders.push_back(input);
            continue;
        }
        if (fs::exists(input / records::StudyManifest::kFile, error)) found.studies.push_back(input);
        addVisitsUnder(input, found.folders, error);
        if (error) {
            fmt::print(err, "[error] {}: cannot be listed: {}\n", codec::echo(input.string()), error.message());
            return std::nullopt;
        }
    }
    return found;
}

// The label a folder gives a visit whose visit.json has none or cannot be read.
std::string folderName(const fs::path& folder) {
    return (sessionOf(folder).empty() ? folder : folder.parent_path()).filename().string();
}

// Each task writes only the slots of its own index, so the loop needs no lock, and the results are
// gathered afterwards in folder order whichever thread finished first. readNow is called from
// inside the tasks, so it must cope with concurrent calls and with counts that arrive out of
// order.
void readFound(const std::vector<fs::path>& folders, unsigned threads, StudyContents& contents,
               const FoldersRead& readNow) {
    std::vector<VisitStatus> status(folders.size());
    std::vector<std::optional<codec::Result<Participant>>> read(folders.size());
    std::atomic<size_t> done = 0;
    // The maximum is taken before the subtraction, since 0 threads would otherwise wrap around.
    // Both 0 and 1 give the pool 0, and 4 gives it 3.
    util::ThreadPool(static_cast<int>(std::max(threads, 1u)) - 1).forEach(folders.size(), [&](size_t i) {
        status[i] = visitStatus(folders[i]);
        if (played(status[i].state)) read[i] = readParticipant(folders[i]);
        if (readNow) readNow(++done, folders.size());
    });
    for (size_t i = 0; i < folders.size(); ++i) {
        // The outer optional tells whether reading was tried, the inner result whether it worked;
        // both must hold before the value is moved out.
        if (read[i] && *read[i]) {
            const Participant& visit = contents.visits.emplace_back(std::move(*read[i]).value());
            if (status[i].state == VisitState::Warnings)
                contents.problems.push_back({visit.name, visit.session, visit.condition, visit.study, folders[i],
                                             VisitState::Warnings, status[i].why});
            continue;
        }
        if (read[i])
            status[i] = {VisitState::Failed, read[i]->error().message(), status[i].participant, status[i].condition,
                         status[i].study};
        contents.problems.push_back({status[i].participant.empty() ? folderName(folders[i]) : status[i].participant,
                                     sessionOf(folders[i]), status[i].condition, status[i].study, folders[i],
                                     status[i].state, status[i].why});
    }
}

// The manifests' visits that are neither read nor among the problems found already.
bool addPlanned(const std::vector<fs::path>& studies, StudyContents& contents, std::ostream& err) {
    std::set<Key> known;
    for (const Participant& p : contents.visits) known.emplace(p.name, p.session, p.condition);
    for (const StudyVisitProblem& p : contents.problems) known.emplace(p.participant, p.session, p.condition);
    for (const fs::path& study : studies) {
        const codec::Result<records::StudyManifest> manifest = records::readStudyManifest(study);
        if (!manifest) {
            fmt::print(err, "[error] {}\n", manifest.error().message());
            return false;
        }
        contents.manifests.push_back(manifest.value());
        for (const records::StudyManifest::Visit& planned : manifest.value().visits) {
            // Inserting doubles as the test: a key already there is skipped, and a new one is
            // remembered, so a visit planned by two manifests is listed once.
            if (!known.emplace(planned.participant, planned.session, planned.condition).second) continue;
            const fs::path folder = study / planned.folder;
            VisitStatus status = visitStatus(folder);
            // The folder looks played, yet no visit or problem bears the planned labels. Keeping
            // its state would list the planned visit as usable, so it is turned into a failure.
            if (played(status.state))
                status = {
                    VisitState::Failed, "the visit in its folder has other labels than the manifest's", {}, {}, {}};
            contents.problems.push_back({planned.participant, planned.session, planned.condition, planned.study, folder,
                                         status.state, status.why});
        }
    }
    return true;
}

// What a visit's version is called in a message.
std::string versionText(const std::string& version) {
    return version.empty() ? "no version" : "version " + engine::quote(version);
}

// A visit recorded by another version of the program than most of the study's (the first visit's among versions
// as common) is read, but listed with warnings: how a version records may differ, so the mix is never silent.
void flagOtherVersions(StudyContents& contents) {
    std::map<std::string, size_t> counts;
    for (const Participant& visit : contents.visits) ++counts[visit.version];
    // With no visits there is no front() to start from, and with one version there is nothing to
    // compare.
    if (counts.size() < 2) return;
    std::string most = contents.visits.front().version;
    // Only a strictly greater count replaces the choice. With versions 1, 2, 2, 1 in visit order
    // the counts are equal, so 1 stays.
    for (const Participant& visit : contents.visits)
        if (counts[visit.version] > counts[most]) most = visit.version;
    for (const Participant& visit : contents.visits) {
        if (visit.version == most) continue;
        const std::string why = fmt::format("recorded by {} of aisle, most of the study's visits by {}",
                                            versionText(visit.version), versionText(most));
        // A visit already listed with warnings gets the version reason appended to its entry
        // instead of a second entry.
        const auto listed = std::ranges::find_if(contents.problems, [&](const StudyVisitProblem& problem) {
            return problem.folder == visit.folder && problem.state == VisitState::Warnings;
        });
        if (listed != contents.problems.end())
            listed->why += "; " + why;
        else
            contents.problems.push_back(
                {visit.name, visit.session, visit.condition, visit.study, visit.folder, VisitState::Warnings, why});
    }
}

}  // namespace

std::optional<StudyContents> studyContents(const std::vector<fs::path>& inputs, unsigned threads, std::ostream& err,
                                           const FoldersRead& read) {
    const std::optional<Found> found = findVisits(inputs, err);
    if (!found) return std::nullopt;
    StudyContents contents;
    contents.manifested = !found->studies.empty();
    readFound(found->folders, threads, contents, read);
    if (!addPlanned(found->studies, contents, err)) return std::nullopt;
    std::sort(contents.visits.begin(), contents.visits.end(), [](const Participant& a, const Participant& b) {
        return std::tie(a.name, a.session, a.condition) < std::tie(b.name, b.session, b.condition);
    });
    flagOtherVersions(contents);
    std::sort(contents.problems.begin(), contents.problems.end(),
              [](const StudyVisitProblem& a, const StudyVisitProblem& b) {
                  return std::tie(a.participant, a.session, a.condition) <
                         std::tie(b.participant, b.session, b.condition);
              });
    return contents;
}

std::string problemText(const StudyVisitProblem& problem) {
    // The labels and the folder come from outside (folder names, visit.json); the reason is this program's own.
    std::string labels;
    if (!problem.session.empty()) labels += "session " + codec::echo(problem.session);
    // The comma is added only after a session: A and B give "session A, condition B", B alone
    // gives "condition B", and with neither the parentheses are dropped too.
    if (!problem.condition.empty())
        labels += (labels.empty() ? "" : ", ") + ("condition " + codec::echo(problem.condition));
    return fmt::format("{}{}: {}: {} ({})", codec::echo(problem.participant), labels.empty() ? "" : " (" + labels + ")",
                       stateName(problem.state), problem.why, codec::echo(problem.folder.string()));
}

}  // namespace analysis

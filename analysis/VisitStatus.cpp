/*
 * Classifies a visit's folder by checks from the outside in: whether it holds results, whether
 * visit.json exists and can be read, then its end, its errors and its warnings. The first check
 * that settles the state also gives the reason, so a killed visit is reported as killed even when
 * it logged errors as well.
 */
#include "analysis/VisitStatus.h"

#include <system_error>

#include <fmt/format.h>

#include "codec/AtomicFile.h"
#include "records/VisitJson.h"
#include "session/run/ResultsFolder.h"

namespace analysis {

namespace {

// Whether the folder holds anything a visit wrote.
bool holdsResults(const std::filesystem::path& folder) {
    std::error_code error;
    // A folder that cannot be listed sets the error, which stops the loop, and so counts as
    // holding nothing.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name != session::ResultsFolder::kLockFile && !codec::AtomicFile::isTemporaryName(name)) return true;
    }
    return false;
}

}  // namespace

VisitStatus visitStatus(const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error) || !holdsResults(folder))
        return {VisitState::Missing, "no results", {}, {}, {}};
    if (!std::filesystem::exists(folder / records::VisitJson::kFile, error))
        return {VisitState::Failed, "no visit.json: its process died before the visit began", {}, {}, {}};
    const codec::Result<records::VisitJson> read = records::readVisitJson(folder);
    if (!read) return {VisitState::Failed, read.error().message(), {}, {}, {}};
    const records::VisitJson& visit = read.value();
    // Starts as complete with no reason given; the labels are kept whichever state the checks
    // below choose.
    VisitStatus status{VisitState::Complete, {}, visit.participant, visit.condition, visit.study};
    if (visit.end == "killed" || visit.end == "running") {
        status.state = VisitState::Killed;
        status.why = fmt::format("end \"{}\"", visit.end);
    } else if (visit.end != "finished" && visit.end != "quit" && visit.end != "back key") {
        status.state = VisitState::Failed;
        status.why = fmt::format("end \"{}\"", visit.end);
    } else if (visit.errors > 0) {
        // Tested before the warnings: 1 error and 3 warnings make a failed visit with "1 error on
        // its log", and the warnings go unmentioned.
        status.state = VisitState::Failed;
        status.why = fmt::format("{} {} on its log", visit.errors, visit.errors == 1 ? "error" : "errors");
    } else if (visit.warnings > 0) {
        status.state = VisitState::Warnings;
        status.why = fmt::format("{} {} on its log", visit.warnings, visit.warnings == 1 ? "warning" : "warnings");
    }
    return status;
}

const char* stateName(VisitState state) {
    switch (state) {
        case VisitState::Complete: return "complete";
        case VisitState::Warnings: return "warnings";
        case VisitState::Killed: return "killed";
        case VisitState::Failed: return "failed";
        case VisitState::Missing: return "missing";
    }
    // Reached only by a value outside the enumeration, since the switch names every state.
    return "missing";
}

bool played(VisitState state) { return state == VisitState::Complete || state == VisitState::Warnings; }

}  // namespace analysis

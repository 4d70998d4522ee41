/*
 * Joins the participants' own trials and responses tables into one pair of texts. The visits lead
 * to the participants' folders, whose rows are read, put together, sorted into groups and turned
 * back into text. One unreadable table ends the whole with its error, so a partial pair is not
 * returned.
 */
#include "analysis/ProtocolTables.h"

#include <algorithm>
#include <set>
#include <system_error>
#include <tuple>

#include "analysis/ProtocolRecords.h"

namespace analysis {

namespace {

// The folders holding a participant's tables: those of the visits played into sessions of their own.
std::set<std::filesystem::path> participantFolders(const std::vector<Participant>& visits) {
    // A set, since a participant's sessions share a parent: P01/ses-A and P01/ses-B give P01 once,
    // and its rows are read once.
    std::set<std::filesystem::path> folders;
    std::error_code error;
    for (const Participant& visit : visits) {
        if (visit.session.empty()) continue;
        const std::filesystem::path folder = visit.folder.parent_path();
        if (std::filesystem::is_regular_file(folder / records::kTrials.file, error)) folders.insert(folder);
    }
    return folders;
}

// The sort must be stable: rows equal in all three keys, such as one participant's responses to
// one trial, keep the order they were read in.
template <class Row>
void grouped(std::vector<Row>& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return std::tie(a.trial, a.condition, a.participant) < std::tie(b.trial, b.condition, b.participant);
    });
}

}  // namespace

codec::Result<ProtocolTables> protocolTables(const std::vector<Participant>& visits) {
    const std::set<std::filesystem::path> folders = participantFolders(visits);
    // Two empty texts, which aggregateStudy() takes as no tables to write.
    if (folders.empty()) return ProtocolTables{};
    std::vector<records::TrialRow> trials;
    std::vector<records::ResponseRow> responses;
    for (const std::filesystem::path& folder : folders) {
        codec::Result<std::vector<records::TrialRow>> own = records::readRecord(folder, records::kTrials);
        if (!own) return own.error();
        codec::Result<std::vector<records::ResponseRow>> answered = records::readRecord(folder, records::kResponses);
        if (!answered) return answered.error();
        trials.insert(trials.end(), own.value().begin(), own.value().end());
        responses.insert(responses.end(), answered.value().begin(), answered.value().end());
    }
    grouped(trials);
    grouped(responses);
    return ProtocolTables{recordText(records::kTrials, trials), recordText(records::kResponses, responses)};
}

}  // namespace analysis

#pragma once
// A protocol participant's trials.csv and responses.csv (records/TrialsCsv.h, records/ResponsesCsv.h), made
// from what the visit folders of their trials hold: visit.json (how the visit ended, its length, the cart's
// total) and products.csv (what the cart held at the end, against the trial's shopping list). A trial whose
// visit has not played (VisitStatus.h) has no row, so the tables can be made again at any time and say
// what is there; the scripted answers of a headless run are its responses.

#include <filesystem>
#include <string>
#include <vector>

#include "codec/Result.h"
#include "protocol/StudyProtocol.h"
#include "records/CsvFields.h"
#include "records/CsvRecord.h"
#include "records/ResponsesCsv.h"
#include "records/TrialsCsv.h"

namespace analysis {

struct ParticipantRecords {
    std::vector<records::TrialRow> trials;  // in the participant's order
    std::vector<records::ResponseRow> responses;
    std::vector<std::string> errors;  // a played visit whose records cannot be read, each once
};

// The rows of the trials, each played into `study`/PARTICIPANT/ses-SESSION.
ParticipantRecords participantRecords(const std::vector<protocol::ParticipantTrial>& trials,
                                      const std::filesystem::path& study);
// PARTICIPANT/trials.csv and responses.csv written whole, each by an atomic rename.
codec::Status writeParticipantRecords(const ParticipantRecords& made, const std::filesystem::path& folder);

// A record's file text: its header and the rows.
template <class Row, size_t N>
std::string recordText(const records::CsvRecord<Row, N>& record, const std::vector<Row>& rows) {
    std::string text;
    auto line = [&](const std::vector<std::string>& fields) {
        for (size_t i = 0; i < fields.size(); ++i) text += (i > 0 ? "," : "") + records::csvField(fields[i]);
        text += '\n';
    };
    line(records::header(record));
    for (const Row& row : rows) line(records::fields(record, row));
    return text;
}

}  // namespace analysis

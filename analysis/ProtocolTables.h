#pragma once
// The aggregate's trials.csv and responses.csv: the rows of every protocol participant's own tables
// (ProtocolRecords.h) among the visits aggregated, put together, grouped by trial and condition and, within
// a group, in participant order (a participant's responses to one trial in the order asked).

#include <string>
#include <vector>

#include "analysis/Participant.h"
#include "codec/Result.h"

namespace analysis {

struct ProtocolTables {
    std::string trials;  // the files' texts; empty when no participant folder holds a trials.csv
    std::string responses;
};

// A FileError naming a participant's table that cannot be read.
codec::Result<ProtocolTables> protocolTables(const std::vector<Participant>& visits);

}  // namespace analysis

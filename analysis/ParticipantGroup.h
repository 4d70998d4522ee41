#pragma once
// The participants an aggregate picture or row is made of: everyone, or those of one condition.

#include <string>
#include <vector>

#include "analysis/Participant.h"

namespace analysis {

struct ParticipantGroup {
    bool everyone = true;
    std::string condition;  // when not everyone: the condition's label ("" for visits without one)
    std::vector<const Participant*> members;
};

// Everyone as one group, or one group per condition in the order of the condition labels' bytes.
std::vector<ParticipantGroup> groupsOf(const std::vector<Participant>& participants, bool byCondition);
std::string groupTitle(const ParticipantGroup& group);  // "all participants" or "condition X"

}  // namespace analysis

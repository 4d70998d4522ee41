/*
 * Sorts participants into groups that hold pointers into the caller's vector, which must stay
 * alive and unchanged as long as the groups are used. Within a group the members keep the vector's
 * order.
 */
#include "analysis/ParticipantGroup.h"

#include <map>

namespace analysis {

std::vector<ParticipantGroup> groupsOf(const std::vector<Participant>& participants, bool byCondition) {
    if (!byCondition) {
        ParticipantGroup all;
        for (const Participant& p : participants) all.members.push_back(&p);
        return {all};
    }
    // The map's key order gives the groups their order, with "" first.
    std::map<std::string, ParticipantGroup> byLabel;
    for (const Participant& p : participants) {
        ParticipantGroup& group = byLabel[p.condition];
        // A new group starts as everyone, so this must be cleared.
        group.everyone = false;
        group.condition = p.condition;
        group.members.push_back(&p);
    }
    std::vector<ParticipantGroup> groups;
    for (auto& [label, group] : byLabel) groups.push_back(std::move(group));
    return groups;
}

std::string groupTitle(const ParticipantGroup& group) {
    if (group.everyone) return "all participants";
    return group.condition.empty() ? "no condition" : "condition " + group.condition;
}

}  // namespace analysis

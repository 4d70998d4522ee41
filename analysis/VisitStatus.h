#pragma once
// What became of a visit, from what its results folder holds: the one rule by which `study run` decides
// which visits a re-run plays and `study aggregate` decides which visits make a study complete.
//
//   complete   visit.json says the visit ended ("finished", "quit" or "back key") with no error and no warning
//   warnings   it ended with no error, but with warnings on its log
//   killed     it was stopped short of its script ("killed"), or its process died mid-visit ("running")
//   failed     it ended with errors or "failed", or the folder holds no readable visit.json
//   missing    there is no folder, or nothing in it but a run's lock and temporary files

#include <filesystem>
#include <string>

namespace analysis {

enum class VisitState { Complete, Warnings, Killed, Failed, Missing };

struct VisitStatus {
    VisitState state = VisitState::Missing;
    std::string why;          // for any but complete: what visit.json (or the folder) says
    std::string participant;  // visit.json's labels, when it could be read
    std::string condition;
    std::string study;
};

VisitStatus visitStatus(const std::filesystem::path& folder);
const char* stateName(VisitState state);  // as above, the word visits.csv's status column holds
bool played(VisitState state);            // complete or with warnings: a visit a re-run leaves as it is

}  // namespace analysis

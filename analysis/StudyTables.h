#pragma once
// The aggregate tables as CSV text, written by the study writer's field rules (records/CsvFields.h):
//
//   products.csv  one row per product (and per condition with byCondition): the product's columns of a
//                 visit's products.csv, as records/ProductsCsv.h declares them, as the group's own visits
//                 give them (empty where they differ), the lowest and highest price, the columns that
//                 differ; then, of the group's participants whose scene had the product, their number, the
//                 share who looked, the mean and median dwell, the mean and median time to the first look
//                 of those who looked, and the share who bought
//   aois.csv      one row per area of interest (and per condition with byCondition), over the group's
//                 participants whose aois.csv has it: their number, the shares who entered it and who
//                 fixated it, and the mean and median entries, dwell, fixations and revisits over all of
//                 them, and of the first entry's and the first fixation's times over those who had one
//   visits.csv    one row per visit: labels, status (VisitStatus.h), length, items, total, metres walked
//                 and carried, the time at the till and in each section; a visit of the study that is not
//                 aggregated has its labels and status only
//
// Products come in the order of the first participant's products.csv, then any others in the order they
// are met; areas of interest and sections likewise.

#include <string>
#include <vector>

#include "analysis/ParticipantGroup.h"
#include "analysis/StudyCompleteness.h"

namespace analysis {

std::string productsCsv(const std::vector<ParticipantGroup>& groups, bool byCondition);
std::string aoisCsv(const std::vector<ParticipantGroup>& groups, bool byCondition);
// `problems` in the participants' order; those with warnings are among the participants.
std::string visitsCsv(const std::vector<Participant>& participants, const std::vector<StudyVisitProblem>& problems);

}  // namespace analysis

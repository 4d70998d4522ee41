#pragma once
// `aisle study aggregate`: the participant folders of one or many study runs (or shards of one) put
// together into tables and pictures in a folder of their own:
//
//   products.csv, aois.csv, visits.csv  see StudyTables.h
//   heatmap-floor.png, heatmap-shelf.png   the dwell of everyone over the floor plan or the shelf picture
//                                     (store-mode and shelf-mode visits), see StudyPictures.h
//   routes-floor.png, routes-shelf.png     everyone's routes overlaid
//   ...-CONDITION.png                 the same per condition with byCondition, on the same scale
//                                     (...-no-condition.png for the visits without a condition label)
//   paths/PARTICIPANT[-ses-SESSION][-CONDITION].png  one route plot per visit
//   trials.csv, responses.csv         a study file's participants' trials and answers (ProtocolTables.h)
//   report.html                       with `report`, the page that shows it all in a browser (StudyReport.h)
//
// A folder given is a participant folder (it holds visit.json) or holds participant folders, a study's
// folder with its manifest among them (StudyCompleteness.h). Visits are taken in the order of their
// participant, session and condition labels, never in the order the folders are found, so any split of
// the same visits over folders gives the same bytes. A study with a visit missing, killed, failed or with
// warnings is refused with each of them listed (RunErrors), unless allowIncomplete: then the visits that
// can be read are aggregated, visits.csv has a row for each absent one, and the pictures' captions name them.

#include <filesystem>
#include <iosfwd>
#include <vector>

#include "analysis/ColorMap.h"
#include "session/run/ExitCode.h"
#include "session/run/ProgressReporter.h"

namespace analysis {

struct AggregateOptions {
    std::vector<std::filesystem::path> inputs;
    std::filesystem::path out;  // absent or empty
    bool byCondition = false;
    bool allowIncomplete = false;  // aggregate an incomplete study (StudyCompleteness.h) rather than refuse it
    bool report = false;           // also write report.html
    ColorMap colors = ColorMap::Viridis;
    std::filesystem::path font;  // the legends' TrueType file
    unsigned threads = 1;        // for reading folders and drawing per-visit pictures
    session::ProgressMode progress = session::ProgressMode::Silent;  // folders read and route plots drawn, on `err`
};

session::ExitCode aggregateStudy(const AggregateOptions& options, std::ostream& out, std::ostream& err);

}  // namespace analysis

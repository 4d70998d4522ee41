#pragma once
// `aisle study aggregate`: the participant folders of one or many study runs (or shards of one) put
// together into tables and pictures in a folder of their own:
//
//   products.csv, visits.csv          see StudyTables.h
//   heatmap-floor.png, heatmap-shelf.png   the dwell of everyone over the floor plan or the shelf picture
//                                     (store-mode and shelf-mode visits), see StudyPictures.h
//   routes-floor.png, routes-shelf.png     everyone's routes overlaid
//   ...-CONDITION.png                 the same per condition with byCondition, on the same scale
//                                     (...-no-condition.png for the visits without a condition label)
//   paths/PARTICIPANT[-CONDITION].png  one route plot per visit
//
// A folder given is a participant folder (it holds visit.json) or holds participant folders. Visits are
// taken in the order of their participant and condition labels, never in the order the folders are found,
// so any split of the same visits over folders gives the same bytes. A visit that did not end or whose
// records cannot be read is left out with a warning naming its folder.

#include <filesystem>
#include <iosfwd>
#include <vector>

#include "analysis/ColorMap.h"
#include "session/run/ExitCode.h"

namespace analysis {

struct AggregateOptions {
    std::vector<std::filesystem::path> inputs;
    std::filesystem::path out;  // absent or empty
    bool byCondition = false;
    ColorMap colors = ColorMap::Viridis;
    std::filesystem::path font;  // the legends' TrueType file
    unsigned threads = 1;        // for reading folders and drawing per-visit pictures
};

session::ExitCode aggregateStudy(const AggregateOptions& options, std::ostream& out, std::ostream& err);

}  // namespace analysis

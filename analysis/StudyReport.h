#pragma once
// report.html, the aggregate's overview for a browser: one page beside the tables, that reads its figures
// from the tables' own text (StudyTables.h) and shows, in this order:
//
//   the study     its visits, participants, conditions and sessions; per condition the scene, planogram and
//                 program version the manifests (records/StudyManifest.h) planned, with their SHA-256, or the
//                 versions the visits recorded where there is no manifest; the study file played, if any
//   data quality  every visit missing, killed, failed or with warnings (StudyCompleteness.h), with why
//   the groups    side by side, everyone or each condition: the mean and median spend, items, seconds,
//                 metres walked and seconds at the till and in each section over visits.csv's rows of the
//                 visits aggregated; the products most looked at and most bought, as products.csv gives
//                 them; the floor and shelf heatmaps, which share one scale and carry their legends
//   the visits    visits.csv's rows, each with links to its route plot and its folder
//
// Every table sorts by a column clicked (a small inline script; the page reads nothing from the network and
// works without it). Pictures are referenced, never embedded, at their own proportions; links are relative.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "analysis/StudyCompleteness.h"
#include "codec/Result.h"
#include "records/StudyManifest.h"

namespace analysis {

inline constexpr const char* kStudyReportFile = "report.html";

struct ReportPicture {
    std::filesystem::path file;  // in the aggregate's folder
    int width = 0;
    int height = 0;
};

// A column of the page: everyone, or one condition with --by condition.
struct ReportGroup {
    bool everyone = true;
    std::string condition;
    std::string title;
    std::vector<ReportPicture> heatmaps;  // floor, then shelf, those written
};

struct ReportVisit {  // a visit of visits.csv, found by its labels
    std::string participant;
    std::string session;
    std::string condition;
    std::filesystem::path routePlot;  // in the aggregate's folder; empty without one
    std::filesystem::path folder;     // where the visit is or was planned to be
};

struct StudyReport {
    std::filesystem::path out;  // the aggregate's folder: links to visit folders are relative to it
    std::string products;       // products.csv's text
    std::string visits;         // visits.csv's text
    bool byCondition = false;
    std::vector<ReportGroup> groups;
    std::vector<ReportVisit> visitLinks;
    std::vector<StudyVisitProblem> problems;
    bool manifested = false;
    std::vector<records::StudyManifest> manifests;
    std::vector<std::pair<std::string, std::string>> versions;  // condition and version of each visit read
};

// The page; a FileError when a table's text cannot be read back.
codec::Result<std::string> studyReportHtml(const StudyReport& report);

}  // namespace analysis

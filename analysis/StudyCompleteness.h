#pragma once
// The visits an aggregate is made of, and those of the study it must say are not among them.
//
// The folders given are searched for visits: a folder holding visit.json is one, and so is each session
// folder (SessionFolder.h) of a participant folder. A folder given that holds a manifest (study.json,
// records/StudyManifest.h) adds the visits it plans to those the study must have; the study's visits are
// then the manifests' and the folders', one per participant, session and condition, wherever among the
// folders given it lies (so a study run into shard folders of its own is checked as a whole). Without any
// manifest the visits found are taken as the whole study: a visit missing altogether cannot be seen.
//
// Each visit's state follows VisitStatus.h. Visits complete or with warnings are read (Participant.h); a
// visit that cannot be read is failed (a visit.json that is a folder, a record cut short, a head or gaze
// point too far out to place). A visit read that another version of the program recorded than most of the study's is
// listed with warnings, so that versions are never mixed unseen. The visits read come sorted by participant, session
// and condition.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "analysis/Participant.h"
#include "analysis/VisitStatus.h"
#include "records/StudyManifest.h"

namespace analysis {

struct StudyVisitProblem {
    std::string participant;
    std::string session;
    std::string condition;
    std::string study;
    std::filesystem::path folder;  // where the visit is or was planned to be
    VisitState state = VisitState::Missing;
    std::string why;
};

using FoldersRead = std::function<void(size_t done, size_t folders)>;

struct StudyContents {
    std::vector<Participant> visits;                // read
    std::vector<StudyVisitProblem> problems;        // every visit not complete, in the visits' order
    bool manifested = false;                        // a manifest was among the folders
    std::vector<records::StudyManifest> manifests;  // each read, in the order of the folders given
};

// None after an error on `err`: a folder given is no folder or cannot be listed, or a manifest cannot be read.
// `read(done, folders)`, when given, is told from the reading threads as each visit folder found is read.
std::optional<StudyContents> studyContents(const std::vector<std::filesystem::path>& inputs, unsigned threads,
                                           std::ostream& err, const FoldersRead& read = {});
// "P01 (session A, condition B): killed: end \"killed\" (DIR/P01/ses-A)"
std::string problemText(const StudyVisitProblem& problem);

}  // namespace analysis

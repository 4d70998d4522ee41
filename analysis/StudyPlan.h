#pragma once
// The visits a `study run` command line plans, before any is played: one per script, named after it,
// in the byte order of their folders (never the order a shell's glob gave, which follows its locale), so
// every shard of the same command line sees the same order. Shard I of N takes the positions I, I + N, ...
//
// A visit's folder under the study's folder is NAME, or NAME/ses-SESSION when the run gives a session.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "analysis/StudyBatch.h"
#include "records/StudyManifest.h"

namespace analysis {

struct PlannedVisit {
    std::filesystem::path script;
    std::string name;                      // the participant's label
    std::string folder;                    // under the study's folder
    int shard = 0;                         // the shard that plays it
    std::vector<std::string> arguments{};  // its own `aisle run` arguments; empty: made from the run's options
};

// The file's SHA-256 as the manifest holds it; none when it cannot be read.
std::optional<std::string> digestOf(const std::filesystem::path& file);
// Every script's visit in folder order; none after an error on `err`: a script's name gives no participant
// name, or two give the same folder.
std::optional<std::vector<PlannedVisit>> planStudy(const StudyRunOptions& options, std::ostream& err);
// The planned visits as the manifest lists them, with their files' digests; none after an error on `err`
// when a script cannot be read.
std::optional<std::vector<records::StudyManifest::Visit>> manifestVisits(const StudyRunOptions& options,
                                                                         const std::vector<PlannedVisit>& plan,
                                                                         std::ostream& err);
}  // namespace analysis

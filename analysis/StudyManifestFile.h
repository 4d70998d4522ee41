#pragma once
// A study folder's study.json (records/StudyManifest.h) extended by the runs that play into the folder.
//
// Runs of several shards may add to one folder at once: each holds an exclusive lock (flock) on the hidden
// file .study.lock in the folder while it reads the manifest, merges its visits in and writes it back by
// an atomic rename, so no run's visits are lost and a reader never sees a half-written file. The lock is
// released when its process dies, however it dies.
//
// A visit already in the manifest (the same folder) stays when it is planned alike: the same participant,
// session, condition and study labels, script digest, scene digest and planogram digest; its script path,
// shard layout and program version become the newer run's. A visit planned otherwise is a conflict: the
// manifest is left as it was. So is a manifest of a study played from another study file than `protocol`
// (another SHA-256); an empty `protocol` leaves the manifest's as it is.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "records/StudyManifest.h"
#include "session/run/ResultsFolder.h"

namespace analysis {

inline constexpr const char* kStudyLockFile = ".study.lock";

// None when the visits were added; else why not: BadCommandLine for a conflict, OutputFailed when the
// manifest cannot be read or written.
std::optional<session::FolderProblem> addToStudyManifest(const std::filesystem::path& folder,
                                                         const std::vector<records::StudyManifest::Visit>& visits,
                                                         const records::StudyManifest::Protocol& protocol = {});

}  // namespace analysis

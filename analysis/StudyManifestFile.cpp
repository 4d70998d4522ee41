/*
 * Merges one run's planned visits into the study.json of a folder that other runs may be writing
 * at the same moment. addToStudyManifest takes the lock, reads the manifest or starts an empty
 * one, and lets mergeProtocol and merge change that copy in memory. The file is written only when
 * both report no conflict, so a merge that stops halfway leaves no trace on disk.
 */
#include "analysis/StudyManifestFile.h"

#include <fcntl.h>
#include <sys/file.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <tuple>

#include <fmt/format.h>

#include "codec/AtomicFile.h"
#include "codec/FileDescriptor.h"

namespace analysis {

namespace {

using Visit = records::StudyManifest::Visit;

// Paths, shard numbers and the program version are left out of the comparison, so the same script
// content played from another place still counts as the same plan.
bool plannedAlike(const Visit& a, const Visit& b) {
    return std::tie(a.participant, a.session, a.condition, a.study, a.scriptSha256, a.sceneSha256, a.planogramSha256) ==
           std::tie(b.participant, b.session, b.condition, b.study, b.scriptSha256, b.sceneSha256, b.planogramSha256);
}

std::optional<session::FolderProblem> merge(records::StudyManifest& manifest, const std::vector<Visit>& visits,
                                            const std::filesystem::path& file) {
    for (const Visit& visit : visits) {
        // The folder identifies a visit. Entries pushed earlier in this loop are searched as well,
        // so two visits with one folder in the same call are compared too.
        const auto same = std::find_if(manifest.visits.begin(), manifest.visits.end(),
                                       [&](const Visit& v) { return v.folder == visit.folder; });
        if (same == manifest.visits.end()) {
            manifest.visits.push_back(visit);
            continue;
        }
        if (!plannedAlike(*same, visit))
            return session::FolderProblem{
                session::ExitCode::BadCommandLine,
                fmt::format("{}: the study has visit {} played from {} (SHA-256 {}, condition \"{}\") already, "
                            "not from {} (SHA-256 {}, condition \"{}\"); use another study folder",
                            file.string(), visit.folder, same->script, same->scriptSha256, same->condition,
                            visit.script, visit.scriptSha256, visit.condition)};
        *same = visit;
    }
    // Sorting by folder makes the list's order independent of which shard added its visits first.
    std::sort(manifest.visits.begin(), manifest.visits.end(),
              [](const Visit& a, const Visit& b) { return a.folder < b.folder; });
    return std::nullopt;
}

session::FolderProblem cannot(const std::string& message) { return {session::ExitCode::OutputFailed, message}; }

std::optional<session::FolderProblem> mergeProtocol(records::StudyManifest& manifest,
                                                    const records::StudyManifest::Protocol& protocol,
                                                    const std::filesystem::path& file) {
    if (protocol.sha256.empty()) return std::nullopt;
    // A manifest without a digest accepts any protocol, and an equal digest passes even under
    // another file name, which then replaces the stored one.
    if (!manifest.protocol.sha256.empty() && manifest.protocol.sha256 != protocol.sha256)
        return session::FolderProblem{
            session::ExitCode::BadCommandLine,
            fmt::format("{}: the study was played from the study file {} (SHA-256 {}) already, not from {} (SHA-256 "
                        "{}); use another study folder",
                        file.string(), manifest.protocol.file, manifest.protocol.sha256, protocol.file,
                        protocol.sha256)};
    manifest.protocol = protocol;
    return std::nullopt;
}

}  // namespace

std::optional<session::FolderProblem> addToStudyManifest(const std::filesystem::path& folder,
                                                         const std::vector<Visit>& visits,
                                                         const records::StudyManifest::Protocol& protocol) {
    const std::filesystem::path file = folder / records::StudyManifest::kFile;
    const std::filesystem::path lockFile = folder / kStudyLockFile;
    // The lock sits on a file of its own because the rename replaces study.json, and a lock on the
    // replaced file would not hold back a run that opens the new one. O_NOFOLLOW refuses a
    // symbolic link in its place, and O_CLOEXEC keeps the descriptor out of programs started
    // meanwhile.
    const codec::FileDescriptor lock(::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!lock)
        return cannot(
            fmt::format("{}: cannot be opened: {}", lockFile.string(), std::generic_category().message(errno)));
    // A signal can interrupt the wait for another run's lock; only then is it tried again.
    while (::flock(lock.get(), LOCK_EX) != 0)
        if (errno != EINTR)
            return cannot(
                fmt::format("{}: cannot be locked: {}", lockFile.string(), std::generic_category().message(errno)));
    records::StudyManifest manifest;
    std::error_code error;
    if (std::filesystem::exists(file, error)) {
        codec::Result<records::StudyManifest> read = records::readStudyManifest(folder);
        if (!read) return cannot(read.error().message());
        manifest = std::move(read).value();
    }
    if (std::optional<session::FolderProblem> conflict = mergeProtocol(manifest, protocol, file)) return conflict;
    if (std::optional<session::FolderProblem> conflict = merge(manifest, visits, file)) return conflict;
    const codec::Status written = codec::AtomicFile::writeText(file, records::studyManifestText(manifest));
    if (!written) return cannot(written.error().message());
    return std::nullopt;
}

}  // namespace analysis

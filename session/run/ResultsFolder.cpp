#include "session/run/ResultsFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <optional>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "codec/AtomicFile.h"

namespace session {

namespace {

namespace fs = std::filesystem;

FolderProblem systemRefused(const fs::path& folder, const char* doing, int error) {
    return {ExitCode::BadCommandLine, fmt::format("{}: the folder cannot be {}: {}", folder.string(), doing,
                                                  std::generic_category().message(error))};
}

// Makes the folder and its missing parents, outermost first; the ones made here are added to `made`.
std::optional<FolderProblem> makeFolders(const fs::path& folder, std::vector<fs::path>& made) {
    std::vector<fs::path> missing;
    for (fs::path at = folder; !at.empty();) {
        std::error_code error;
        if (fs::exists(fs::status(at, error))) break;
        missing.push_back(at);
        fs::path up = at.parent_path();
        if (up == at) break;
        at = std::move(up);
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        // mkdir itself is the test: of two runs making the same folder, one makes it.
        if (::mkdir(it->c_str(), 0777) == 0)
            made.push_back(*it);
        else if (errno != EEXIST)
            return systemRefused(folder, "made", errno);
    }
    return std::nullopt;
}

bool sameFile(int fd, const fs::path& path) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

// The folder's lock, or why there is none. A lock file that its run removed while this one locked it is
// locked afresh, so that two runs never hold locks on different files of the same name.
std::variant<codec::FileDescriptor, FolderProblem> lockFolder(const fs::path& folder) {
    const fs::path lockFile = folder / ResultsFolder::kLockFile;
    for (int attempt = 0; attempt < 100; ++attempt) {
        codec::FileDescriptor fd(::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (!fd) return systemRefused(folder, "written", errno);
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK) return systemRefused(folder, "locked", errno);
            return FolderProblem{ExitCode::BadCommandLine,
                                 fmt::format("{}: another run is writing its results into this folder now",
                                             folder.string())};
        }
        if (sameFile(fd.get(), lockFile)) return fd;
    }
    return systemRefused(folder, "locked", EAGAIN);
}

// With the folder locked: none when it holds nothing but the lock and a dead run's temporary files,
// which are removed then.
std::optional<FolderProblem> takeEmpty(const fs::path& folder) {
    std::vector<fs::path> leftovers;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name == ResultsFolder::kLockFile) continue;
        if (!codec::AtomicFile::isTemporaryName(name))
            return FolderProblem{ExitCode::BadCommandLine,
                                 fmt::format("{}: the folder holds files already; results are never written over",
                                             folder.string())};
        leftovers.push_back(it->path());
    }
    if (error) return systemRefused(folder, "read", error.value());
    // One that cannot be removed does no harm: it is never taken for a result.
    for (const fs::path& leftover : leftovers) fs::remove(leftover, error);
    return std::nullopt;
}

// With the folder locked since it was taken empty: the files in it but the lock, which this claim wrote.
// The folder's own entries only, and never a folder: nothing a run writes is further down.
void removeWritten(const fs::path& folder) {
    std::error_code error;
    std::vector<fs::path> written;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->path().filename() != ResultsFolder::kLockFile && !it->is_directory(error))
            written.push_back(it->path());
    for (const fs::path& file : written) fs::remove(file, error);
}

}  // namespace

std::variant<ResultsFolder, FolderProblem> ResultsFolder::claim(const fs::path& folder) {
    std::error_code error;
    const fs::file_status status = fs::status(folder, error);
    if (fs::exists(status) && !fs::is_directory(status))
        return FolderProblem{ExitCode::BadCommandLine, fmt::format("{}: not a folder", folder.string())};
    std::vector<fs::path> made;
    if (auto problem = makeFolders(folder, made)) return *problem;
    ResultsFolder claimed(folder, std::move(made), codec::FileDescriptor());
    // Checked before the visit rather than found at its end, when every result fails to be written.
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return systemRefused(folder, "written", errno);
    std::variant<codec::FileDescriptor, FolderProblem> lock = lockFolder(folder);
    if (auto* problem = std::get_if<FolderProblem>(&lock)) return std::move(*problem);
    claimed.lock_ = std::move(std::get<codec::FileDescriptor>(lock));
    if (auto problem = takeEmpty(folder)) return *problem;
    claimed.taken_ = true;
    return claimed;
}

std::variant<ResultsFolder, FolderProblem> ResultsFolder::claimToResume(const fs::path& folder) {
    std::error_code error;
    if (!fs::is_directory(fs::status(folder, error)))
        return FolderProblem{ExitCode::BadCommandLine, fmt::format("{}: not a folder", folder.string())};
    std::variant<codec::FileDescriptor, FolderProblem> lock = lockFolder(folder);
    if (auto* problem = std::get_if<FolderProblem>(&lock)) return std::move(*problem);
    return ResultsFolder(folder, {}, std::move(std::get<codec::FileDescriptor>(lock)));
}

ResultsFolder::ResultsFolder(fs::path folder, std::vector<fs::path> made, codec::FileDescriptor lock)
    : folder_(std::move(folder)), made_(std::move(made)), lock_(std::move(lock)) {}

ResultsFolder::ResultsFolder(ResultsFolder&& other) noexcept
    : folder_(std::move(other.folder_)),
      made_(std::exchange(other.made_, {})),
      lock_(std::move(other.lock_)),
      taken_(std::exchange(other.taken_, false)),
      tentative_(std::exchange(other.tentative_, false)),
      kept_(other.kept_) {}

void ResultsFolder::tentative() {
    assert(taken_ && "session::ResultsFolder::tentative(): the folder was not taken empty");
    tentative_ = true;
}

ResultsFolder::~ResultsFolder() {
    if (lock_ && tentative_ && !kept_) removeWritten(folder_);
    // Removed before it is unlocked: a run that opened it meanwhile sees it gone and locks a new one.
    if (lock_) ::unlink((folder_ / kLockFile).c_str());
    lock_ = codec::FileDescriptor();
    for (auto it = made_.rbegin(); it != made_.rend(); ++it)
        if (::rmdir(it->c_str()) != 0) break;
}

}  // namespace session

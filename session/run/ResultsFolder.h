#pragma once
// The folder a visit's results go to, claimed for one run. An absent folder is made; an empty one is taken;
// anything else is refused, so what an earlier visit recorded is never written over.
//
// The claim is a lock (flock) on the hidden file .aisle-run.lock in the folder, held while the claim lives,
// so a second run into the same folder is refused at once, however early the first one is. The lock is
// released when its process dies, however it dies. Hidden temporary files a killed run left behind
// (".NAME.PID-N.tmp", see codec/AtomicFile.h) are not results: an otherwise empty folder is taken and they
// are removed. The folder must be writable before the visit starts. When the claim ends it removes its
// lock file, and the folders it made if nothing was written into them (a run that failed before its visit).
// A tentative claim (a new visit's, until its visit begins) that ends before it was kept also removes the
// files written into the folder since it was taken empty, so that a start that failed, however it failed (a
// bad script, a full disk, too few file descriptors), leaves nothing that refuses the next run.

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "codec/FileDescriptor.h"
#include "session/run/RunFailure.h"

namespace session {

// BadCommandLine, for a folder that is taken and one the system refuses alike; "<folder>: <why>".
using FolderProblem = RunFailure;

class ResultsFolder {
public:
    static constexpr const char* kLockFile = ".aisle-run.lock";

    static std::variant<ResultsFolder, FolderProblem> claim(const std::filesystem::path& folder);
    // The folder of a visit to resume, locked whatever it holds; it is neither made nor emptied.
    static std::variant<ResultsFolder, FolderProblem> claimToResume(const std::filesystem::path& folder);
    ResultsFolder(ResultsFolder&& other) noexcept;
    ResultsFolder& operator=(ResultsFolder&&) = delete;
    ResultsFolder(const ResultsFolder&) = delete;
    ResultsFolder& operator=(const ResultsFolder&) = delete;
    ~ResultsFolder();  // releases the claim: the lock file goes, and an unkept claim's files and folders

    const std::filesystem::path& path() const { return folder_; }
    void tentative();              // until keep(), what is written into the folder goes when the claim ends
    void keep() { kept_ = true; }  // what the folder holds from now on are results, left when the claim ends
    bool kept() const { return kept_; }

private:
    ResultsFolder(std::filesystem::path folder, std::vector<std::filesystem::path> made, codec::FileDescriptor lock);

    std::filesystem::path folder_;
    std::vector<std::filesystem::path> made_;  // folders this claim made, outermost first
    codec::FileDescriptor lock_;
    bool taken_ = false;  // the folder was empty when claimed: every file in it is this claim's
    bool tentative_ = false;
    bool kept_ = false;
};

}  // namespace session

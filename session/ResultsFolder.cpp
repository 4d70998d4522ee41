/*
 * Decides whether a folder can take a run's results, making it if it is absent, and gives back the
 * reason when it cannot.
 */
#include "session/ResultsFolder.h"

#include <system_error>

#include <fmt/format.h>

namespace session {

std::optional<FolderProblem> prepareResultsFolder(const std::filesystem::path& folder) {
    std::error_code error;
    const auto status = std::filesystem::status(folder, error);
    if (std::filesystem::exists(status)) {
        if (!std::filesystem::is_directory(status))
            return FolderProblem{ExitCode::BadCommandLine, fmt::format("{}: not a folder", folder.string())};
        // The error is tested before the answer: a failed is_empty() returns false, which would
        // otherwise be reported as a folder that holds files.
        const bool empty = std::filesystem::is_empty(folder, error);
        if (error)
            return FolderProblem{ExitCode::BadCommandLine,
                                 fmt::format("{}: the folder cannot be read: {}", folder.string(), error.message())};
        if (!empty)
            return FolderProblem{ExitCode::BadCommandLine,
                                 fmt::format("{}: the folder holds files already; results are never written over",
                                             folder.string())};
        return std::nullopt;
    }
    // False alone is no failure: create_directories() also returns it, with no error, when the
    // folder exists by then.
    if (!std::filesystem::create_directories(folder, error) && error)
        return FolderProblem{ExitCode::BadCommandLine,
                             fmt::format("{}: the folder cannot be made: {}", folder.string(), error.message())};
    return std::nullopt;
}

}  // namespace session

#include "session/ResultsFolder.h"

#include <chrono>
#include <ctime>
#include <system_error>

#include <fmt/format.h>

namespace session {

std::optional<FolderProblem> prepareResultsFolder(const std::filesystem::path& folder) {
    std::error_code error;
    const auto status = std::filesystem::status(folder, error);
    if (std::filesystem::exists(status)) {
        if (!std::filesystem::is_directory(status))
            return FolderProblem{ExitCode::BadCommandLine, fmt::format("{}: not a folder", folder.string())};
        const bool empty = std::filesystem::is_empty(folder, error);
        if (error)
            return FolderProblem{ExitCode::OutputFailed,
                                 fmt::format("{}: the folder cannot be read: {}", folder.string(), error.message())};
        if (!empty)
            return FolderProblem{ExitCode::BadCommandLine,
                                 fmt::format("{}: the folder holds files already; results are never written over",
                                             folder.string())};
        return std::nullopt;
    }
    if (!std::filesystem::create_directories(folder, error) && error)
        return FolderProblem{ExitCode::OutputFailed,
                             fmt::format("{}: the folder cannot be made: {}", folder.string(), error.message())};
    return std::nullopt;
}

std::filesystem::path datedResultsFolder(const std::filesystem::path& parent) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    const std::string stamp = fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", local.tm_year + 1900, local.tm_mon + 1,
                                          local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    std::filesystem::path folder = parent / stamp;
    for (int n = 2; std::filesystem::exists(folder); ++n) folder = parent / fmt::format("{}-{}", stamp, n);
    return folder;
}

}  // namespace session

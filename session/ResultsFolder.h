#pragma once
// The folder a visit's results go to. An absent folder is made; an empty one is taken; anything else
// is refused, so what an earlier visit recorded is never written over.

#include <filesystem>
#include <optional>
#include <string>

#include "session/ExitCode.h"

namespace session {

struct FolderProblem {
    ExitCode code;        // BadCommandLine, for a folder that is taken and one the system refuses alike
    std::string message;  // "<folder>: <why>"
};

std::optional<FolderProblem> prepareResultsFolder(const std::filesystem::path& folder);  // none: ready

}  // namespace session

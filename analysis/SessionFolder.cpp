/*
 * Makes a session's folder name and reads the session back from one.
 */
#include "analysis/SessionFolder.h"

namespace analysis {

namespace {

constexpr std::string_view kSessionPrefix = "ses-";

}  // namespace

std::string sessionFolder(const std::string& session) { return std::string(kSessionPrefix) + session; }

std::string sessionOf(const std::filesystem::path& folder) {
    const std::string name = folder.filename().string();
    // The bare prefix names no session: "ses-" gives "", "ses-A" gives "A".
    if (name.size() <= kSessionPrefix.size() || name.compare(0, kSessionPrefix.size(), kSessionPrefix) != 0) return {};
    return name.substr(kSessionPrefix.size());
}

}  // namespace analysis

#pragma once
// How a study lays out a participant's sessions, as research data layouts do: a participant with several
// visits in one study (one per session, or per condition given as its session) has a folder DIR/NAME
// holding a folder ses-SESSION per visit; a participant with one visit has its visit in DIR/NAME itself.

#include <filesystem>
#include <string>

namespace analysis {

std::string sessionFolder(const std::string& session);       // "ses-SESSION"
std::string sessionOf(const std::filesystem::path& folder);  // SESSION of a folder ses-SESSION, else ""

}  // namespace analysis

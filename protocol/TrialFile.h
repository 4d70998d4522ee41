#pragma once
// A trial's file: its task and questions as the scene's trial panels are built from them
// (store/TrialPanelSource.h), written where the trial's visit is played so that a replay or a resume given
// the same file builds the same panels.

#include <filesystem>
#include <string>

#include "codec/Result.h"
#include "protocol/StudyProtocol.h"

namespace protocol {

// Where the file of a trial played into `visitFolder` goes: beside it, "ses-A-weekly.trial.json".
std::filesystem::path trialFileOf(const std::filesystem::path& visitFolder);
std::string trialText(const Trial& trial);                                            // the trial file's JSON
codec::Status writeTrialFile(const Trial& trial, const std::filesystem::path& file);  // atomic

}  // namespace protocol

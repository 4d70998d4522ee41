#pragma once
// A study trial's panels in the scene: the scene addition that builds them from the trial's file whenever
// a scene loads, so that a replay or a resume given the same file builds the same panels (the scene lists
// the file, with its SHA-256, among its sources). The file (protocol/TrialFile.h):
//
//   {"format": "aisle-trial/1", "trial": "weekly",
//    "task": {"id": "weekly", "instruction": "Buy the milk.", "list": [{"product": "...", "quantity": 2}],
//             "budgetCents": 1000, "timeLimit": 300},
//    "questions": [{"id": "sure", "type": "rating", "text": "...", "scale": [1, 7], "labels": ["", ""]},
//                  {"id": "price", "type": "choice", "text": "...", "options": ["1.19", "1.29"]}]}
//
// A task with an instruction gets the instruction panel (kInstructionPanel): the text in front of the
// participant and an OK button that dismisses it by gaze (TrialPanel.h).

#include <cstdint>
#include <filesystem>

#include "engine/SceneSource.h"

namespace store {

inline constexpr const char* kTrialFormat = "aisle-trial/1";
inline constexpr const char* kInstructionPanel = "TrialInstruction";  // the instruction panel's object
// A trial file is a few lines; a larger one is no trial's and is refused unread.
inline constexpr std::uint64_t kMaxTrialFileBytes = std::uint64_t{1} << 20;

engine::SceneSource trialPanelsSource(std::filesystem::path file);

}  // namespace store

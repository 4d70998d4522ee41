#pragma once
// The study file: a study protocol (StudyProtocol.h) as JSON, read and checked whole before anything runs.
//
//   {"format": "aisle-study/1", "study": "pilot", "scene": "Store",
//    "participants": {"count": 4, "id": "P##"},            or a list of ids: ["P01", "P02"]
//    "conditions": [{"id": "A", "planogram": "plans/A.csv"}, {"id": "B", "planogram": "plans/B.csv"}],
//    "order": "latin square",                               or the orders: [["A", "B"], ["B", "A"]]
//    "trials": [{"id": "weekly",
//                "task": {"id": "weekly", "list": [{"product": "Shelves/Milk/WholeMilk", "quantity": 2},
//                                                  {"category": "Cheese"}],
//                         "budget": 10.00, "timeLimit": 300, "instruction": "Buy the milk and a cheese."},
//                "questions": [{"id": "sure", "type": "rating", "text": "How sure are you?", "scale": [1, 7],
//                               "labels": ["Not at all", "Completely"]},
//                              {"id": "price", "type": "choice", "text": "What did the milk cost?",
//                               "options": ["1.19", "1.29", "1.39"]}],
//                "visit": "visits/{participant}-{condition}-{trial}.visit",
//                "answers": {"sure": 5, "price": {"answer": "1.29", "seconds": 3.5}}}]}
//
// Paths (planograms, visit scripts) are relative to the study file's folder; a scene is a name under the
// scenes folder or a scene file's path. Ids are letters, digits, '-' and '.', unique among their kind.
// Every fault is one message "FILE: KEY.PATH: why" (e.g. "pilot.study.json: trials[1].task.list[0].product:
// ..."), and every fault is reported: an unknown or missing key, a value of the wrong type, a duplicate id,
// an order that is not a permutation of the conditions, a scene that does not exist, a planogram that does
// not read, a product or category the trial's planogram lacks, an answer its question does not take.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "codec/Result.h"
#include "protocol/StudyProtocol.h"

namespace protocol {

inline constexpr const char* kStudyFormat = "aisle-study/1";
// A study is a page of text; a larger file is no study's and is refused unread.
inline constexpr std::uint64_t kMaxStudyFileBytes = std::uint64_t{16} << 20;

using ProtocolErrors = std::vector<std::string>;

// The study the file holds, checked against the scenes under `scenesFolder` and their planograms; else every
// fault found.
codec::Result<StudyProtocol, ProtocolErrors> readStudyProtocol(const std::filesystem::path& file,
                                                               const std::filesystem::path& scenesFolder);
// The same from the file's text; `file` names it in messages and anchors its relative paths.
codec::Result<StudyProtocol, ProtocolErrors> parseStudyProtocol(std::string_view text,
                                                                const std::filesystem::path& file,
                                                                const std::filesystem::path& scenesFolder);
// Every participant's visit script of every trial that names one must exist: the faults, as above.
ProtocolErrors missingVisitScripts(const StudyProtocol& protocol);

}  // namespace protocol

#pragma once
// The labels a study gives a visit: who took part, under which condition, in which study. They are free
// text: the records keep them as given, and a results folder named after the visit carries them made safe
// for a file name.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "session/run/WallTime.h"

namespace session {

struct StudyLabels {
    std::string participant;
    std::string condition;
    std::string study;
};

inline constexpr size_t kFolderLabelBytes = 32;         // the most a label adds to a folder name
inline constexpr const char* kResultsRoot = "results";  // where a visit's results go without a folder given

// The text as part of a file name: letters, digits, '-', '.' and whole non-ASCII characters stay; separators,
// spaces, control characters and invalid bytes become '_'; leading dots go; at most kFolderLabelBytes bytes.
std::string folderLabel(std::string_view text);
// root/SCENE/YYYYMMDD-HHMMSS[-study][-participant][-condition], with "-2", "-3", ... when that is taken;
// SCENE is the scene's name, or its file's stem.
std::filesystem::path visitFolderName(const std::filesystem::path& root, std::string_view scene,
                                      const StudyLabels& labels, const WallTime& start);

}  // namespace session

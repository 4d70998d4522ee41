#pragma once
// A study's own areas of interest, read from the file records/StudyAoisCsv.h declares: each one a scene
// object (the area is it and everything below it) or a world-aligned box.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "codec/Result.h"
#include "engine/MathTypes.h"

namespace study {

struct StudyAoi {
    std::string name;
    std::string object;                 // its path, or empty for a box
    std::optional<engine::Bounds> box;  // the box, or none for an object
};

// The file's areas in its order; a FileError naming the file and the row at fault: an empty or repeated
// name, both an object and a box or neither, a box with a field missing or a minimum above its maximum.
codec::Result<std::vector<StudyAoi>> readStudyAois(const std::filesystem::path& file);

}  // namespace study

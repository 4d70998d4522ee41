#pragma once
// The scene-file key "planogram": the store's shelves and products built from a planogram file when
// the scene loads (PlanogramLayout.h). Its value is the file's name, relative to the scene file's
// folder, or an object with "file" and any of the layout's settings by their names:
//   "planogram": {"file": "planograms/Store.csv", "origin": [-7.5, 0, -8], "aisleWidth": 2.4,
//                 "gondolaDepth": 1.0, "bay": 1.25, "shelves": [0.15, 0.65, 1.15], "height": 1.8,
//                 "backTag": "", "signs": {"Milk": "Milk & Drinks"}}
// A swapped planogram (aisle run|play|shot|capture --planogram FILE) is read in place of the file the
// scene names, with the scene's layout, so two conditions of a study differ by their planogram alone.
// The file a scene names, and the images its planogram names, stay inside the scenes folder (a scene file
// kept outside it: inside the scene's own folder); the images of a swapped planogram stay inside that
// planogram's own folder (codec/ContainedPath.h).

#include <filesystem>

#include "engine/SceneSource.h"

namespace store {

inline constexpr const char* kPlanogramKey = "planogram";

// The source; a non-empty `swapped` is read in place of every scene's own planogram file.
engine::SceneSource planogramSource(std::filesystem::path swapped = {});

}  // namespace store

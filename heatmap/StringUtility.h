#pragma once
// Point files: the text form of an ordered list of points, one record "(x, y, z)" and a line feed per
// point, with no header and no trailer; numbers as PointNumber.h writes them. An empty list is an
// empty file. A point that is not finite is refused, as no reader would take it back.
//
// Reading splits at every line feed and keeps the empty piece after the last one, so a file of N
// points reads back as N + 1 vectors, the last (0, 0, 0). A record with fewer than three fields is
// (0, 0, 0); fields after the third are ignored.

#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/MathTypes.h"
#include "engine/Ref.h"

namespace engine {
class SceneObject;
}

namespace heatmap {

// A field of a record that is not a float, read or to be written. `line` counts from 1 when the record
// came from a file or goes to one, else 0.
struct PointFileError : std::runtime_error {
    PointFileError(int line, const std::string& reason);
    int line = 0;
};

class StringUtility {
public:
    using Objects = std::span<const engine::Ref<engine::SceneObject>>;

    // The whole file's text; PointFileError naming the record of the first point that is not finite.
    static std::string StringWithVector3Array(std::span<const engine::Vec3> points);
    static std::string StringWithSceneObjects(Objects gos);  // the world positions; absent objects are skipped
    // Writes the file whole, making its missing folders and replacing it only once all is written; a
    // std::runtime_error names the path (and, for a point that is not finite, its record: nothing is written).
    static void Vector3ArrayToTextAsset(std::span<const engine::Vec3> pos, const std::filesystem::path& path);
    static void SceneObjectArrayToTextAsset(Objects gos, const std::filesystem::path& path);
    // Reads a whole file's text, skipping a byte-order mark at its start; PointFileError with the line.
    static std::vector<engine::Vec3> Vector3ArrayWithFile(std::string_view txt);
    static engine::Vec3 Vector3WithString(std::string_view str);  // PointFileError
};

}  // namespace heatmap

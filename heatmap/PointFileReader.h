#pragma once
// A point file as a command reads it, where a line that is not a point must not become one: the reader of
// StringUtility takes any line of fewer than three fields as (0, 0, 0), so a file of another layout ("123 456")
// would stamp every sample at the origin without a word.

#include <string_view>
#include <vector>

#include "engine/MathTypes.h"

namespace heatmap {

// Every line's point, the numbers read as StringUtility reads them; the empty piece after the final line feed
// (and a file of nothing but a byte-order mark) is no point. PointFileError naming the first line that has
// fewer than three fields, a blank one included, or a field that is not a number.
std::vector<engine::Vec3> readPointFile(std::string_view text);

}  // namespace heatmap

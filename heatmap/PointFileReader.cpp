/*
 * Checks the field count of every line first and only then hands the whole text to the lenient
 * parser, so a short line is reported with its number, counted from 1.
 */
#include "heatmap/PointFileReader.h"

#include <algorithm>

#include <fmt/format.h>

#include "codec/ByteOrderMark.h"
#include "engine/JsonText.h"
#include "heatmap/StringUtility.h"

namespace heatmap {

namespace {

// The fields the lenient reader splits a record into, its parentheses dropped wherever they stand.
size_t fieldCount(std::string_view record) {
    return static_cast<size_t>(std::count(record.begin(), record.end(), ',')) + 1;
}

}  // namespace

std::vector<engine::Vec3> readPointFile(std::string_view text) {
    text = codec::withoutByteOrderMark(text);
    if (text.empty()) return {};
    int line = 0;
    // A last line without a line feed ends at the text's size; after a final line feed the loop
    // stops, so the empty tail is not checked.
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view record = text.substr(start, end - start);
        ++line;
        if (fieldCount(record) < 3)
            throw PointFileError(line, fmt::format("{}: not a point \"(x, y, z)\": three numbers between commas",
                                                   engine::quote(record)));
        start = end + 1;
    }
    std::vector<engine::Vec3> points = StringUtility::Vector3ArrayWithFile(text);
    // "(1, 2, 3)\n" parses into two pieces, and the empty second one is dropped here.
    if (text.back() == '\n') points.pop_back();
    return points;
}

}  // namespace heatmap

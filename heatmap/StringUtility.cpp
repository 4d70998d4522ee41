/*
 * Turns lists of points into record text and back. On the way out, objects are reduced to their
 * positions, formatted as one text and only then handed to the file writer, so a bad point stops
 * the work before the disk is touched. On the way in, the text is cut at line feeds and each
 * record at commas, both by the same splitter. PointFileError carries failures in both directions:
 * the single-record parser knows no line, so the whole-file reader catches its error and throws it
 * again with the line and an excerpt.
 */
#include "heatmap/StringUtility.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>

#include "codec/AtomicFile.h"
#include "codec/ByteOrderMark.h"
#include "engine/SceneObject.h"
#include "heatmap/PointNumber.h"

namespace heatmap {

namespace {

// The result can be shorter than `gos`: with the second of three objects absent, the third becomes
// record 2, so a line in an error counts points, not places in `gos`.
std::vector<engine::Vec3> positionsOf(StringUtility::Objects gos) {
    std::vector<engine::Vec3> positions;
    positions.reserve(gos.size());
    for (const auto& go : gos)
        if (go) positions.push_back(go->transform().position());
    return positions;
}

// N separators give N + 1 pieces, empty ones included: "a,b," gives "a", "b" and "", and an empty
// text gives one empty piece. The pieces are views into `text`, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (size_t start = 0;;) {
        const size_t at = text.find(separator, start);
        pieces.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return pieces;
        start = at + 1;
    }
}

// A record as a message shows it: short, and with its control characters (a carriage return) escaped.
std::string excerpt(std::string_view record) {
    // Counts bytes of the record, not of the result: an escape takes four characters, so the
    // excerpt can come out longer.
    constexpr size_t kLongest = 60;
    std::string shown;
    for (char c : record.substr(0, kLongest)) {
        // Where char is signed, bytes from 0x80 up would be negative and pass the test below as
        // control characters.
        const auto byte = static_cast<unsigned char>(c);
        shown += byte < 0x20 ? fmt::format("\\x{:02x}", byte) : std::string(1, c);
    }
    return record.size() > kLongest ? shown + "..." : shown;
}

}  // namespace

PointFileError::PointFileError(int lineNumber, const std::string& reason)
    : std::runtime_error(lineNumber > 0 ? fmt::format("line {}: {}", lineNumber, reason) : reason), line(lineNumber) {}

std::string StringUtility::StringWithVector3Array(std::span<const engine::Vec3> points) {
    std::string text;
    int line = 0;
    for (const engine::Vec3& p : points) {
        ++line;
        // Built before the check so that the message can show the offending values, such as "(NaN,
        // 0.0, 0.0)".
        const std::string record =
            "(" + formatPointNumber(p.x) + ", " + formatPointNumber(p.y) + ", " + formatPointNumber(p.z) + ")";
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            throw PointFileError(line, fmt::format("{}: a point file holds finite numbers only", record));
        text += record + "\n";
    }
    return text;
}

std::string StringUtility::StringWithSceneObjects(Objects gos) { return StringWithVector3Array(positionsOf(gos)); }

void StringUtility::Vector3ArrayToTextAsset(std::span<const engine::Vec3> pos, const std::filesystem::path& path) {
    std::string text;
    try {
        text = StringWithVector3Array(pos);
    } catch (const PointFileError& e) {
        // The line prefix stays in the message behind the path, but the type changes: callers of
        // this method catch std::runtime_error, not PointFileError.
        throw std::runtime_error(fmt::format("{}: {}", path.string(), e.what()));
    }
    // A relative path lands in whatever folder the process runs in, which need not hold the path's folders.
    std::error_code error;
    // create_directories returns false both on failure and when the folder already exists, so only
    // `error` tells the two apart. A bare file name has an empty parent path and no folder to
    // make.
    if (!path.parent_path().empty() && !std::filesystem::create_directories(path.parent_path(), error) && error)
        throw std::runtime_error(fmt::format("{}: cannot make its folder: {}", path.string(), error.message()));
    const codec::Status written = codec::AtomicFile::writeText(path, text);
    if (!written) throw std::runtime_error(written.error().message());
}

void StringUtility::SceneObjectArrayToTextAsset(Objects gos, const std::filesystem::path& path) {
    Vector3ArrayToTextAsset(positionsOf(gos), path);
}

// Each piece adds exactly one point, so points[i] comes from line i + 1 and short or empty records
// still hold their place.
std::vector<engine::Vec3> StringUtility::Vector3ArrayWithFile(std::string_view txt) {
    txt = codec::withoutByteOrderMark(txt);
    std::vector<engine::Vec3> points;
    int line = 0;
    for (std::string_view record : split(txt, '\n')) {
        ++line;
        // A record that (0, 0, 0) would stand for is still text; NUL bytes mean the file is not.
        if (record.find('\0') != std::string_view::npos)
            throw PointFileError(line, fmt::format("\"{}\": a NUL byte; not a point file", excerpt(record)));
        try {
            points.push_back(Vector3WithString(record));
        } catch (const PointFileError& e) {
            throw PointFileError(line, fmt::format("\"{}\": {}", excerpt(record), e.what()));
        }
    }
    return points;
}

engine::Vec3 StringUtility::Vector3WithString(std::string_view str) {
    // A copy, because the parentheses are erased wherever they stand; `fields` views into it, so
    // it must live until the loop ends.
    std::string bare(str);
    std::erase_if(bare, [](char c) { return c == '(' || c == ')'; });
    const std::vector<std::string_view> fields = split(bare, ',');
    // Decided before any number is parsed: "(1, 2)" and "abc" both give (0, 0, 0) without an
    // error.
    if (fields.size() < 3) return engine::Vec3(0.0f);
    engine::Vec3 v;
    for (int i = 0; i < 3; ++i) {
        const ParsedNumber n = parsePointNumber(fields[static_cast<size_t>(i)]);
        if (!n.problem.empty()) throw PointFileError(0, n.problem);
        v[i] = n.value;
    }
    return v;
}

}  // namespace heatmap

/*
 * Reads gaze samples and refuses the whole file at the first row that breaks a rule. Each row is
 * checked against the one before it, then a valid row's direction is scaled in place, so callers
 * get unit vectors.
 */
#include "records/EyeGazeCsv.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

namespace records {

namespace {

// The first broken rule of the row, given the row before it; empty when it keeps them all.
std::string fault(const EyeGazeRow& row, const EyeGazeRow* previous) {
    // Negated so that an equal time, or one that is not a number, is refused too.
    if (previous && !(row.time > previous->time))
        return fmt::format("time_s {} is not after the row before's {}", row.time, previous->time);
    if (row.valid != 0 && row.valid != 1) return fmt::format("valid is {}, not 0 or 1", row.valid);
    // An invalid sample still had to keep the time order, but its direction is neither checked nor
    // scaled.
    if (row.valid == 0) return {};
    if (!row.dirX || !row.dirY || !row.dirZ) return "a valid sample without its whole direction";
    const double length = std::sqrt(*row.dirX * *row.dirX + *row.dirY * *row.dirY + *row.dirZ * *row.dirZ);
    if (std::abs(length - 1.0) > kUnitTolerance)
        return fmt::format("the direction ({}, {}, {}) is {} long, not of unit length", *row.dirX, *row.dirY, *row.dirZ,
                           length);
    if (*row.dirZ <= 0.0)
        return fmt::format("the direction ({}, {}, {}) does not point forward of the head", *row.dirX, *row.dirY,
                           *row.dirZ);
    return {};
}

}  // namespace

codec::Result<std::vector<EyeGazeRow>> readEyeGaze(const std::filesystem::path& file) {
    codec::Result<std::vector<EyeGazeRow>> read = readRecordFile(file, kEyeGaze);
    if (!read) return read.error();
    std::vector<EyeGazeRow> rows = std::move(read).value();
    if (rows.empty()) return codec::FileError{file.string(), "no samples"};
    for (size_t i = 0; i < rows.size(); ++i) {
        EyeGazeRow& row = rows[i];
        const std::string broken = fault(row, i == 0 ? nullptr : &rows[i - 1]);
        // Index 0 is row 2, as the header is row 1.
        if (!broken.empty()) return codec::FileError{file.string(), fmt::format("row {}: {}", i + 2, broken)};
        if (row.valid == 0) continue;
        // fault() has made sure that all three parts are set and the length is near 1, so the
        // division is never by zero: (0, 0, 1.005) becomes (0, 0, 1).
        const double length = std::sqrt(*row.dirX * *row.dirX + *row.dirY * *row.dirY + *row.dirZ * *row.dirZ);
        *row.dirX /= length, *row.dirY /= length, *row.dirZ /= length;
    }
    return rows;
}

}  // namespace records

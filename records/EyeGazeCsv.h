#pragma once
// An eye tracker's samples for a visit (`aisle run --visit RECORDING --eye-gaze FILE`): a CSV table, one
// row per sample, as headset eye trackers export them. Columns, in any order, others ignored:
//   time_s               the sample's time in seconds on the tracker's clock (the visit's, shifted by the
//                        run's --eye-gaze-offset), strictly increasing from row to row
//   dir_x, dir_y, dir_z  the gaze direction in the head's own axes: x right, y up, z forward (the
//                        main camera's axes; (0, 0, 1) looks straight ahead), of unit length within
//                        kUnitTolerance and forward of the head (dir_z above 0); may be empty where invalid
//   valid                1 where the tracker had the eyes, 0 where it did not (a blink, lost tracking)
// A file that breaks a rule is refused whole, with one message naming the file and the row.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "codec/Result.h"
#include "records/CsvRecord.h"

namespace records {

struct EyeGazeRow {
    double time = 0.0;
    std::optional<double> dirX{}, dirY{}, dirZ{};
    std::int64_t valid = 0;

    bool operator==(const EyeGazeRow&) const = default;
};

inline constexpr auto kEyeGaze = csvRecord("eye-gaze.csv",                                            //
                                           column<Decimal<6>, &EyeGazeRow::time>("time_s"),           //
                                           column<Optional<Decimal<6>>, &EyeGazeRow::dirX>("dir_x"),  //
                                           column<Optional<Decimal<6>>, &EyeGazeRow::dirY>("dir_y"),  //
                                           column<Optional<Decimal<6>>, &EyeGazeRow::dirZ>("dir_z"),  //
                                           column<Count, &EyeGazeRow::valid>("valid"));

inline constexpr double kUnitTolerance = 0.01;  // how far a valid direction's length may be from 1

// The file's samples in order, every valid one with its direction made exactly unit; a FileError naming
// the file and, for a bad row, "row N: ..." (the header is row 1).
codec::Result<std::vector<EyeGazeRow>> readEyeGaze(const std::filesystem::path& file);

}  // namespace records

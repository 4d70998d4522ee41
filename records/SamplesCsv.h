#pragma once
// samples.csv: the head and the gaze at a fixed rate of simulated time (study/StudyRecord.h). The head's
// fields are empty without a main camera, the gaze's while the gaze meets nothing. `place` names the floor
// place the head stands over (store/FloorPlace.h): a section, "till", or empty off every place; files
// written before the column read none. `gaze_valid` is 0 where an eye tracker had lost the eyes, so that
// the gaze's fields are empty for want of a gaze rather than for a gaze that met nothing.

#include <cstdint>
#include <optional>
#include <string>

#include "records/CsvRecord.h"

namespace records {

inline constexpr const char* kTillPlace = "till";  // the place of the till's floor

struct SampleRow {
    double time = 0.0;
    std::int64_t frame = 0;
    std::optional<double> x{}, y{}, z{};  // the head's position
    std::optional<double> yaw{};          // degrees in [0, 360)
    std::optional<double> pitch{};        // degrees in (-180, 180], positive looking down
    std::string gazeObject{};             // the path of what the gaze meets
    std::optional<double> gazeX{}, gazeY{}, gazeZ{};
    std::optional<std::string> place{};       // none when the file has no place column
    std::optional<std::int64_t> gazeValid{};  // 0 in a gap of the eye tracker, else 1; none in older files

    bool operator==(const SampleRow&) const = default;
};

inline constexpr auto kSamples = csvRecord("samples.csv",                                              //
                                           column<Seconds, &SampleRow::time>("time"),                  //
                                           column<Count, &SampleRow::frame>("frame"),                  //
                                           column<Optional<Decimal<3>>, &SampleRow::x>("x"),           //
                                           column<Optional<Decimal<3>>, &SampleRow::y>("y"),           //
                                           column<Optional<Decimal<3>>, &SampleRow::z>("z"),           //
                                           column<Optional<Decimal<2>>, &SampleRow::yaw>("yaw"),       //
                                           column<Optional<Decimal<2>>, &SampleRow::pitch>("pitch"),   //
                                           column<Text, &SampleRow::gazeObject>("gaze_object"),        //
                                           column<Optional<Decimal<3>>, &SampleRow::gazeX>("gaze_x"),  //
                                           column<Optional<Decimal<3>>, &SampleRow::gazeY>("gaze_y"),  //
                                           column<Optional<Decimal<3>>, &SampleRow::gazeZ>("gaze_z"),  //
                                           addedColumn<Present<Text>, &SampleRow::place>("place"),     //
                                           addedColumn<Present<Count>, &SampleRow::gazeValid>("gaze_valid"));

}  // namespace records

#pragma once
// fixations.csv: one row per fixation of a visit's gaze, written as each ends (study/FixationFilter.h finds
// them, study/StudyRecord.h writes them). `gaze_source` says what the direction was: "head" for the head's
// centre ray, whose fixations are the head's steady dwell and not the eyes'.

#include <string>

#include "records/CsvRecord.h"

namespace records {

struct FixationRow {
    double start = 0.0;  // the time of its first gaze sample
    double end = 0.0;    // of its last
    double duration = 0.0;
    double dirX = 0.0, dirY = 0.0, dirZ = 0.0;  // its mean gaze direction in the world, unit length
    double dispersion = 0.0;                    // degrees: horizontal plus vertical spread
    std::string object{};                       // what most of its samples' rays met; empty for nothing
    std::string aoi{};                          // the areas of interest half of them or more were in, ";" between
    std::string method{};                       // "I-DT" or "I-VT"
    std::string gazeSource{};

    bool operator==(const FixationRow&) const = default;
};

inline constexpr auto kFixations = csvRecord("fixations.csv",                                             //
                                             column<Seconds, &FixationRow::start>("start"),               //
                                             column<Seconds, &FixationRow::end>("end"),                   //
                                             column<Seconds, &FixationRow::duration>("duration"),         //
                                             column<Decimal<4>, &FixationRow::dirX>("dir_x"),             //
                                             column<Decimal<4>, &FixationRow::dirY>("dir_y"),             //
                                             column<Decimal<4>, &FixationRow::dirZ>("dir_z"),             //
                                             column<Decimal<3>, &FixationRow::dispersion>("dispersion"),  //
                                             column<Text, &FixationRow::object>("object"),                //
                                             column<Text, &FixationRow::aoi>("aoi"),                      //
                                             column<Text, &FixationRow::method>("method"),                //
                                             column<Text, &FixationRow::gazeSource>("gaze_source"));

}  // namespace records

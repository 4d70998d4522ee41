#pragma once
// A study's own areas of interest, a CSV file given to a visit (`--aois FILE`): one row per area, named in
// `aoi`, either a scene object (`object`, its path: the area is the object and everything below it) or a
// world-aligned box (`x_min` … `z_max`, metres in the world frame), the other fields left empty.
// study/StudyAois.h reads and checks it.

#include <optional>
#include <string>

#include "records/CsvRecord.h"

namespace records {

struct StudyAoiRow {
    std::string aoi{};
    std::string object{};
    std::optional<double> xMin{}, yMin{}, zMin{}, xMax{}, yMax{}, zMax{};
};

inline constexpr auto kStudyAois = csvRecord("aois file",                                                //
                                             column<Text, &StudyAoiRow::aoi>("aoi"),                     //
                                             column<Text, &StudyAoiRow::object>("object"),               //
                                             column<Optional<Decimal<3>>, &StudyAoiRow::xMin>("x_min"),  //
                                             column<Optional<Decimal<3>>, &StudyAoiRow::yMin>("y_min"),  //
                                             column<Optional<Decimal<3>>, &StudyAoiRow::zMin>("z_min"),  //
                                             column<Optional<Decimal<3>>, &StudyAoiRow::xMax>("x_max"),  //
                                             column<Optional<Decimal<3>>, &StudyAoiRow::yMax>("y_max"),  //
                                             column<Optional<Decimal<3>>, &StudyAoiRow::zMax>("z_max"));

}  // namespace records

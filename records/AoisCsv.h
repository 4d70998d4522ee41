#pragma once
// aois.csv: one row per area of interest of every scene a visit entered, written at its end
// (study/StudyRecord.h, study/AoiRegistry.h): the entries of the gaze into it and the fixations on it.
// The box is the world-aligned one around it, empty for an area with no collider in it.

#include <optional>
#include <string>

#include "records/CsvRecord.h"

namespace records {

struct AoiRow {
    std::string aoi{};   // its name: an object path, a shelf row's "SECTION/rowN", a face's "Shelves/faceN"
    std::string kind{};  // "product", "label", "row", "section", "face" or "study"
    int entries = 0;     // the gaze's stays in it of at least the minimum look
    double dwell = 0.0;  // their seconds summed
    std::optional<double> firstEntry{};  // when the first began; none without one
    std::optional<double> firstDwell{};  // how long it lasted
    int revisits = 0;                    // entries after the first
    int fixations = 0;
    std::optional<double> firstFixation{};  // when the first fixation on it began
    std::optional<double> x{}, y{}, z{}, width{}, height{}, depth{};

    bool operator==(const AoiRow&) const = default;
};

inline constexpr auto kAois = csvRecord("aois.csv",                                                           //
                                        column<Text, &AoiRow::aoi>("aoi"),                                    //
                                        column<Text, &AoiRow::kind>("kind"),                                  //
                                        column<Count, &AoiRow::entries>("entries"),                           //
                                        column<Seconds, &AoiRow::dwell>("dwell"),                             //
                                        column<Optional<Seconds>, &AoiRow::firstEntry>("first_entry"),        //
                                        column<Optional<Seconds>, &AoiRow::firstDwell>("first_dwell"),        //
                                        column<Count, &AoiRow::revisits>("revisits"),                         //
                                        column<Count, &AoiRow::fixations>("fixations"),                       //
                                        column<Optional<Seconds>, &AoiRow::firstFixation>("first_fixation"),  //
                                        column<Optional<Decimal<3>>, &AoiRow::x>("x"),                        //
                                        column<Optional<Decimal<3>>, &AoiRow::y>("y"),                        //
                                        column<Optional<Decimal<3>>, &AoiRow::z>("z"),                        //
                                        column<Optional<Decimal<3>>, &AoiRow::width>("width"),                //
                                        column<Optional<Decimal<3>>, &AoiRow::height>("height"),              //
                                        column<Optional<Decimal<3>>, &AoiRow::depth>("depth"));

}  // namespace records

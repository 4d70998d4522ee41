#pragma once
// responses.csv: one row per question asked after a trial of a study protocol's participant, in the order
// asked, beside trials.csv in the participant's folder; `study aggregate` writes everyone's.

#include <optional>
#include <string>

#include "records/CsvRecord.h"

namespace records {

struct ResponseRow {
    std::string participant{};
    std::string trial{};
    std::string condition{};
    int order = 1;  // the trial's place among the participant's
    std::string question{};
    std::string answer{};                  // a rating's number or the option chosen; empty: not answered
    std::optional<double> timeToAnswer{};  // seconds from the question shown to the answer; none: not timed

    bool operator==(const ResponseRow&) const = default;
};

inline constexpr auto kResponses = csvRecord("responses.csv",                                         //
                                             column<Text, &ResponseRow::participant>("participant"),  //
                                             column<Text, &ResponseRow::trial>("trial"),              //
                                             column<Text, &ResponseRow::condition>("condition"),      //
                                             column<Count, &ResponseRow::order>("order"),             //
                                             column<Text, &ResponseRow::question>("question"),        //
                                             column<Text, &ResponseRow::answer>("answer"),            //
                                             column<Optional<Seconds>, &ResponseRow::timeToAnswer>("time_to_answer"));

}  // namespace records

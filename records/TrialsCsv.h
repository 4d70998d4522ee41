#pragma once
// trials.csv: one row per trial of a study protocol's participant (protocol/StudyProtocol.h), in the
// participant's order, in the participant's folder of a protocol run; `study aggregate` writes everyone's.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "records/CsvRecord.h"

namespace records {

struct Flag {  // "true" or "false", as R and pandas read a logical
    static std::string write(bool value) { return value ? "true" : "false"; }
    static bool read(std::string_view field, bool& value) {
        if (field != "true" && field != "false") return false;
        value = field == "true";
        return true;
    }
};

struct TrialRow {
    std::string participant{};
    std::string trial{};  // the trial's id
    std::string condition{};
    int order = 1;  // its place among the participant's trials, from 1
    std::string task{};
    std::optional<std::int64_t> budgetCents{};  // none without a budget
    std::int64_t spentCents = 0;                // the cart's total at the end
    int bought = 0;                             // items on the shopping list in the cart at the end
    int missing = 0;                            // items on the list not in it
    int extra = 0;                              // items in it not on the list
    std::optional<bool> overBudget{};           // none without a budget
    double time = 0.0;                          // the visit's seconds
    std::string end{};                          // how the visit ended (visit.json's "end")

    bool operator==(const TrialRow&) const = default;
};

inline constexpr auto kTrials = csvRecord("trials.csv",                                                  //
                                          column<Text, &TrialRow::participant>("participant"),           //
                                          column<Text, &TrialRow::trial>("trial"),                       //
                                          column<Text, &TrialRow::condition>("condition"),               //
                                          column<Count, &TrialRow::order>("order"),                      //
                                          column<Text, &TrialRow::task>("task"),                         //
                                          column<Optional<Money>, &TrialRow::budgetCents>("budget"),     //
                                          column<Money, &TrialRow::spentCents>("spent"),                 //
                                          column<Count, &TrialRow::bought>("bought"),                    //
                                          column<Count, &TrialRow::missing>("missing"),                  //
                                          column<Count, &TrialRow::extra>("extra"),                      //
                                          column<Optional<Flag>, &TrialRow::overBudget>("over_budget"),  //
                                          column<Seconds, &TrialRow::time>("time"),                      //
                                          column<Text, &TrialRow::end>("end"));

}  // namespace records

#pragma once
// events.csv: one row per event of a visit, written as it happens (study/StudyRecord.h); README.md's
// data dictionary says what each event and column means.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "records/CsvRecord.h"

namespace records {

struct EventRow {
    double time = 0.0;  // simulated seconds since the record opened
    std::int64_t frame = 0;
    std::string event{};
    std::string object{};
    std::string product{};  // the product's item name; empty for an event without a product
    std::optional<std::int64_t> priceCents{};
    std::string section{};
    std::string detail{};

    bool operator==(const EventRow&) const = default;
};

// The events a visit's record ends with, one of them always: an events.csv without one at its end is cut short.
inline constexpr std::array<std::string_view, 3> kLastEvents{"end", "quit", "stopped"};

inline constexpr auto kEvents =
    csvRecord("events.csv",                                                                                          //
              column<Seconds, &EventRow::time>("time"),                                                              //
              column<Count, &EventRow::frame>("frame"),                                                              //
              column<Text, &EventRow::event>("event"),                                                               //
              column<Text, &EventRow::object>("object"),                                                             //
              column<Text, &EventRow::product>("product"),                                                           //
              column<Optional<Money>, &EventRow::priceCents>("price"), column<Text, &EventRow::section>("section"),  //
              column<Text, &EventRow::detail>("detail"));

}  // namespace records

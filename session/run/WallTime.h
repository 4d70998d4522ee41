#pragma once
// The wall-clock moment a visit starts, for its records: the local date and time with the zone's offset
// from UTC, written in ISO 8601 ("2026-12-24T14:05:09.042+01:00"). The environment setting AISLE_FIXED_TIME,
// holding such a time, fixes the moment, so that runs made for tests write the same bytes every time.

#include <optional>
#include <string>
#include <string_view>

#include "engine/LocalClock.h"
#include "session/run/RunFailure.h"

namespace session {

inline constexpr const char* kFixedTimeVariable = "AISLE_FIXED_TIME";

struct WallTime {
    engine::LocalDateTime local;
    int offsetMinutes = 0;  // local time minus UTC: 60 for UTC+01:00
};

std::string isoTime(const WallTime& time);                    // with milliseconds and "+HH:MM" ("Z" is not used)
std::optional<WallTime> parseIsoTime(std::string_view text);  // "YYYY-MM-DDTHH:MM:SS[.mmm](Z|+HH:MM|-HH:MM)"
WallTime systemWallTime();                                    // now, in the machine's time zone
// AISLE_FIXED_TIME's moment when it is set, else the system's; BadCommandLine when the setting holds no such time.
RunResult<WallTime> visitStartTime();

}  // namespace session

#pragma once
// The local date and time of the wall clock, to the millisecond, as files named after the moment they
// were made need it. A world reads it through World::localClock(): the system's clock unless a test
// gives the world a fixed one, so names come out the same on every run.

#include <chrono>

namespace engine {

struct LocalDateTime {
    int year = 1970;  // four digits
    int month = 1;    // 1 to 12
    int day = 1;      // 1 to 31
    int hour = 0;     // 0 to 23
    int minute = 0;
    int second = 0;       // 0 to 60 (a leap second)
    int millisecond = 0;  // 0 to 999

    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

// A moment of the system clock in the machine's time zone.
LocalDateTime toLocalDateTime(std::chrono::system_clock::time_point moment);

class LocalClock {
public:
    virtual ~LocalClock() = default;
    virtual LocalDateTime now() const = 0;  // the local date and time now
};

class SystemLocalClock final : public LocalClock {
public:
    LocalDateTime now() const override;  // the system clock in the machine's time zone
};

// Always reads `time`, which a test may change between readings.
class FixedLocalClock final : public LocalClock {
public:
    explicit FixedLocalClock(const LocalDateTime& fixed) : time(fixed) {}
    LocalDateTime now() const override { return time; }

    LocalDateTime time;
};

}  // namespace engine

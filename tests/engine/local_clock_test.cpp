/*
 * Checks the conversion from a system clock moment to local date and time, and how a World's clock
 * is replaced. ScopedTimeZone fixes the zone for the whole process, localMoment() builds a moment
 * from local fields through the C library, and toLocalDateTime() has to turn it back into the same
 * fields.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "engine/LocalClock.h"
#include "engine/World.h"

using namespace engine;

namespace {

// A time zone for a scope, so that local time and the system clock's UTC surely differ.
class ScopedTimeZone {
public:
    // The old value is copied into a string before setenv(), which may invalidate the pointer from
    // getenv(). tzset() then makes the C library take up the new zone.
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    // A copy would restore the zone a second time, at the end of its own life.
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;
    ~ScopedTimeZone() {
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Empty when TZ was not set at all, in which case the destructor removes the variable instead
    // of setting it.
    std::optional<std::string> old_;
};

// The system clock's moment at a local date and time, whatever the machine's time zone.
std::chrono::system_clock::time_point localMoment(const LocalDateTime& t) {
    std::tm local{};
    // tm counts years from 1900 and months from 0, so March 2019 becomes 119 and 2.
    local.tm_year = t.year - 1900;
    local.tm_mon = t.month - 1;
    local.tm_mday = t.day;
    local.tm_hour = t.hour;
    local.tm_min = t.minute;
    local.tm_sec = t.second;
    // A negative value lets mktime() work out whether daylight saving applies.
    local.tm_isdst = -1;
    // tm has no field finer than a second, so the milliseconds are added afterwards.
    return std::chrono::system_clock::from_time_t(std::mktime(&local)) + std::chrono::milliseconds(t.millisecond);
}

}  // namespace

TEST(LocalClockTest, AMomentReadsBackAsItsLocalDateAndTimeToTheMillisecond) {
    constexpr struct {
        const char* name;
        LocalDateTime time;
    } cases[] = {
        {"an afternoon", {2019, 3, 3, 14, 5, 9, 42}},
        {"the last millisecond of a year", {2023, 12, 31, 23, 59, 59, 999}},
        {"the first moment of a month", {2024, 2, 1, 0, 0, 0, 0}},
    };
    // The sign in the POSIX form is reversed: "-5:30" means 5 hours 30 minutes ahead of UTC.
    const ScopedTimeZone india("IST-5:30");  // POSIX form: needs no zone database
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toLocalDateTime(localMoment(c.time)), c.time);
    }
    // The round trips above would also pass if both directions left out the zone. Midnight UTC
    // reading as 05:30 rules that out.
    const LocalDateTime epoch = toLocalDateTime(std::chrono::system_clock::from_time_t(0));
    EXPECT_EQ(epoch, (LocalDateTime{1970, 1, 1, 5, 30, 0, 0})) << "the zone's offset is applied";
}

TEST(LocalClockTest, AWorldReadsTheSystemClockUntilGivenAnother) {
    World world({.consoleLog = false});
    EXPECT_NE(dynamic_cast<const SystemLocalClock*>(&world.localClock()), nullptr);
    auto fixed = std::make_unique<FixedLocalClock>(LocalDateTime{2019, 3, 3, 14, 5, 9, 42});
    // setLocalClock() takes the pointer, so the reference is what lets the test change the time
    // while the world uses the clock.
    FixedLocalClock& clock = *fixed;
    world.setLocalClock(std::move(fixed));
    EXPECT_EQ(world.localClock().now(), (LocalDateTime{2019, 3, 3, 14, 5, 9, 42}));
    clock.time.millisecond = 43;
    EXPECT_EQ(world.localClock().now().millisecond, 43);
    // Null brings the system clock back.
    world.setLocalClock(nullptr);
    EXPECT_NE(dynamic_cast<const SystemLocalClock*>(&world.localClock()), nullptr);
}

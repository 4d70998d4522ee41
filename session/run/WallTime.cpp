/*
 * Reads, writes and obtains the moment a visit starts. Parsing moves one position, `at`, through
 * the text: each helper advances it past what it accepted, and the next goes on from there.
 * visitStartTime picks between the environment setting and the system clock, and a setting that
 * does not parse is a failure rather than a reason to use the clock.
 */
#include "session/run/WallTime.h"

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <ctime>

#include <fmt/format.h>

namespace session {

namespace {

// Reads `digits` decimal digits at `at`, moving past them; none when they are not all there.
std::optional<int> number(std::string_view text, size_t& at, size_t digits) {
    if (text.size() < at + digits) return std::nullopt;
    int value = 0;
    const char* first = text.data() + at;
    const auto [end, error] = std::from_chars(first, first + digits, value);
    // from_chars stops early at a character that is no digit: "5:" read as two digits ends after
    // one, and is refused here.
    if (error != std::errc() || end != first + digits) return std::nullopt;
    at += digits;
    return value;
}

bool literal(std::string_view text, size_t& at, char expected) {
    if (at >= text.size() || text[at] != expected) return false;
    ++at;
    return true;
}

std::optional<int> offsetOf(std::string_view text, size_t& at) {
    if (literal(text, at, 'Z')) return 0;
    // A '+' is only looked at here and passed below, while literal() both tests for the '-' and
    // passes it.
    const bool east = at < text.size() && text[at] == '+';
    if (!east && !literal(text, at, '-')) return std::nullopt;
    if (east) ++at;
    const std::optional<int> hours = number(text, at, 2);
    if (!hours || !literal(text, at, ':')) return std::nullopt;
    const std::optional<int> minutes = number(text, at, 2);
    if (!minutes || *hours > 23 || *minutes > 59) return std::nullopt;
    // "-05:30" gives -1 * (5 * 60 + 30) = -330.
    return (east ? 1 : -1) * (*hours * 60 + *minutes);
}

bool inRange(const engine::LocalDateTime& t) {
    return t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= 31 && t.hour <= 23 && t.minute <= 59 &&
           t.second <= 60;
}

}  // namespace

std::string isoTime(const WallTime& time) {
    const engine::LocalDateTime& t = time.local;
    // The sign is written apart, so the division works on the magnitude: -330 becomes 330, then 5
    // and 30, printed as "-05:30".
    const int offset = time.offsetMinutes < 0 ? -time.offsetMinutes : time.offsetMinutes;
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}{}{:02}:{:02}", t.year, t.month, t.day, t.hour,
                       t.minute, t.second, t.millisecond, time.offsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
}

std::optional<WallTime> parseIsoTime(std::string_view text) {
    WallTime time;
    engine::LocalDateTime& t = time.local;
    size_t at = 0;
    // An `after` of 0 means that no separator follows the field.
    const auto field = [&](int& value, size_t digits, char after) {
        const std::optional<int> read = number(text, at, digits);
        if (!read || (after != 0 && !literal(text, at, after))) return false;
        value = *read;
        return true;
    };
    if (!field(t.year, 4, '-') || !field(t.month, 2, '-') || !field(t.day, 2, 'T') || !field(t.hour, 2, ':') ||
        !field(t.minute, 2, ':') || !field(t.second, 2, 0))
        return std::nullopt;
    // The fraction may be missing, but once there is a dot, three digits must follow it.
    if (literal(text, at, '.') && !field(t.millisecond, 3, 0)) return std::nullopt;
    const std::optional<int> offset = offsetOf(text, at);
    // Text left over after the offset makes the whole time invalid.
    if (!offset || at != text.size() || !inRange(t)) return std::nullopt;
    time.offsetMinutes = *offset;
    return time;
}

WallTime systemWallTime() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t whole = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&whole, &local);
    // tm_gmtoff counts seconds east of UTC, with daylight saving time as it stands at `now`.
    return {engine::toLocalDateTime(now), static_cast<int>(local.tm_gmtoff / 60)};
}

RunResult<WallTime> visitStartTime() {
    const char* fixed = std::getenv(kFixedTimeVariable);
    if (!fixed) return systemWallTime();
    if (std::optional<WallTime> time = parseIsoTime(fixed)) return *time;
    return RunFailure{ExitCode::BadCommandLine,
                      fmt::format("{}: \"{}\" is not an ISO 8601 time such as 2026-12-24T14:05:09.042+01:00",
                                  kFixedTimeVariable, fixed)};
}

}  // namespace session

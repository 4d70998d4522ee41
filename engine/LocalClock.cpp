#include "engine/LocalClock.h"

#include <ctime>

namespace engine {

LocalDateTime toLocalDateTime(std::chrono::system_clock::time_point moment) {
    using namespace std::chrono;
    // floor, not a cast: a moment before 1970 still has its milliseconds counted up from its second.
    const auto second = std::chrono::floor<std::chrono::seconds>(moment);
    const std::time_t whole = system_clock::to_time_t(second);
    std::tm local{};
    localtime_r(&whole, &local);
    return {local.tm_year + 1900,
            local.tm_mon + 1,
            local.tm_mday,
            local.tm_hour,
            local.tm_min,
            local.tm_sec,
            static_cast<int>(duration_cast<milliseconds>(moment - second).count())};
}

LocalDateTime SystemLocalClock::now() const { return toLocalDateTime(std::chrono::system_clock::now()); }

}  // namespace engine

#pragma once
// The fixed log texts of the demo components.

#include <string_view>

namespace demo {

inline constexpr std::string_view kOrbitComplete = "Orbit complete";  // a full turn
inline constexpr char kHeartbeat[] = "Heartbeat {}";                  // the beat's number
inline constexpr char kHeartbeatBadInterval[] = "Heartbeat interval must be above 0 s, found {}";

}  // namespace demo

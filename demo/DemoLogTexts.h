#pragma once
// Every fixed text the demo components write to the log, in one place.

namespace demo::log_texts {

// The orbit's full turn; the heartbeat's beat, filled with its number, and its refusal, with the interval.
inline constexpr char kOrbitComplete[] = "Orbit complete";
inline constexpr char kHeartbeat[] = "Heartbeat {}";
inline constexpr char kHeartbeatBadInterval[] = "Heartbeat interval must be above 0 s, found {}";

}  // namespace demo::log_texts

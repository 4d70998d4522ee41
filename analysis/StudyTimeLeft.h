#pragma once
// The time a study run has left, estimated from the visits played so far and the simulated lengths of the
// scripts: every visit is expected to take as many wall seconds per simulated second as those played took.
// A running visit counts the time it is expected to have left, so a long visit that runs on after all the
// short ones keeps the estimate up; the visits not started yet are shared among the jobs.

#include <optional>
#include <vector>

namespace analysis {

// A script that plays for no time (a broken one, which fails at once) still weighs this much.
inline constexpr double kLeastScriptSeconds = 0.1;

struct PlayedPace {
    double wallSeconds = 0.0;    // the visits played to their end, together
    double scriptSeconds = 0.0;  // their scripts' simulated seconds, together
};

struct RunningVisit {
    double scriptSeconds = 0.0;  // its script's simulated seconds, at least kLeastScriptSeconds
    double runningFor = 0.0;     // wall seconds since it started
};

// None until a visit has been played; at least a second while any visit is running or waiting (their
// scripts' seconds, each at least kLeastScriptSeconds).
std::optional<double> studySecondsLeft(const PlayedPace& played, const std::vector<RunningVisit>& running,
                                       double waitingScriptSeconds, unsigned jobs);

}  // namespace analysis

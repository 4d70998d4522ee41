/*
 * Converts simulated seconds to wall seconds by the pace so far, then takes the larger of two
 * lower bounds: the longest running visit, and all the work left split over the jobs.
 */
#include "analysis/StudyTimeLeft.h"

#include <algorithm>

namespace analysis {

std::optional<double> studySecondsLeft(const PlayedPace& played, const std::vector<RunningVisit>& running,
                                       double waitingScriptSeconds, unsigned jobs) {
    if (played.scriptSeconds <= 0.0) return std::nullopt;
    const double pace = played.wallSeconds / played.scriptSeconds;
    double longest = 0.0;
    double total = pace * waitingScriptSeconds;
    for (const RunningVisit& visit : running) {
        const double expected = pace * visit.scriptSeconds;
        const double left = std::max(expected - visit.runningFor, 0.0);
        longest = std::max(longest, left);
        total += left;
    }
    // With 10 s left on one visit, 30 s in total and 4 jobs, the split gives 7.5, so the longest
    // visit decides: 10. Zero jobs divide as one.
    const double left = std::max(longest, total / std::max(jobs, 1u));
    const bool anyLeft = !running.empty() || waitingScriptSeconds > 0.0;
    return anyLeft ? std::max(left, 1.0) : left;
}

}  // namespace analysis

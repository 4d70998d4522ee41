#pragma once
// A study trial's live frames (LiveFrames.h) with the operator's status line: the frames of another source,
// passed on as they are, and about twice a second of the visit's time one line on the operator's terminal,
// rewritten in place, "[study] P01 trial 2 of 4 (B-shop): 1m 05s, 3 items, spent 4.27, budget left 0.73,
// time left 2m 10s" (the budget and the time left when the trial has them; a budget overspent is shown as
// "over budget by 0.50").

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "session/visit/LiveFrames.h"

namespace session {

struct TrialStatus {
    std::string head;  // "P01 trial 2 of 4 (B-shop)"
    std::optional<std::int64_t> budgetCents;
    std::optional<double> timeLimit;  // seconds
};

// The status line for the cart's items and total after `seconds` of the visit.
std::string trialStatusLine(const TrialStatus& status, double seconds, int items, std::int64_t spentCents);

class TrialStatusFrames final : public LiveFrames {
public:
    TrialStatusFrames(std::unique_ptr<LiveFrames> frames, TrialStatus status, std::ostream& terminal)
        : frames_(std::move(frames)), status_(std::move(status)), terminal_(terminal) {}
    ~TrialStatusFrames() override;  // ends the line

    void attach(engine::World& world) override { frames_->attach(world); }
    std::optional<double> nextFrame(engine::World& world) override;
    void frameDone() override { frames_->frameDone(); }

private:
    std::unique_ptr<LiveFrames> frames_;
    TrialStatus status_;
    std::ostream& terminal_;
    double shown_ = -1.0;  // the visit's time of the line shown last
};

}  // namespace session

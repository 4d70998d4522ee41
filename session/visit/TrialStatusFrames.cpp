/*
 * Passes another source's live frames through and keeps a status line on the terminal. When the
 * line is due, nextFrame() builds it from the world's time and cart, then asks the wrapped source
 * for the frame. The destructor ends the line if one was shown.
 */
#include "session/visit/TrialStatusFrames.h"

#include <cmath>
#include <ostream>

#include <fmt/format.h>
#include <fmt/ostream.h>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "records/CsvFields.h"
#include "store/shoppingCart.h"

namespace session {

namespace {

constexpr double kShownEvery = 0.5;  // seconds of the visit between two status lines

std::string clock(double seconds) {
    // Rounded down and held at 0: 59.9 gives 59s, 65 gives 1m 05s, and a time limit already passed
    // shows 0s left.
    const auto whole = static_cast<long>(std::floor(std::max(seconds, 0.0)));
    return whole < 60 ? fmt::format("{}s", whole) : fmt::format("{}m {:02}s", whole / 60, whole % 60);
}

const store::shoppingCart* cartOf(engine::World& world) {
    for (engine::SceneObject* root : world.scene().roots())
        for (store::shoppingCart* cart : root->getComponentsInChildren<store::shoppingCart>(true)) return cart;
    return nullptr;
}

}  // namespace

std::string trialStatusLine(const TrialStatus& status, double seconds, int items, std::int64_t spentCents) {
    std::string line = fmt::format("[study] {}: {}, {} {}, spent {}", status.head, clock(seconds), items,
                                   items == 1 ? "item" : "items", records::cents(spentCents));
    if (status.budgetCents) {
        // With a budget of 500 and 550 spent, left is -50 and is shown as 50 over.
        const std::int64_t left = *status.budgetCents - spentCents;
        line += left >= 0 ? ", budget left " + records::cents(left) : ", over budget by " + records::cents(-left);
    }
    if (status.timeLimit) line += ", time left " + clock(*status.timeLimit - seconds);
    return line;
}

TrialStatusFrames::~TrialStatusFrames() {
    if (shown_ >= 0.0) fmt::print(terminal_, "\n");
}

std::optional<double> TrialStatusFrames::nextFrame(engine::World& world) {
    const double seconds = world.time().time();
    if (shown_ < 0.0 || seconds - shown_ >= kShownEvery) {
        const store::shoppingCart* cart = cartOf(world);
        // The carriage return rewrites the line in place, and the three spaces cover the tail of a
        // slightly longer one.
        fmt::print(terminal_, "\r{}   ",
                   trialStatusLine(status_, seconds, cart ? cart->total : 0, cart ? cart->totalCents() : 0));
        terminal_.flush();
        shown_ = seconds;
    }
    return frames_->nextFrame(world);
}

}  // namespace session

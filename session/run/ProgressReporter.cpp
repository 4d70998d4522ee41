/*
 * Thins out progress text by the clock and remembers in shown_ what stands on the line in place.
 * That memory tells the other methods what to blank out, redraw or end. With plain lines it stays
 * empty, so clear() and finish() write nothing.
 */
#include "session/run/ProgressReporter.h"

#include <ostream>

namespace session {

namespace {

engine::Clock& chosenClock(engine::Clock* given, std::unique_ptr<engine::SteadyClock>& own) {
    if (given != nullptr) return *given;
    own = std::make_unique<engine::SteadyClock>();
    return *own;
}

}  // namespace

// chosenClock() may fill ownClock_, which must therefore be declared before clock_ in the class,
// so that it is already constructed here.
ProgressReporter::ProgressReporter(std::ostream& err, ProgressMode mode, engine::Clock* clock)
    : err_(err), mode_(mode), clock_(chosenClock(clock, ownClock_)) {}

ProgressReporter::~ProgressReporter() { finish(); }

void ProgressReporter::show(const std::string& text, bool final) {
    if (mode_ == ProgressMode::Silent) return;
    const double interval = mode_ == ProgressMode::InPlace ? kInPlaceInterval : kLineInterval;
    // Text that comes too early is dropped, not queued: in place, after one shown at 5.00 s, one
    // at 5.05 s is skipped.
    if (!final && everShown_ && clock_.now() - shownAt_ < interval) return;
    draw(text);
}

void ProgressReporter::note(const std::string& line) {
    // Copied first, because clear() empties shown_.
    const std::string again = shown_;
    clear();
    err_ << line << '\n';
    if (!again.empty()) {
        err_ << again;
        shown_ = again;
    }
    err_.flush();
}

void ProgressReporter::finish() {
    everShown_ = false;  // the next job's first state is shown at once
    if (shown_.empty()) return;
    err_ << '\n';
    err_.flush();
    shown_.clear();
}

void ProgressReporter::draw(const std::string& text) {
    everShown_ = true;
    shownAt_ = clock_.now();
    if (mode_ == ProgressMode::Lines) {
        err_ << text << '\n';
    } else {
        // A shorter line leaves the end of the longer one before it: blank it out.
        const size_t longer = shown_.size() > text.size() ? shown_.size() - text.size() : 0;
        err_ << '\r' << text << std::string(longer, ' ');
        shown_ = text;
    }
    err_.flush();
}

void ProgressReporter::clear() {
    if (shown_.empty()) return;
    err_ << '\r' << std::string(shown_.size(), ' ') << '\r';
    shown_.clear();
}

}  // namespace session

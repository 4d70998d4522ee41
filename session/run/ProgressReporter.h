#pragma once
// The progress of a long job (a study's visits, a capture's panoramas, an aggregate's folders) as one line
// on standard error. On a terminal the line is rewritten in place (at most ten times a second); elsewhere
// (a log file, a batch job's output) it is a plain line at the start and then at most once every
// kLineInterval seconds; quiet, it is not shown at all. The last state is always shown.
//
// Lines of their own (a warning, a failure) go through note(), which keeps them from landing inside the
// line in place: the line is cleared, the note printed, and the line drawn again below it.

#include <iosfwd>
#include <memory>
#include <string>

#include "engine/Time.h"

namespace session {

enum class ProgressMode {
    Silent,   // no progress (quiet)
    InPlace,  // a terminal: one line rewritten
    Lines,    // plain lines, now and then
};

class ProgressReporter {
public:
    static constexpr double kLineInterval = 10.0;    // seconds between plain lines
    static constexpr double kInPlaceInterval = 0.1;  // seconds between rewrites of the line in place

    // The clock is borrowed; none: the steady clock.
    ProgressReporter(std::ostream& err, ProgressMode mode, engine::Clock* clock = nullptr);
    ProgressReporter(const ProgressReporter&) = delete;
    ProgressReporter& operator=(const ProgressReporter&) = delete;
    ~ProgressReporter();  // finish()

    // The progress now, shown when its mode's interval has passed; the last state (`final`) always.
    void show(const std::string& text, bool final = false);
    void note(const std::string& line);  // a line of its own, whatever the mode; `line` without its line feed
    void finish();                       // ends a line in place with a line feed; the next show() is shown

private:
    void draw(const std::string& text);
    void clear();

    std::ostream& err_;
    ProgressMode mode_;
    std::unique_ptr<engine::SteadyClock> ownClock_;
    engine::Clock& clock_;
    std::string shown_;  // the line in place now; empty when none
    double shownAt_ = 0.0;
    bool everShown_ = false;
};

}  // namespace session

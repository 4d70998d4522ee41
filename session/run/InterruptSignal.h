#pragma once
// Ctrl+C and a polite kill (SIGINT, SIGTERM) for a run, headless or live: while an InterruptSignal lives, either signal
// only raises a flag, which the run's frame loop reads after each frame to end the run as it would end at its
// last frame, so recordings close with their headers and files are left whole. A run holds one from before it
// claims anything until its results are written and its claims released, so no signal, a first or a second,
// cuts a run short between its first frame and its last file. The handlers in place before are put back when
// the last one goes. One made while another lives (a run inside another run, as tests make them) shares its
// handlers and its flag.

#include <cstdint>
#include <string>

namespace session {

class InterruptSignal {
public:
    InterruptSignal();  // installs the handlers and lowers the flag (the first one that lives)
    InterruptSignal(const InterruptSignal&) = delete;
    InterruptSignal& operator=(const InterruptSignal&) = delete;
    ~InterruptSignal();  // the previous handlers again (the last one that goes)

    static bool raised();  // a signal came since the flag was lowered
    static int signal();   // which one: SIGINT or SIGTERM; 0 when none came
    // The warning of a visit that the signal ends: "interrupted (or terminated) after frame N: the visit ends here".
    static std::string visitEndsAfter(uint64_t frames);
};

}  // namespace session

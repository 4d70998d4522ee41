#pragma once
// Where a visit's frames come from, and what that source adds to the visit's steps: a script played headless
// (VisitRun.h), the window's participant (PlayRun.h), a dead visit's recording and then the window (a resume).
// Visit::run() calls a source in this order, and stops at the first failure:
//
//   claim()    the visit's folder, and whatever else must hold before a session opens
//   session()  what the session runs in; attach() once it is open, before the scene loads
//   begin()    once the scene has loaded: the records opened and listening, visit.json's start written,
//              in the order the source needs
//   play()     the frames, each heard by the visit (Visit::frameEnded()), to the visit's end
//   end()      once the results are written and listed on `out`: what the source adds to them

#include <iosfwd>

#include "session/Session.h"
#include "session/run/RunFailure.h"

namespace session {

class Visit;
struct Playback;
struct VisitOutcome;

class VisitSource {
public:
    virtual ~VisitSource() = default;
    virtual RunResult<Visit> claim() = 0;
    virtual SessionOptions session() const = 0;
    virtual void attach(Session&) {}
    virtual RunStatus begin(Visit& visit, Session& session) = 0;
    virtual Playback play(Visit& visit, Session& session) = 0;
    virtual RunStatus end(const VisitOutcome& outcome, Session& session, std::ostream& out) = 0;
};

}  // namespace session

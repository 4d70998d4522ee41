#pragma once
// The replay in a window (ReplayWindow.h), watched and steered by hand:
//
//   Space            play or pause              Right / Left   one frame on or back (pauses)
//   Up / Down        five seconds on or back    N              the next event of the timeline
//   ] / [            twice or half the speed, from a quarter to sixteen times the visit's pace
//   Home             the start                  V              the view: participant, overview, free camera
//   H                the cart's heatmap so far, in a corner
//   W A S D, Q E     fly the free camera        mouse drag     turn it
//   a click on the timeline seeks there; Escape or closing the window ends the viewer.
//
// The window's title says the speed and whether it plays. Seeking back replays the visit from its start.

#include <iosfwd>

#include "session/replay/ReplayPainter.h"
#include "session/run/RunFailure.h"

namespace session {

class Replay;
class ReplayWindow;

// Shows the replay, first as `view`, until the window closes; the first failure of a frame or a picture.
RunStatus viewReplay(Replay& replay, ReplayPainter& painter, ReplayWindow& window, ReplayView view);

}  // namespace session

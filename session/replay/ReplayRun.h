#pragma once
// `aisle replay DIR`: a live visit's results folder replayed from its recording (Replay.h), its results
// folder left as it was. It opens the viewer's window (ReplayViewer.h) unless told otherwise: with --check it
// only plays the recording through, headless, and says how long it is. With --frames or --video it writes the replay's
// pictures at the visit's frame rate from --from to --to: the participant's view, or the overview from above and behind
// the head, with the overlay of ReplayOverlay.h; picture k shows the last recorded frame at or before --from + k / fps,
// as the live visit drew it.

#include <filesystem>
#include <iosfwd>
#include <optional>

#include "session/Session.h"
#include "session/replay/ReplayPainter.h"
#include "session/run/ExitCode.h"

namespace session {

struct ReplayOptions {
    std::filesystem::path folder{};  // the visit's results folder
    std::filesystem::path scenesDirectory = "scenes";
    std::filesystem::path planogram = {};  // read in place of the scene's own planogram file; empty: the scene's
    std::filesystem::path frames{};        // numbered PNGs go here; empty: none
    std::filesystem::path video{};         // the video file; empty: none
    ReplayView view = ReplayView::Participant;
    int width = SessionOptions::kDefaultWidth;  // the pictures'
    int height = SessionOptions::kDefaultHeight;
    std::optional<double> from{};  // seconds of the visit; none: its start
    std::optional<double> to{};    // none: its end
    bool check = false;            // only play the recording through, headless, and say what it holds
    bool progress = false;         // a progress line on `err`, rewritten as the pictures go (a terminal)
};

ExitCode runReplay(const ReplayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace session

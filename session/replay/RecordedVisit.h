#pragma once
// A visit's results folder as a replay reads it: visit.json, the recording's frames with the visit's time at
// the end of each, and the records that the replay shows beside the picture (events.csv for the timeline,
// fixations.csv for the current fixation and its areas of interest). Nothing in the folder is written.
//
// A folder without a visit.json or a recording, or whose recording holds a line that is not a recorded frame,
// is refused with one line. A record that is absent or cannot be read leaves its part of the overlay empty,
// with one warning naming the file when it is there but unreadable.

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <vector>

#include "records/EventsCsv.h"
#include "records/FixationsCsv.h"
#include "session/run/RunFailure.h"
#include "session/visit/VisitResume.h"

namespace session {

// Whether the timeline shows the event: a section jump, a look at a product, a purchase or removal, the
// checkout and its payment, a scene entered.
bool onTimeline(const records::EventRow& event);

struct RecordedVisit {
    std::filesystem::path folder{};
    ResumePoint recording{};                  // visit.json's start and the recording's complete frames
    std::vector<double> frameEnds{};          // the visit's time at the end of each recorded frame
    std::vector<records::EventRow> events{};  // those of the timeline (onTimeline())
    std::vector<records::FixationRow> fixations{};

    double seconds() const { return frameEnds.empty() ? 0.0 : frameEnds.back(); }  // the recording's length
    // The last frame whose end is at or before `seconds`: what the screen showed then (the first frame before it).
    size_t frameAt(double seconds) const;
    const records::FixationRow* fixationAt(double seconds) const;  // the fixation going on then; null for none
    std::optional<double> nextEvent(double seconds) const;         // the first event after then; none after the last

    // The folder's visit; BadCommandLine saying why it cannot be replayed. Warnings go to `err`.
    static RunResult<RecordedVisit> read(const std::filesystem::path& folder, std::ostream& err);
};

}  // namespace session

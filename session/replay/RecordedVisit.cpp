/*
 * Reads a recorded visit back from its results folder and answers what was going on at a given
 * time. read() needs the recording and fails without it, while events and fixations are optional
 * and end up empty when they cannot be had. Frame durations are summed into end times, which the
 * lookups search with a small tolerance.
 */
#include "session/replay/RecordedVisit.h"

#include <algorithm>
#include <ostream>

#include <fmt/ostream.h>

#include "engine/CompensatedSum.h"
#include "records/CsvRecord.h"

namespace session {

namespace {

// A moment on a frame's end counts as that frame's, whatever the rounding of the sum.
constexpr double kTimeTolerance = 1e-9;

// The record's rows when its file is there and readable; else none, with a warning when it is there.
template <class Row, size_t N>
std::vector<Row> optionalRecord(const std::filesystem::path& folder, const records::CsvRecord<Row, N>& record,
                                std::ostream& err) {
    // The error_code overload does not throw; a failed check counts as an absent file and gives no
    // warning.
    std::error_code error;
    if (!std::filesystem::exists(folder / record.file, error)) return {};
    codec::Result<std::vector<Row>> rows = records::readRecord(folder, record);
    if (rows) return std::move(rows).value();
    fmt::print(err, "[warning] {}; the replay shows nothing of it\n", rows.error().message());
    return {};
}

// Running totals of the frame durations: steps of 0.5, 0.25 and 0.25 s give ends of 0.5, 0.75 and
// 1.0. The compensated sum keeps rounding from building up over a long recording.
std::vector<double> frameEndsOf(const visit::VisitScript& frames) {
    std::vector<double> ends;
    ends.reserve(frames.steps().size());
    engine::CompensatedSum sum;
    for (const visit::VisitStep& step : frames.steps()) {
        sum.add(step.frame.seconds);
        ends.push_back(sum.value());
    }
    return ends;
}

}  // namespace

bool onTimeline(const records::EventRow& event) {
    // Looks at anything but a product are dropped here; the kinds below count whatever their
    // detail.
    if (event.event == "gaze_enter") return event.detail == "product";
    for (const char* kind : {"section_jump_start", "bought", "removed", "checkout", "finish", "scene_entered"})
        if (event.event == kind) return true;
    return false;
}

size_t RecordedVisit::frameAt(double seconds) const {
    // upper_bound finds the first end past the time, and the frame before it is the answer: with
    // ends 0.5, 1.0 and 1.5, a time of 1.0 finds index 2 and returns 1. An empty recording also
    // returns 0, so the result is an index only when there are frames.
    const auto after = std::upper_bound(frameEnds.begin(), frameEnds.end(), seconds + kTimeTolerance);
    return after == frameEnds.begin() ? 0 : static_cast<size_t>(after - frameEnds.begin()) - 1;
}

const records::FixationRow* RecordedVisit::fixationAt(double seconds) const {
    // Both ends are inclusive, so where one fixation ends as the next starts, the earlier row
    // wins.
    for (const records::FixationRow& row : fixations)
        if (row.start <= seconds + kTimeTolerance && seconds <= row.end + kTimeTolerance) return &row;
    return nullptr;
}

std::optional<double> RecordedVisit::nextEvent(double seconds) const {
    // Takes the first match in row order, which is the nearest event only if the rows are sorted
    // by time. The tolerance keeps a caller standing on an event from getting that same event
    // again.
    for (const records::EventRow& event : events)
        if (event.time > seconds + kTimeTolerance) return event.time;
    return std::nullopt;
}

RunResult<RecordedVisit> RecordedVisit::read(const std::filesystem::path& folder, std::ostream& err) {
    RunResult<ResumePoint> recording = readRecordedVisit(folder, folder / kRecordingFile);
    if (!recording) return recording.error();
    RecordedVisit visit{.folder = folder, .recording = std::move(recording).value()};
    visit.frameEnds = frameEndsOf(visit.recording.frames);
    visit.events = optionalRecord(folder, records::kEvents, err);
    // Filtering once here means nextEvent() stops only at events the timeline shows.
    std::erase_if(visit.events, [](const records::EventRow& event) { return !onTimeline(event); });
    visit.fixations = optionalRecord(folder, records::kFixations, err);
    return visit;
}

}  // namespace session

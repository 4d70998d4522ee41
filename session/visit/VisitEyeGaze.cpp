/*
 * Checks an eye tracker's samples against the length of the visit, and gives account of them once
 * the visit is over. Loading puts the samples on the visit's clock and turns a file away before it
 * can be played. The two reports read the same track after the frames have used it, because the
 * gaps and the frames without gaze are what the visit ran into, not properties of the file.
 */
#include "session/visit/VisitEyeGaze.h"

#include <algorithm>
#include <ostream>

#include <fmt/format.h>
#include <fmt/ostream.h>

#include "records/EyeGazeCsv.h"
#include "session/visit/VisitSummary.h"

namespace session {

namespace {

constexpr size_t kNamedGaps = 3;  // the gaps the run's summary names; the rest are counted

}  // namespace

RunResult<gaze::EyeGazeTrack> loadEyeGaze(const EyeGazeOptions& options, double visitSeconds) {
    const codec::Result<std::vector<records::EyeGazeRow>> rows = records::readEyeGaze(options.file);
    if (!rows) return RunFailure{ExitCode::LoadFailed, rows.error().message()};
    gaze::EyeGazeTrack track = gaze::EyeGazeTrack::of(rows.value(), options.offset);
    // Both times already include the offset. Only a track wholly before or wholly after the visit
    // is refused: with a 10 s visit and an offset of 2, samples from -5 to -3 s land at -3 to -1 s
    // and fail, while samples from 8 to 20 s land at 10 to 22 s, touch the end and pass.
    if (track.lastTime() < 0.0 || track.firstTime() > visitSeconds)
        return RunFailure{ExitCode::LoadFailed,
                          fmt::format("{}: its samples from {:.3f} s to {:.3f} s on the visit's clock (offset {} s) "
                                      "do not overlap the visit, from 0 s to {:.3f} s",
                                      options.file.string(), track.firstTime(), track.lastTime(), options.offset,
                                      visitSeconds)};
    return track;
}

records::VisitJson::EyeGaze eyeGazeReport(const EyeGazeOptions& options, const gaze::EyeGazeTrack& track) {
    records::VisitJson::EyeGaze report{.file = options.file.string(),
                                       .sha256 = fileSha256(options.file),
                                       .offset = options.offset,
                                       .samples = track.samples(),
                                       .framesWithoutGaze = track.framesWithout()};
    for (const gaze::GazeGap& gap : track.gaps()) report.gaps.push_back({gap.start, gap.end});
    return report;
}

void printEyeGaze(std::ostream& out, const EyeGazeOptions& options, const gaze::EyeGazeTrack& track) {
    const std::vector<gaze::GazeGap> gaps = track.gaps();
    fmt::print(out, "eye gaze: {}, {} samples; {} frames without gaze", options.file.string(), track.samples(),
               track.framesWithout());
    if (!gaps.empty()) fmt::print(out, " in {} {}", gaps.size(), gaps.size() == 1 ? "gap" : "gaps");
    // Five gaps print as "in 5 gaps: from ... , from ... , from ... and 2 more"; without gaps the
    // line ends after the frame count.
    for (size_t i = 0; i < std::min(gaps.size(), kNamedGaps); ++i)
        fmt::print(out, "{}from {:.3f} s to {:.3f} s", i == 0 ? ": " : ", ", gaps[i].start, gaps[i].end);
    if (gaps.size() > kNamedGaps) fmt::print(out, " and {} more", gaps.size() - kNamedGaps);
    fmt::print(out, "\n");
}

}  // namespace session

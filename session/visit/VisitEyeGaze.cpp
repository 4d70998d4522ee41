#include "session/visit/VisitEyeGaze.h"

#include <fmt/format.h>

#include "records/EyeGazeCsv.h"
#include "session/visit/VisitSummary.h"

namespace session {

RunResult<gaze::EyeGazeTrack> loadEyeGaze(const EyeGazeOptions& options, double visitSeconds) {
    const codec::Result<std::vector<records::EyeGazeRow>> rows = records::readEyeGaze(options.file);
    if (!rows) return RunFailure{ExitCode::LoadFailed, rows.error().message()};
    gaze::EyeGazeTrack track = gaze::EyeGazeTrack::of(rows.value(), options.offset);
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

}  // namespace session

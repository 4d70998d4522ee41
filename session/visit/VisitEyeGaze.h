#pragma once
// The eye tracker's samples a scripted visit casts its recorded gaze with (`run --visit ... --eye-gaze FILE`,
// records/EyeGazeCsv.h the file, gaze/EyeGazeTrack.h how a frame's direction is taken from it), and what
// visit.json says of them.

#include <filesystem>
#include <iosfwd>

#include "gaze/EyeGazeTrack.h"
#include "records/VisitJson.h"
#include "session/run/RunFailure.h"

namespace session {

struct EyeGazeOptions {
    std::filesystem::path file;  // empty: the gaze is the head's
    double offset = 0.0;         // seconds added to the file's times to put them on the visit's clock
};

// The file's track; LoadFailed naming the file (and the row) when it is refused, or when its samples,
// shifted by the offset, do not overlap the visit's `visitSeconds` from time 0.
RunResult<gaze::EyeGazeTrack> loadEyeGaze(const EyeGazeOptions& options, double visitSeconds);
// visit.json's account of the track after the visit: the file, its digest, the gaps the visit met.
records::VisitJson::EyeGaze eyeGazeReport(const EyeGazeOptions& options, const gaze::EyeGazeTrack& track);
// "eye gaze: FILE, N samples; M frames without gaze in K gaps: from A s to B s, ..." (the first few named).
void printEyeGaze(std::ostream& out, const EyeGazeOptions& options, const gaze::EyeGazeTrack& track);

}  // namespace session

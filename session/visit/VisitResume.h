#pragma once
// Resuming a live visit that died (a crash, a pulled cable, a power cut): what its results folder holds
// to go on from, checked before anything runs.
//
// A folder can be resumed when its visit.json says "running" (the process died) or "killed", and its
// recording (recording.visit, or the file given) holds recorded frames only. A cut last line of the
// recording is dropped: the visit goes on from the last complete frame. The replay then writes the study
// records of the recorded frames again from the start, the same rows by its determinism, so the records
// the replay rewrites are removed first (clearReplayedRecords()); what the dead process wrote after the
// recording's last frame is gone with it.

#include <cstdint>
#include <filesystem>

#include "session/run/RunFailure.h"
#include "session/visit/VisitScript.h"
#include "session/visit/VisitSummary.h"

namespace engine {
class Scene;
}

namespace session {

inline constexpr const char* kRecordingFile = "recording.visit";  // a live visit's recording, in its results

struct ResumePoint {
    VisitSummary started;  // visit.json's start: the scene, labels, start time, earlier resumes
    std::filesystem::path recording;
    std::uintmax_t recordingBytes;  // the recording up to the end of its last complete line
    visit::VisitScript frames;      // its complete frames
};

// The folder's visit as it can be resumed, with its recording in `recording`; BadCommandLine saying why not.
RunResult<ResumePoint> readResumePoint(const std::filesystem::path& folder, const std::filesystem::path& recording);
// The folder's visit and its recording's complete frames, however the visit ended; BadCommandLine saying why not.
RunResult<ResumePoint> readRecordedVisit(const std::filesystem::path& folder, const std::filesystem::path& recording);
// Whether `loaded` is the scene file the visit was in, byte for byte; BadCommandLine saying how it is not.
RunStatus sameScene(const ResumePoint& point, const std::filesystem::path& folder, const VisitSummary& loaded);
// Removes the records that the replay writes again; BadCommandLine naming the one that stays.
RunStatus clearReplayedRecords(const std::filesystem::path& folder);

}  // namespace session

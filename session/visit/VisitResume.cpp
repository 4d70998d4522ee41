/*
 * Reads a results folder back so that its visit can be resumed or replayed. The summary file gives
 * what was known at the start and the recording gives the frames; together they make a
 * ResumePoint. readResumePoint() takes only a visit that was cut off, readRecordedVisit() one with
 * any known end. sameScene() then compares the point with the scene now loaded, and
 * clearReplayedRecords() removes the old tables a replay writes again. Each refusal is a
 * RunFailure with the bad command line exit code.
 */
#include "session/visit/VisitResume.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

#include <fmt/format.h>

#include "codec/FileBytes.h"
#include "records/AoisCsv.h"
#include "records/EventsCsv.h"
#include "records/FixationsCsv.h"
#include "records/ProductsCsv.h"
#include "records/SamplesCsv.h"
#include "records/ShelfFacesCsv.h"
#include "records/VisitJson.h"
#include "session/visit/VisitResults.h"
#include "session/visit/VisitScript.h"

namespace session {

namespace {

// Inverts endName() by trying each listed value, so the two cannot disagree on spelling. A new
// VisitEnd must be added to this list, or a summary that ends with it is refused.
std::optional<VisitEnd> endNamed(std::string_view name) {
    for (VisitEnd end :
         {VisitEnd::Running, VisitEnd::Finished, VisitEnd::Quit, VisitEnd::BackKey, VisitEnd::Killed, VisitEnd::Failed})
        if (name == endName(end)) return end;
    return std::nullopt;
}

// What visit.json said at its start, and how the visit ended; none when its end is no visit's.
std::optional<VisitSummary> startedSummary(const records::VisitJson& visit) {
    const std::optional<VisitEnd> end = endNamed(visit.end);
    if (!end) return std::nullopt;
    // The frame count, the seconds, the cart and the log counts are not carried over: they belong
    // to the end of a visit, and endedJson() sets them afresh.
    VisitSummary summary;
    summary.scene = visit.scene;
    summary.script = visit.script;
    summary.fps = visit.fps;
    summary.labels = {visit.participant, visit.condition, visit.study};
    summary.started = visit.started;
    summary.sceneFile = visit.sceneFile;
    summary.sceneSha256 = visit.sceneSha256;
    summary.version = visit.version;
    summary.end = *end;
    summary.sampleRate = visit.sampleRate;
    for (const records::VisitJson::Source& source : visit.sceneSources)
        summary.sceneSources.push_back({source.file, source.sha256});
    // Earlier resumes are kept, so a visit resumed more than once does not lose its history.
    for (const records::VisitJson::Resume& resume : visit.resumed)
        summary.resumed.push_back({resume.frame, resume.time, resume.at});
    return summary;
}

RunFailure refused(std::string why) { return {ExitCode::BadCommandLine, std::move(why)}; }

// Refuses in three cases, each with its own message: the file cannot be read within the size
// limit, it does not parse as a summary, or its "end" names no known end.
RunResult<VisitSummary> readStarted(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / records::VisitJson::kFile;
    const codec::Result<std::vector<uint8_t>> bytes =
        codec::readUnlinkedFileBytes(file, records::VisitJson::kMaxFileBytes);
    if (!bytes)
        return refused(
            fmt::format("{}; {} is not the results folder of a visit", bytes.error().message(), folder.string()));
    const std::vector<uint8_t>& b = bytes.value();
    const codec::Result<records::VisitJson> visit =
        records::parseVisitJson(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()), file.string());
    if (!visit) return refused(fmt::format("{}: not a visit's summary: {}", file.string(), visit.error().reason));
    std::optional<VisitSummary> started = startedSummary(visit.value());
    if (!started)
        return refused(fmt::format("{}: not a visit's summary: \"end\" is \"{}\", which no visit ends as",
                                   file.string(), visit.value().end));
    return std::move(*started);
}

// The recording's frames up to its last complete line, and that line's end.
RunResult<ResumePoint> readRecording(VisitSummary started, const std::filesystem::path& folder,
                                     const std::filesystem::path& file, std::string_view use) {
    const codec::Result<std::vector<uint8_t>> bytes =
        codec::readUnlinkedFileBytes(file, visit::VisitScript::kMaxFileBytes);
    if (!bytes)
        return refused(fmt::format("{}; {} holds no recording to {}", bytes.error().message(), folder.string(), use));
    std::string_view text(reinterpret_cast<const char*>(bytes.value().data()), bytes.value().size());
    // Drops a last line that was cut short. "fps 60\nframe 0.0" keeps its first 7 bytes, up to and
    // with the newline. Without any newline rfind() gives npos, which wraps to 0 when 1 is added,
    // so the text is empty.
    text = text.substr(0, text.rfind('\n') + 1);
    try {
        visit::VisitScript frames = visit::VisitScript::parse(text, file.string());
        // An ordinary script parses too, so each step's kind is checked. Throwing the parser's own
        // error type lets one handler turn both failures into a refusal.
        for (const visit::VisitStep& step : frames.steps())
            if (step.kind != visit::StepKind::Frame)
                throw visit::VisitScriptError(
                    fmt::format("{}:{}: not a recorded frame; a live visit's recording holds recorded frames only",
                                file.string(), step.line));
        // The size is that of the shortened text, not of the file: it is the byte count
        // VisitRecorder::resume() needs to cut the file after its last whole line.
        return ResumePoint{std::move(started), file, text.size(), std::move(frames)};
    } catch (const visit::VisitScriptError& e) {
        return refused(e.what());
    }
}

// The files the scene was built from besides its own (its planogram) hold the bytes they held when the
// visit was recorded; else one error.
RunStatus sameSources(const ResumePoint& point, const std::filesystem::path& folder, const VisitSummary& loaded) {
    // Compares contents and not names, so a renamed source still matches. An empty hash matches
    // nothing, not even another empty one.
    const auto sameBytes = [](const SourceFile& a, const SourceFile& b) {
        return !a.sha256.empty() && a.sha256 == b.sha256;
    };
    const std::vector<SourceFile>& recorded = point.started.sceneSources;
    // The lists must agree in length and order as well. Two empty lists are equal, so a scene
    // without other sources passes.
    if (!std::ranges::equal(recorded, loaded.sceneSources, sameBytes))
        return refused(
            fmt::format("{}: the scene is not built from the files it was recorded with (its planogram), "
                        "so its recording would not replay",
                        folder.string()));
    return {};
}

}  // namespace

RunResult<ResumePoint> readResumePoint(const std::filesystem::path& folder, const std::filesystem::path& recording) {
    RunResult<VisitSummary> started = readStarted(folder);
    if (!started) return started.error();
    // "running" is written before the first frame and replaced at the end, so finding it still
    // there means the visit never got to write its end.
    if (started.value().end != VisitEnd::Running && started.value().end != VisitEnd::Killed)
        return refused(fmt::format(
            "{}: the visit has ended (\"{}\"); only one that died (\"running\") or was killed can be resumed",
            folder.string(), endName(started.value().end)));
    return readRecording(std::move(started).value(), folder, recording, "resume from");
}

RunResult<ResumePoint> readRecordedVisit(const std::filesystem::path& folder, const std::filesystem::path& recording) {
    RunResult<VisitSummary> started = readStarted(folder);
    if (!started) return started.error();
    return readRecording(std::move(started).value(), folder, recording, "replay");
}

// The scene's hash alone decides: the same bytes under another file name are accepted, and a
// summary without a hash is refused. The file names only choose which message is given, a
// different scene or a changed one.
RunStatus sameScene(const ResumePoint& point, const std::filesystem::path& folder, const VisitSummary& loaded) {
    if (!point.started.sceneSha256.empty() && point.started.sceneSha256 == loaded.sceneSha256)
        return sameSources(point, folder, loaded);
    if (point.started.sceneFile != loaded.sceneFile)
        return refused(fmt::format("{}: the visit was recorded in {}, not in {}", folder.string(),
                                   point.started.sceneFile, loaded.sceneFile));
    return refused(fmt::format("{}: {} has changed since the visit was recorded, so its recording would not replay",
                               folder.string(), loaded.sceneFile));
}

// Removing a file that is not there is no error, so a folder with only some of the tables passes.
// The first failure stops the work, and what was removed before it stays removed. The summary and
// the log are not on the list and are left in place.
RunStatus clearReplayedRecords(const std::filesystem::path& folder) {
    const auto gone = [&](const std::filesystem::path& path, const std::error_code& error) -> RunStatus {
        if (!error) return {};
        return refused(
            fmt::format("{}: cannot be removed for the replay to write it again: {}", path.string(), error.message()));
    };
    for (const char* name : {records::kEvents.file, records::kSamples.file, records::kProducts.file,
                             records::kAois.file, records::kFixations.file, records::kShelfFaces.file, kPointsFile}) {
        std::error_code error;
        std::filesystem::remove(folder / name, error);
        if (RunStatus status = gone(folder / name, error); !status) return status;
    }
    std::error_code error;
    // The pictures go with their folder, so faces from the earlier run cannot remain beside the
    // new ones.
    std::filesystem::remove_all(folder / records::kFacesFolder, error);
    return gone(folder / records::kFacesFolder, error);
}

}  // namespace session

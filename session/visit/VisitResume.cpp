#include "session/visit/VisitResume.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "codec/FileBytes.h"
#include "session/visit/VisitResults.h"
#include "session/visit/VisitScript.h"
#include "study/StudySettings.h"

namespace session {

namespace {

// A summary lists each purchase and removal; a larger file is no visit's and is refused unread.
constexpr uint64_t kMaxSummaryBytes = uint64_t{64} << 20;

using Json = nlohmann::json;

std::optional<VisitEnd> endNamed(std::string_view name) {
    for (VisitEnd end :
         {VisitEnd::Running, VisitEnd::Finished, VisitEnd::Quit, VisitEnd::BackKey, VisitEnd::Killed, VisitEnd::Failed})
        if (name == endName(end)) return end;
    return std::nullopt;
}

std::string label(const Json& json, const char* key) {
    const Json& value = json.at(key);
    return value.is_null() ? std::string() : value.get<std::string>();
}

// What visit.json said at its start, and how the visit ended; json's own exception on a missing or
// mistyped key.
VisitSummary startedSummary(const Json& json) {
    VisitSummary summary;
    summary.scene = json.at("scene").get<std::string>();
    summary.script = json.at("script").get<std::string>();
    summary.fps = json.at("fps").get<int>();
    summary.labels = {label(json, "participant"), label(json, "condition"), label(json, "study")};
    summary.started = json.at("started").get<std::string>();
    summary.sceneFile = json.at("sceneFile").get<std::string>();
    summary.sceneSha256 = label(json, "sceneSha256");
    summary.version = json.at("version").get<std::string>();
    const std::string end = json.at("end").get<std::string>();
    const std::optional<VisitEnd> named = endNamed(end);
    if (!named) throw std::runtime_error(fmt::format("\"end\" is \"{}\", which no visit ends as", end));
    summary.end = *named;
    if (json.contains("sampleRate")) summary.sampleRate = json.at("sampleRate").get<double>();
    if (json.contains("sceneSources"))
        for (const Json& source : json.at("sceneSources"))
            summary.sceneSources.push_back({source.at("file").get<std::string>(), label(source, "sha256")});
    if (json.contains("resumed"))
        for (const Json& resume : json.at("resumed"))
            summary.resumed.push_back({resume.at("frame").get<uint64_t>(), resume.at("time").get<double>(),
                                       resume.at("at").get<std::string>()});
    return summary;
}

RunFailure refused(std::string why) { return {ExitCode::BadCommandLine, std::move(why)}; }

RunResult<VisitSummary> readStarted(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kSummaryFile;
    const codec::Result<std::vector<uint8_t>> bytes = codec::readFileBytes(file, kMaxSummaryBytes);
    if (!bytes)
        return refused(
            fmt::format("{}; {} is not the results folder of a visit", bytes.error().message(), folder.string()));
    try {
        return startedSummary(Json::parse(bytes.value().begin(), bytes.value().end()));
    } catch (const std::exception& e) {
        return refused(fmt::format("{}: not a visit's summary: {}", file.string(), e.what()));
    }
}

// The recording's frames up to its last complete line, and that line's end.
RunResult<ResumePoint> readRecording(VisitSummary started, const std::filesystem::path& folder,
                                     const std::filesystem::path& file) {
    const codec::Result<std::vector<uint8_t>> bytes = codec::readFileBytes(file, visit::VisitScript::kMaxFileBytes);
    if (!bytes)
        return refused(
            fmt::format("{}; {} holds no recording to resume from", bytes.error().message(), folder.string()));
    std::string_view text(reinterpret_cast<const char*>(bytes.value().data()), bytes.value().size());
    text = text.substr(0, text.rfind('\n') + 1);
    try {
        visit::VisitScript frames = visit::VisitScript::parse(text, file.string());
        for (const visit::VisitStep& step : frames.steps())
            if (step.kind != visit::StepKind::Frame)
                throw visit::VisitScriptError(
                    fmt::format("{}:{}: not a recorded frame; a visit resumes from its recording only", file.string(),
                                step.line));
        return ResumePoint{std::move(started), file, text.size(), std::move(frames)};
    } catch (const visit::VisitScriptError& e) {
        return refused(e.what());
    }
}

// The files the scene was built from besides its own (its planogram) hold the bytes they held when the
// visit was recorded; else one error.
RunStatus sameSources(const ResumePoint& point, const std::filesystem::path& folder, const VisitSummary& loaded) {
    const auto sameBytes = [](const SourceFile& a, const SourceFile& b) {
        return !a.sha256.empty() && a.sha256 == b.sha256;
    };
    const std::vector<SourceFile>& recorded = point.started.sceneSources;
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
    if (started.value().end != VisitEnd::Running && started.value().end != VisitEnd::Killed)
        return refused(fmt::format(
            "{}: the visit has ended (\"{}\"); only one that died (\"running\") or was killed can be resumed",
            folder.string(), endName(started.value().end)));
    return readRecording(std::move(started).value(), folder, recording);
}

RunStatus sameScene(const ResumePoint& point, const std::filesystem::path& folder, const VisitSummary& loaded) {
    if (!point.started.sceneSha256.empty() && point.started.sceneSha256 == loaded.sceneSha256)
        return sameSources(point, folder, loaded);
    if (point.started.sceneFile != loaded.sceneFile)
        return refused(fmt::format("{}: the visit was recorded in {}, not in {}", folder.string(),
                                   point.started.sceneFile, loaded.sceneFile));
    return refused(fmt::format("{}: {} has changed since the visit was recorded, so its recording would not replay",
                               folder.string(), loaded.sceneFile));
}

RunStatus clearReplayedRecords(const std::filesystem::path& folder) {
    for (const char* name : {study::kEventsFile, study::kSamplesFile, study::kProductsFile, kPointsFile}) {
        std::error_code error;
        std::filesystem::remove(folder / name, error);
        if (error)
            return refused(fmt::format("{}: cannot be removed for the replay to write it again: {}",
                                       (folder / name).string(), error.message()));
    }
    return {};
}

}  // namespace session

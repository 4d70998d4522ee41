#include "session/visit/VisitResume.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>

#include <fmt/format.h>
#include <fmt/ostream.h>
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

std::optional<VisitSummary> readStarted(const std::filesystem::path& folder, std::ostream& err) {
    const std::filesystem::path file = folder / kSummaryFile;
    const codec::Result<std::vector<uint8_t>> bytes = codec::readFileBytes(file, kMaxSummaryBytes);
    if (!bytes) {
        fmt::print(err, "[error] {}; {} is not the results folder of a visit\n", bytes.error().message(),
                   folder.string());
        return std::nullopt;
    }
    try {
        return startedSummary(Json::parse(bytes.value().begin(), bytes.value().end()));
    } catch (const std::exception& e) {
        fmt::print(err, "[error] {}: not a visit's summary: {}\n", file.string(), e.what());
        return std::nullopt;
    }
}

// The recording's frames up to its last complete line, and that line's end.
std::optional<ResumePoint> readRecording(VisitSummary started, const std::filesystem::path& folder,
                                         const std::filesystem::path& file, std::ostream& err) {
    const codec::Result<std::vector<uint8_t>> bytes = codec::readFileBytes(file, visit::VisitScript::kMaxFileBytes);
    if (!bytes) {
        fmt::print(err, "[error] {}; {} holds no recording to resume from\n", bytes.error().message(), folder.string());
        return std::nullopt;
    }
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
        fmt::print(err, "[error] {}\n", e.what());
        return std::nullopt;
    }
}

// The files the scene was built from besides its own (its planogram) hold the bytes they held when the
// visit was recorded; else one error.
bool sameSources(const ResumePoint& point, const std::filesystem::path& folder, const VisitSummary& loaded,
                 std::ostream& err) {
    const auto sameBytes = [](const SourceFile& a, const SourceFile& b) {
        return !a.sha256.empty() && a.sha256 == b.sha256;
    };
    const std::vector<SourceFile>& recorded = point.started.sceneSources;
    if (!std::ranges::equal(recorded, loaded.sceneSources, sameBytes)) {
        fmt::print(err,
                   "[error] {}: the scene is not built from the files it was recorded with (its planogram), "
                   "so its recording would not replay\n",
                   folder.string());
        return false;
    }
    return true;
}

}  // namespace

std::optional<ResumePoint> readResumePoint(const std::filesystem::path& folder, const std::filesystem::path& recording,
                                           std::ostream& err) {
    std::optional<VisitSummary> started = readStarted(folder, err);
    if (!started) return std::nullopt;
    if (started->end != VisitEnd::Running && started->end != VisitEnd::Killed) {
        fmt::print(err,
                   "[error] {}: the visit has ended (\"{}\"); only one that died (\"running\") or was killed can be "
                   "resumed\n",
                   folder.string(), endName(started->end));
        return std::nullopt;
    }
    return readRecording(std::move(*started), folder, recording, err);
}

bool sameScene(const ResumePoint& point, const std::filesystem::path& folder, const VisitSummary& loaded,
               std::ostream& err) {
    if (!point.started.sceneSha256.empty() && point.started.sceneSha256 == loaded.sceneSha256)
        return sameSources(point, folder, loaded, err);
    if (point.started.sceneFile != loaded.sceneFile)
        fmt::print(err, "[error] {}: the visit was recorded in {}, not in {}\n", folder.string(),
                   point.started.sceneFile, loaded.sceneFile);
    else
        fmt::print(err, "[error] {}: {} has changed since the visit was recorded, so its recording would not replay\n",
                   folder.string(), loaded.sceneFile);
    return false;
}

bool clearReplayedRecords(const std::filesystem::path& folder, std::ostream& err) {
    for (const char* name : {study::kEventsFile, study::kSamplesFile, study::kProductsFile, kPointsFile}) {
        std::error_code error;
        std::filesystem::remove(folder / name, error);
        if (error) {
            fmt::print(err, "[error] {}: cannot be removed for the replay to write it again: {}\n",
                       (folder / name).string(), error.message());
            return false;
        }
    }
    return true;
}

}  // namespace session

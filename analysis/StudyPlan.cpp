/*
 * Turns the scripts of a command line into an ordered list of visits with shards, then into
 * manifest entries with digests. planStudy names, sorts and checks the visits without opening the
 * scripts; manifestVisits takes that plan and reads the files. Both need the same options, since
 * manifestVisits takes the session, the labels and the shard count from them again.
 */
#include "analysis/StudyPlan.h"

#include <algorithm>
#include <ostream>

#include <fmt/format.h>
#include <fmt/ostream.h>

#include "analysis/SessionFolder.h"
#include "codec/FileBytes.h"
#include "codec/Sha256.h"
#include "session/run/StudyLabels.h"

namespace analysis {

namespace {

// Scripts, scenes and planograms are text files of a few kilobytes; one this large is not digested.
constexpr uint64_t kMaxDigestedBytes = uint64_t{1} << 30;

}  // namespace

std::optional<std::string> digestOf(const std::filesystem::path& file) {
    const codec::Result<std::vector<uint8_t>> bytes = codec::readFileBytes(file, kMaxDigestedBytes);
    if (!bytes) return std::nullopt;
    return codec::sha256Hex(bytes.value());
}

std::optional<std::vector<PlannedVisit>> planStudy(const StudyRunOptions& options, std::ostream& err) {
    std::vector<PlannedVisit> visits;
    for (const std::filesystem::path& script : options.scripts) {
        const std::string name = session::folderLabel(script.stem().string());
        if (name.empty()) {
            fmt::print(err, "[error] {}: the script's name gives no participant name\n", script.string());
            return std::nullopt;
        }
        const std::string folder = options.session ? name + "/" + sessionFolder(*options.session) : name;
        visits.push_back({script, name, folder, 0});
    }
    // std::string compares bytes as unsigned chars, whatever the locale.
    std::stable_sort(visits.begin(), visits.end(),
                     [](const PlannedVisit& a, const PlannedVisit& b) { return a.folder < b.folder; });
    // Equal folders are neighbours after sorting, so comparing each with the one before finds
    // every duplicate. Scripts a/P01.txt and b/P01.txt have the same stem and therefore collide.
    for (size_t i = 0; i < visits.size(); ++i) {
        if (i > 0 && visits[i].folder == visits[i - 1].folder) {
            fmt::print(err, "[error] {} and {} both give the participant name \"{}\"\n", visits[i - 1].script.string(),
                       visits[i].script.string(), visits[i].name);
            return std::nullopt;
        }
        // Dealing the positions out in turn gives shards 0, 1, 2, 0, 1 for five visits and a count
        // of 3; the count must not be 0.
        visits[i].shard = static_cast<int>(i % static_cast<size_t>(options.shard.count));
    }
    return visits;
}

std::optional<std::vector<records::StudyManifest::Visit>> manifestVisits(const StudyRunOptions& options,
                                                                         const std::vector<PlannedVisit>& plan,
                                                                         std::ostream& err) {
    // A scene or planogram that cannot be read leaves an empty digest and the work goes on,
    // whereas an unreadable script ends it below.
    const std::string sceneSha256 = digestOf(options.sceneFile).value_or("");
    const std::string planogramSha256 = options.planogram ? digestOf(*options.planogram).value_or("") : "";
    std::vector<records::StudyManifest::Visit> visits;
    for (const PlannedVisit& planned : plan) {
        const std::optional<std::string> scriptSha256 = digestOf(planned.script);
        if (!scriptSha256) {
            fmt::print(err, "[error] {}: the script cannot be read\n", planned.script.string());
            return std::nullopt;
        }
        // The values are matched to the members by position, so their order must follow the
        // declaration of Visit.
        visits.push_back({planned.folder, planned.name, options.session.value_or(""), options.condition.value_or(""),
                          options.study.value_or(""), planned.script.string(), *scriptSha256, options.scene,
                          options.sceneFile.string(), sceneSha256, options.planogram ? options.planogram->string() : "",
                          planogramSha256, options.version, planned.shard, options.shard.count});
    }
    return visits;
}

}  // namespace analysis

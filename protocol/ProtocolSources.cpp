/*
 * Checks every trial of a study under every condition against the scene files and planograms on
 * disk and gathers the faults as messages. For each pair the scene is settled first, then the
 * planogram, with the one named inside the scene file as the last resort, and then the shopping
 * list is looked up in that planogram. Planograms are read once per path and kept for later pairs.
 * Each message carries the key that made the choice, so that it points at the entry of the study
 * to change.
 */
#include "protocol/ProtocolSources.h"

#include <map>
#include <set>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "codec/FileBytes.h"
#include "engine/SceneManager.h"
#include "store/Planogram.h"
#include "store/PlanogramSource.h"

namespace protocol {

namespace {

// A scene file is far smaller; a larger one is not looked into.
constexpr std::uint64_t kMaxSceneBytes = std::uint64_t{64} << 20;

struct Stock {                       // what a planogram offers a shopping list
    std::set<std::string> products;  // object paths
    std::set<std::string> sections;
    std::vector<std::string> errors;
};

// A setting as the key that gave it: the trial's, else its condition's, else the study's.
template <class T>
std::pair<T, std::string> chosen(const T& trial, size_t t, const T& condition, size_t c, const T& study,
                                 const char* key) {
    // The key travels with the value so that a fault names the level that set it: a scene left out
    // of trials[2] but given by conditions[0] is reported at conditions[0].scene.
    if (!trial.empty()) return {trial, fmt::format("trials[{}].{}", t, key)};
    if (!condition.empty()) return {condition, fmt::format("conditions[{}].{}", c, key)};
    return {study, key};
}

// Holds the protocol by reference, so the protocol must outlive it. One instance serves all pairs,
// since the kept planograms and the seen messages are shared between them.
class SourceCheck {
public:
    SourceCheck(const StudyProtocol& protocol, std::filesystem::path scenes)
        : protocol_(protocol), scenes_(std::move(scenes)) {}

    // Ends a pair at the first fault that later steps rest on (no scene, no scene file, a faulty
    // planogram), but reports all faults of the list's entries.
    void check(size_t t, size_t c) {
        const Trial& trial = protocol_.trials[t];
        const Condition& condition = protocol_.conditions[c];
        const auto [scene, sceneKey] = chosen(trial.scene, t, condition.scene, c, protocol_.scene, "scene");
        if (scene.empty())
            return fail(fmt::format("trials[{}]", t),
                        fmt::format("no scene: neither the trial, condition {} nor the study names one", condition.id));
        const std::filesystem::path sceneFile = engine::SceneManager::resolveIn(scenes_, scene);
        // With an error_code the file test does not throw; a path that cannot be looked at counts
        // as no scene.
        std::error_code error;
        if (!std::filesystem::is_regular_file(sceneFile, error))
            return fail(sceneKey, fmt::format("\"{}\" is not a scene: there is no {}", scene, sceneFile.string()));
        auto [planogram, planogramKey] =
            chosen(trial.planogram, t, condition.planogram, c, protocol_.planogram, "planogram");
        // The scene file chose this planogram, so its faults are laid on the key that chose the
        // scene.
        if (planogram.empty()) {
            planogram = scenePlanogram(sceneFile);
            planogramKey = sceneKey;
        }
        // A trial without a list needs nothing from a planogram, so for such a trial a missing or
        // faulty one is not reported.
        if (trial.task.list.empty()) return;
        if (planogram.empty())
            return fail(fmt::format("trials[{}].task.list", t),
                        fmt::format("the scene {} has no planogram to shop from", scene));
        const Stock& stock = stockOf(planogram);
        // Entries are not compared with a planogram that has errors, as its rows may be incomplete
        // and good entries would look unknown.
        for (const std::string& why : stock.errors) fail(planogramKey, why);
        if (!stock.errors.empty()) return;
        for (size_t i = 0; i < trial.task.list.size(); ++i)
            checkEntry(trial.task.list[i], stock, planogram, t, i, condition);
    }

    const ProtocolErrors& errors() const { return errors_; }

private:
    void checkEntry(const ListEntry& entry, const Stock& stock, const std::filesystem::path& planogram, size_t t,
                    size_t i, const Condition& condition) {
        const std::string path = fmt::format("trials[{}].task.list[{}]", t, i);
        if (!entry.product.empty() && stock.products.count(entry.product) == 0)
            fail(path + ".product", fmt::format("\"{}\" is not a product of the planogram {} (condition {})",
                                                entry.product, planogram.string(), condition.id));
        if (!entry.category.empty() && stock.sections.count(entry.category) == 0)
            fail(path + ".category", fmt::format("\"{}\" is not a section of the planogram {} (condition {})",
                                                 entry.category, planogram.string(), condition.id));
    }

    // The planogram file the scene file names, relative to its folder; empty when it names none.
    static std::filesystem::path scenePlanogram(const std::filesystem::path& sceneFile) {
        const codec::Result<std::vector<uint8_t>> bytes = codec::readFileBytes(sceneFile, kMaxSceneBytes);
        // An unreadable file comes out as no planogram; check() turns that into a fault only for a
        // trial with a list.
        if (!bytes) return {};
        // With exceptions off, broken JSON gives a discarded value, which is no object and leaves
        // by the return below.
        const nlohmann::json scene = nlohmann::json::parse(bytes.value(), nullptr, false);
        if (!scene.is_object() || !scene.contains(store::kPlanogramKey)) return {};
        const nlohmann::json& source = scene.at(store::kPlanogramKey);
        if (!source.is_object() || !source.contains("file") || !source.at("file").is_string()) return {};
        return sceneFile.parent_path() / source.at("file").get<std::string>();
    }

    const Stock& stockOf(const std::filesystem::path& file) {
        const auto found = stocks_.find(file);
        if (found != stocks_.end()) return found->second;
        // References into a std::map stay valid while other entries are added, so the caller may
        // go on using the returned stock.
        Stock& stock = stocks_[file];
        const store::Planogram planogram = store::readPlanogram(file);
        stock.errors = planogram.errors;
        for (const store::PlanogramRow& row : planogram.rows) {
            // Builds the path that a list entry's product is compared with as text: section Milk
            // and object WholeMilk give "Shelves/Milk/WholeMilk".
            stock.products.insert("Shelves/" + row.section + "/" + row.object);
            stock.sections.insert(row.section);
        }
        return stock;
    }

    void fail(const std::string& path, const std::string& why) {
        std::string message = fmt::format("{}: {}: {}", protocol_.file.string(), path, why);
        if (seen_.insert(message).second) errors_.push_back(std::move(message));
    }

    const StudyProtocol& protocol_;
    std::filesystem::path scenes_;
    std::map<std::filesystem::path, Stock> stocks_;
    std::set<std::string> seen_;  // a fault of a trial under several conditions is one message
    ProtocolErrors errors_;
};

}  // namespace

ProtocolErrors checkSources(const StudyProtocol& protocol, const std::filesystem::path& scenesFolder) {
    SourceCheck check(protocol, scenesFolder);
    for (size_t t = 0; t < protocol.trials.size(); ++t)
        for (size_t c = 0; c < protocol.conditions.size(); ++c) check.check(t, c);
    return check.errors();
}

}  // namespace protocol

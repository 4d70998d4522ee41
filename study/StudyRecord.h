#pragma once
// A visit's study records, kept as the visit goes (records/EventsCsv.h, SamplesCsv.h, ProductsCsv.h,
// AoisCsv.h and FixationsCsv.h declare their files and columns). The record listens to the world's store observers for
// what the store's components report, and is told of the end of every frame for what no component reports: the gaze's
// target and direction (the event system's ray, every record's one gaze), the head, the back key and scene changes. It
// keeps to whatever scene the world holds, so a visit that starts at the menu is recorded across every scene it enters.
//
// Times are simulated seconds since the record was opened, frames are counted from the same point.
// A file that cannot be written mid-way is one error on the world's log; what reached it stays.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "codec/Result.h"
#include "engine/Ref.h"
#include "platform/EventSystem.h"
#include "store/FloorPlace.h"
#include "store/StoreObserver.h"
#include "study/AoiDwells.h"
#include "study/AoiRegistry.h"
#include "study/CsvWriter.h"
#include "study/FixationFilter.h"
#include "study/FixationTargets.h"
#include "study/ProductCatalog.h"
#include "study/ProductLooks.h"
#include "study/StudySettings.h"

namespace engine {
class Scene;
class SceneObject;
class World;
}  // namespace engine

namespace study {

// The files that grow during a visit, started before the world is: so a folder that cannot take
// them is known before anything runs.
struct StudyFiles {
    // Starts events.csv, samples.csv and fixations.csv, header rows written, in the folder, which must exist.
    static codec::Result<StudyFiles> open(const std::filesystem::path& folder);

    std::filesystem::path folder;
    CsvWriter events;
    CsvWriter samples;
    CsvWriter fixations;
};

class StudyRecord final : public store::StoreObserver {
public:
    // Hears the world from now on; the world's scene is entered at time 0.
    StudyRecord(engine::World& world, StudyFiles files, const StudySettings& settings = {});
    StudyRecord(const StudyRecord&) = delete;
    StudyRecord& operator=(const StudyRecord&) = delete;
    ~StudyRecord() override;

    bool frameEnded();  // after each World::step; true when the frame entered a scene
    void resumed();     // a "resumed" event: the visit goes on live after the frame it has replayed to
    // The last event ("quit", "end", …), products.csv and aois.csv; everything flushed. Later calls do nothing.
    void finish(std::string_view event, std::string detail = {});

    void itemBought(const store::shoppingCart& cart, const store::Purchase& purchase) override;
    void itemRemoved(const store::shoppingCart& cart, const store::Removal& removal) override;
    void itemRefused(const store::shoppingCart& cart, const engine::SceneObject& item, double price) override;
    void panelChanged(const store::shoppingCart& cart, store::PanelStep step) override;
    void checkoutChanged(const store::shoppingCart& cart, store::CheckoutStep step) override;
    void buttonTriggered(const store::GazeButton& button, store::ButtonCall call) override;
    void productSelected(const store::productSelect& product) override;
    void productDeselected(const store::productSelect& product) override;
    void sectionJump(const store::SectionPanel& panel, std::string_view section, const engine::Vec3& from,
                     const engine::Vec3& to) override;
    void sectionLanded(const store::SectionPanel& panel, std::string_view section, const engine::Vec3& at) override;
    void trialPanelDismissed(const engine::Component& panel, std::string_view kind) override;

private:
    struct Event {
        std::string object{};
        std::optional<size_t> product{};  // fills the product, price and section columns
        std::string section{};
        std::string detail{};
    };
    struct Tally {
        int selected = 0;
        int bought = 0;
        int removed = 0;
        std::optional<int> atCheckout;  // at the last finish; none before one
    };
    struct Gazed {
        engine::Ref<engine::SceneObject> object;
        std::string path;
        std::string kind;  // "product", "label", "button" or "shelf"
        std::optional<size_t> product;
    };

    double now() const;
    std::int64_t frame() const;
    void enterScene();
    const platform::EventSystem* eventSystem();  // the scene's, looked for at most once a second until found
    void followGaze();
    void followAttention(const platform::RaycastResult* gaze);  // the areas and fixations of the frame's gaze
    void fixationEnded(const std::optional<Fixation>& fixation);
    void endAttention();  // the stays in areas and the fixation under way end, as at a new scene
    void sample();
    void event(std::string_view name, Event fields);
    void written(const codec::Status& status);  // one error on the log for a failure
    std::optional<size_t> productAt(const engine::SceneObject& object) const;
    void writeProducts();
    void writeAois();

    engine::World& world_;
    StudySettings settings_;
    std::filesystem::path folder_;
    CsvWriter events_;
    CsvWriter samples_;
    CsvWriter fixationsFile_;
    double startTime_;
    std::uint64_t startFrame_;
    const engine::Scene* scene_ = nullptr;
    double sceneLoadTime_ = 0.0;
    double nextSample_ = 0.0;
    std::vector<engine::Ref<store::FloorPlace>> places_;  // the entered scene's
    engine::Ref<platform::EventSystem> eventSystem_;
    double nextSearch_ = 0.0;  // when to look for an event system again
    std::vector<ProductEntry> products_;
    std::unordered_map<std::string, size_t> productIndex_;  // by path
    std::vector<Tally> tallies_;
    ProductLooks looks_;
    std::optional<Gazed> gazed_;
    AoiRegistry aois_;
    AoiDwells dwells_;
    FixationFilter fixations_;
    std::uint64_t gazeSamples_ = 0;  // given to the fixation filter so far
    FixationTargets targets_;
    std::vector<size_t> inside_;                    // the areas of the frame's gaze, kept to reuse its memory
    std::optional<size_t> closeUp_;                 // the product whose close-up is open
    std::optional<size_t> buying_;                  // the product whose buy button triggered last
    std::vector<std::optional<size_t>> cartItems_;  // the product of each of the cart's items
    bool finished_ = false;
};

}  // namespace study

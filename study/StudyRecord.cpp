/*
 * Records a visit to the store: events, samples and fixations go to their files as they happen,
 * and finish() writes the totals per product and per area. frameEnded() drives it once a frame,
 * noticing a new scene, following the gaze, sampling and flushing, while the store's callbacks add
 * events in between. A product is known by its index in products_, which the tallies, the looks,
 * the cart and the gaze share; that list only grows, so an index holds across scenes. Times count
 * from the record's construction.
 */
#include "study/StudyRecord.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "engine/Input.h"
#include "engine/JsonText.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "platform/EventSystem.h"
#include "records/AoisCsv.h"
#include "records/CsvFields.h"
#include "records/EventsCsv.h"
#include "records/FixationsCsv.h"
#include "records/ProductsCsv.h"
#include "records/SamplesCsv.h"
#include "store/GazeButton.h"
#include "store/ProductPack.h"
#include "store/SceneNames.h"
#include "store/StoreObservers.h"
#include "store/buyButton.h"
#include "store/productSelect.h"
#include "store/shoppingCart.h"
#include "study/StudyLogTexts.h"

namespace study {

namespace {

using records::decimal;
using records::seconds;

constexpr double kSampleTimeTolerance = 1e-9;  // a sample due at 1/30 s is taken at a frame ending there

std::string point(const engine::Vec3& p) {
    return fmt::format("{} {} {}", decimal(p.x, 3), decimal(p.y, 3), decimal(p.z, 3));
}

// Degrees in (-180, 180]: the head's pitch reads 350 when it looks 10 degrees up.
double signedDegrees(double degrees) { return degrees > 180.0 ? degrees - 360.0 : degrees; }

// The name alone is not enough: followGaze() dereferences a label's parent and takes it for the
// product, so the parent must exist and carry a pack.
bool isPriceLabel(const engine::SceneObject& object) {
    return object.name() == store::scene_names::kPriceLabel && object.parent() &&
           object.parent()->getComponent<store::ProductPack>();
}

// The box's centre and size as products.csv writes them, into the six fields given.
void writeBox(const std::optional<engine::Bounds>& box, std::array<std::optional<double>*, 6> fields) {
    // Without a box the fields stay as the caller left them.
    if (!box) return;
    const engine::Vec3 c = box->center;
    const engine::Vec3 size = box->size();
    const std::array values{c.x, c.y, c.z, size.x, size.y, size.z};
    for (size_t i = 0; i < fields.size(); ++i) *fields[i] = values[i];
}

// What the gaze rests on, as events.csv names it; none for what a study does not follow (walls, floor).
std::optional<std::string> gazeKind(const engine::SceneObject& object) {
    // The order of the tests decides: a product that also takes clicks is a product, and a button
    // below the shelves is a button, not a shelf.
    if (object.getComponent<store::ProductPack>()) return "product";
    if (isPriceLabel(object)) return "label";
    if (platform::EventSystem::handles(object, platform::PointerEventKind::Click)) return "button";
    // Shelf parts are told by the name of their topmost ancestor, however deep they lie.
    const engine::SceneObject* root = &object;
    while (root->parent()) root = root->parent();
    if (root->name() == "Shelves") return "shelf";
    return std::nullopt;
}

}  // namespace

// The files are opened before a record exists, so its constructor has no opening to fail. The
// first failure ends this, and files opened before it keep their header row.
codec::Result<StudyFiles> StudyFiles::open(const std::filesystem::path& folder) {
    codec::Result<CsvWriter> events =
        CsvWriter::open(folder / records::kEvents.file, records::header(records::kEvents));
    if (!events) return events.error();
    codec::Result<CsvWriter> samples =
        CsvWriter::open(folder / records::kSamples.file, records::header(records::kSamples));
    if (!samples) return samples.error();
    codec::Result<CsvWriter> fixations =
        CsvWriter::open(folder / records::kFixations.file, records::header(records::kFixations));
    if (!fixations) return fixations.error();
    return StudyFiles{folder, std::move(events).value(), std::move(samples).value(), std::move(fixations).value()};
}

StudyRecord::StudyRecord(engine::World& world, StudyFiles files, const StudySettings& settings)
    : world_(world),
      settings_(settings),
      folder_(std::move(files.folder)),
      events_(std::move(files.events)),
      samples_(std::move(files.samples)),
      fixationsFile_(std::move(files.fixations)),
      startTime_(world.time().time()),
      startFrame_(world.time().frameCount()),
      looks_(settings.minimumLookSeconds),
      aois_(settings.aois),
      dwells_(settings.minimumLookSeconds),
      fixations_(settings.fixations) {
    // The destructor takes the record off this list through world_, so the world must outlive the
    // record.
    store::StoreObservers::of(world_).add(*this);
    // now() is 0 here, so the visit's first row is scene_entered at time 0.
    enterScene();
    sample();
}

StudyRecord::~StudyRecord() { store::StoreObservers::of(world_).remove(*this); }

double StudyRecord::now() const { return world_.time().time() - startTime_; }

std::int64_t StudyRecord::frame() const { return static_cast<std::int64_t>(world_.time().frameCount() - startFrame_); }

bool StudyRecord::frameEnded() {
    const engine::Time& time = world_.time();
    // The load time comes back as a difference of two times, a rounding error away from the one kept.
    const double loadTime = time.time() - time.timeSinceLevelLoad();
    // The scene's address alone would miss a reload that lands at the same address; the load time
    // tells the two apart.
    const bool entered = &world_.scene() != scene_ || std::abs(loadTime - sceneLoadTime_) > kSampleTimeTolerance;
    // The new scene is entered before the gaze is followed, so gaze rows of this frame come after
    // scene_entered and find the new products.
    if (entered) enterScene();
    followGaze();
    if (world_.input().keyDown(engine::Key::Escape)) event("back_key", {});
    sample();
    // Flushing comes last, so that rows of this frame go out with it when a flush is due.
    written(events_.flushDue(now()));
    written(samples_.flushDue(now()));
    written(fixationsFile_.flushDue(now()));
    return entered;
}

void StudyRecord::resumed() {
    event("resumed", {.detail = fmt::format("after frame {} at {} s", frame(), seconds(now()))});
}

void StudyRecord::enterScene() {
    const engine::Scene& scene = world_.scene();
    scene_ = &scene;
    sceneLoadTime_ = world_.time().time() - world_.time().timeSinceLevelLoad();
    // A look under way counts up to this moment, and only if it reached the minimum.
    if (gazed_) looks_.end(now());
    gazed_.reset();
    // Closes the dwell and the fixation under way before aois_.enter() brings in the new scene, so
    // that no fixation spans two scenes.
    endAttention();
    places_ = store::floorPlaces(scene);
    // Dropping the event system and making the search due at once lets the next eventSystem() call
    // look through the new scene.
    eventSystem_ = {};
    nextSearch_ = now();
    buying_.reset();
    closeUp_.reset();
    // The mirror of the cart starts empty in each scene, while tallies_ is kept and adds up over
    // the whole visit.
    cartItems_.clear();
    for (ProductEntry& entry : productsOf(scene)) {
        // A path met before keeps its first entry, index and tallies, so a product in a scene
        // entered twice stays one row in the products file.
        if (productIndex_.contains(entry.path)) continue;
        // The size before the push is the new product's index. products_ and tallies_ must grow
        // together, as both are read by it.
        productIndex_.emplace(entry.path, products_.size());
        products_.push_back(std::move(entry));
        tallies_.emplace_back();
    }
    aois_.enter(scene);
    event("scene_entered", {.object = scene.name()});
}

// Looking through the scene every frame would cost more than the rest of the record; the input module
// adds an event system at its start, so a scene may gain one after it was entered.
const platform::EventSystem* StudyRecord::eventSystem() {
    // While there is none, the scene is searched at most once a second; one that is found is
    // returned without a search.
    if (!eventSystem_ && now() >= nextSearch_) {
        eventSystem_ = engine::Ref<platform::EventSystem>(world_.scene().findComponent<platform::EventSystem>());
        nextSearch_ = now() + 1.0;
    }
    return eventSystem_.get();
}

void StudyRecord::followGaze() {
    const platform::EventSystem* system = eventSystem();
    engine::SceneObject* hit = system ? system->gazeRaycast().object.get() : nullptr;
    // Comes before the return below: dwells and fixations need a sample every frame, not just when
    // the object changes.
    followAttention(system ? &system->gazeRaycast() : nullptr);
    // The stored object is tested by itself because a reference gone null would equal a hit of
    // nothing, and the gaze would stay open without its exit row.
    if (gazed_ && gazed_->object && gazed_->object.get() == hit) return;
    // Written from the stored path and kind, since the object itself may be gone by now.
    if (gazed_) event("gaze_exit", {.object = gazed_->path, .product = gazed_->product, .detail = gazed_->kind});
    gazed_.reset();
    // A hit of no kind leaves gazed_ empty, so walls and floor end a gaze but start none.
    std::optional<std::string> kind = hit ? gazeKind(*hit) : std::nullopt;
    if (kind) {
        // A label is logged under its own path but with the product it belongs to, its parent.
        const engine::SceneObject& product = *kind == "label" ? *hit->parent() : *hit;
        gazed_ = Gazed{engine::Ref<engine::SceneObject>(hit), hit->path(), std::move(*kind), productAt(product)};
        event("gaze_enter", {.object = gazed_->path, .product = gazed_->product, .detail = gazed_->kind});
    }
    // Only the product itself feeds the looks: moving from a pack to its price label ends the
    // look, though both rows name the same product.
    looks_.gaze(now(), gazed_ && gazed_->kind == "product" ? gazed_->product : std::nullopt);
}

void StudyRecord::followAttention(const platform::RaycastResult* gaze) {
    const engine::SceneObject* hit = gaze ? gaze->object.get() : nullptr;
    // Fills inside_ with the areas hit, which the dwells and the targets below both read, so it
    // has to come first.
    aois_.hits(hit, gaze ? gaze->worldPosition : engine::Vec3(0.0f), inside_);
    dwells_.gaze(now(), inside_);
    // gazeSamples_ must stay in step with the filter's own count: each goes up by one per call
    // here, also in frames without gaze. Skipping either call would shift every later fixation
    // onto the wrong samples.
    targets_.sample(gazeSamples_++, hit ? hit->path() : std::string(), inside_);
    const bool cast = gaze && gaze->cast;
    fixationEnded(fixations_.add(now(), cast ? std::optional(gaze->ray.direction) : std::nullopt));
    // Must follow fixationEnded(): the filter no longer needs the samples of a fixation it has
    // just returned, but targets_.of() still does.
    targets_.forgetBefore(fixations_.oldestNeeded());
}

void StudyRecord::fixationEnded(const std::optional<Fixation>& fixation) {
    if (!fixation) return;
    FixationTarget target = targets_.of(*fixation);
    // Sorted before the names are joined, so the order in the row follows the areas' kinds.
    aois_.sortByKind(target.aois);
    dwells_.fixation(fixation->start, target.aois);
    std::string names;
    // Areas A and B become "A;B", and a fixation on no area leaves the field empty.
    for (size_t aoi : target.aois) names += (names.empty() ? "" : ";") + aois_.aois()[aoi].name;
    const records::FixationRow row{.start = fixation->start,
                                   .end = fixation->end,
                                   .duration = fixation->end - fixation->start,
                                   .dirX = fixation->direction.x,
                                   .dirY = fixation->direction.y,
                                   .dirZ = fixation->direction.z,
                                   .dispersion = fixation->dispersionDegrees,
                                   .object = std::move(target.object),
                                   .aoi = std::move(names),
                                   .method = methodName(settings_.fixations.method),
                                   .gazeSource = gazeSourceName(settings_.gazeSource)};
    written(fixationsFile_.row(records::fields(records::kFixations, row)));
}

void StudyRecord::endAttention() {
    dwells_.end(now());
    fixationEnded(fixations_.end());
    // Cleared only after the last fixation has read its samples. Neither sample count restarts, so
    // they still agree in the next scene.
    targets_.clear();
}

void StudyRecord::sample() {
    const double t = now();
    // With a rate of 0 or less a sample is taken on each call.
    if (settings_.sampleRate > 0.0) {
        if (t + kSampleTimeTolerance < nextSample_) return;
        // Stepping from the due time, not from t, keeps the average rate: at 10 a second, a sample
        // due at 0.5 but taken at 0.51 is followed by one due at 0.6. After a stall until 2.0 the
        // due time jumps to just past 2.0, so the samples missed are not made up in a burst.
        nextSample_ = std::max(nextSample_ + 1.0 / settings_.sampleRate, t + kSampleTimeTolerance);
    }
    records::SampleRow row{.time = t, .frame = frame(), .place = std::string()};
    // Without a main camera the row is still written, with the head's fields left as they are and
    // the place empty.
    if (const engine::render::Camera* camera = engine::render::Camera::main(world_.scene())) {
        const engine::Transform& head = camera->object().transform();
        const engine::Vec3 p = head.position();
        const engine::Vec3 angles = head.eulerAngles();
        row.x = p.x, row.y = p.y, row.z = p.z;
        row.yaw = angles.y;
        row.pitch = signedDegrees(angles.x);
        row.place = store::placeAt(places_, p);
    }
    const platform::EventSystem* system = eventSystem();
    // Only an event system that reports the gaze as untracked gives 0; with no system at all the
    // value is 1.
    row.gazeValid = system && !system->gazeTracked() ? 0 : 1;
    if (system && system->gazeRaycast().hit()) {
        const platform::RaycastResult& gaze = system->gazeRaycast();
        const engine::Vec3 p = gaze.worldPosition;
        row.gazeObject = gaze.object->path();
        row.gazeX = p.x, row.gazeY = p.y, row.gazeZ = p.z;
    }
    written(samples_.row(records::fields(records::kSamples, row)));
}

void StudyRecord::event(std::string_view name, Event fields) {
    records::EventRow row{.time = now(),
                          .frame = frame(),
                          .event = std::string(name),
                          .object = std::move(fields.object),
                          .section = std::move(fields.section),
                          .detail = std::move(fields.detail)};
    // A product's section comes from its entry and replaces one given in fields. The index must be
    // one of products_.
    if (fields.product) {
        const ProductEntry& entry = products_[*fields.product];
        row.product = entry.item;
        row.priceCents = entry.priceCents;
        row.section = entry.section;
    }
    written(events_.row(records::fields(records::kEvents, row)));
}

// CsvWriter returns a failure once and success from then on, so a broken file logs one error and
// the visit goes on.
void StudyRecord::written(const codec::Status& status) {
    if (!status)
        world_.log().error(
            fmt::format("{}; the study record keeps what it wrote and takes no more", status.error().message()));
}

std::optional<size_t> StudyRecord::productAt(const engine::SceneObject& object) const {
    // None also for a product whose path was not in the catalogue when its scene was entered; its
    // events are then written without a product.
    if (!object.getComponent<store::ProductPack>()) return std::nullopt;
    const auto found = productIndex_.find(object.path());
    if (found == productIndex_.end()) return std::nullopt;
    return found->second;
}

void StudyRecord::buttonTriggered(const store::GazeButton& button, store::ButtonCall) {
    if (!dynamic_cast<const store::buyButton*>(&button)) return;
    const auto* pack = button.object().getComponentInParent<store::ProductPack>();
    // Remembers the product from the press until itemBought() or itemRefused() uses and clears it.
    // A buy button outside any pack sets none, so an earlier press cannot be credited.
    buying_ = pack ? productAt(pack->object()) : std::nullopt;
}

void StudyRecord::itemBought(const store::shoppingCart&, const store::Purchase& purchase) {
    // cartItems_ follows the cart position by position. An unknown product is pushed as an empty
    // slot too, or every later index would point at the wrong item.
    cartItems_.push_back(buying_);
    if (buying_) ++tallies_[*buying_].bought;
    event("bought", {.object = buying_ ? products_[*buying_].path : purchase.item.name(),
                     .product = buying_,
                     .detail = fmt::format("item {}", purchase.index + 1)});
    buying_.reset();
}

void StudyRecord::itemRemoved(const store::shoppingCart&, const store::Removal& removal) {
    std::optional<size_t> product;
    const auto index = static_cast<size_t>(removal.index);
    // An index beyond the mirror still gets its event, under the name the cart gave and without a
    // product.
    if (index < cartItems_.size()) {
        product = cartItems_[index];
        // Erasing moves later items down one place, to keep the mirror's positions in line with
        // the cart's.
        cartItems_.erase(cartItems_.begin() + removal.index);
    }
    if (product) ++tallies_[*product].removed;
    // Pages and slots count from 1 while the index counts from 0: index 0 is page 1 slot 1, and
    // index kPageSize is page 2 slot 1.
    const int page = removal.index / store::shoppingCart::kPageSize + 1;
    const int slot = removal.index % store::shoppingCart::kPageSize + 1;
    event("removed", {.object = product ? products_[*product].path : std::string(removal.name),
                      .product = product,
                      .detail = fmt::format("page {} slot {}", page, slot)});
}

void StudyRecord::itemRefused(const store::shoppingCart&, const engine::SceneObject& item, double) {
    event("refused", {.object = buying_ ? products_[*buying_].path : item.name(),
                      .product = buying_,
                      .detail = fmt::format("cart full: {} items", store::shoppingCart::kMaxItems)});
    // The refused item never enters cartItems_; the press is used up all the same.
    buying_.reset();
}

void StudyRecord::panelChanged(const store::shoppingCart& cart, store::PanelStep step) {
    // pageEnd() is read as one past the last item shown: kPageSize gives page 1 and kPageSize + 1
    // gives page 2. max() keeps an empty cart, with 0, on page 1.
    const int page = std::max(cart.pageEnd() - 1, 0) / store::shoppingCart::kPageSize + 1;
    switch (step) {
        case store::PanelStep::Opened: event("contents_opened", {.detail = fmt::format("page {}", page)}); break;
        case store::PanelStep::Closed: event("contents_closed", {}); break;
        case store::PanelStep::PageShown: event("page_shown", {.detail = fmt::format("page {}", page)}); break;
    }
}

void StudyRecord::checkoutChanged(const store::shoppingCart& cart, store::CheckoutStep step) {
    const std::string totals = fmt::format("{} items, {}", cart.total, records::cents(cart.totalCents()));
    switch (step) {
        case store::CheckoutStep::ToTill: event("checkout", {.detail = totals}); break;
        case store::CheckoutStep::Cancelled: event("cancel", {.detail = totals}); break;
        case store::CheckoutStep::Finished:
            // Zeroing every tally first fills the optionals that the loop below dereferences, and
            // keeps a second checkout from adding to the first. Without a finished checkout they
            // stay empty, which differs from 0.
            for (Tally& tally : tallies_) tally.atCheckout = 0;
            for (const std::optional<size_t>& item : cartItems_)
                if (item) ++*tallies_[*item].atCheckout;
            event("finish", {.detail = totals});
            break;
    }
}

// A held Fire1 and the click it ends in both open the close-up: opening it again counts once.
void StudyRecord::productSelected(const store::productSelect& product) {
    const std::optional<size_t> index = productAt(product.object());
    // index is tested first because two products outside the catalogue both give none; they would
    // compare equal and the second would lose its event.
    if (index && index == closeUp_) return;
    closeUp_ = index;
    if (index) ++tallies_[*index].selected;
    event("product_selected", {.object = product.object().path(), .product = index});
}

void StudyRecord::productDeselected(const store::productSelect& product) {
    // Only the product last opened clears the mark, so a late close of another one does not let
    // the current one count twice.
    if (closeUp_ == productAt(product.object())) closeUp_.reset();
}

void StudyRecord::sectionJump(const store::SectionPanel&, std::string_view section, const engine::Vec3&,
                              const engine::Vec3& to) {
    // With no product given, event() leaves the section named here as it is; the same holds for
    // the landing.
    event("section_jump_start", {.section = std::string(section), .detail = "to " + point(to)});
}

void StudyRecord::sectionLanded(const store::SectionPanel&, std::string_view section, const engine::Vec3& at) {
    event("section_jump_end", {.section = std::string(section), .detail = "at " + point(at)});
}

void StudyRecord::trialPanelDismissed(const engine::Component& panel, std::string_view kind) {
    event("panel_dismissed", {.object = panel.object().path(), .detail = std::string(kind)});
}

void StudyRecord::finish(std::string_view name, std::string detail) {
    // A second call does nothing, so the totals and the closing event are written once.
    if (finished_) return;
    finished_ = true;
    // Everything still open is closed before anything is totalled: the looks feed writeProducts(),
    // and the dwells and the last fixation feed writeAois().
    if (gazed_) event("gaze_exit", {.object = gazed_->path, .product = gazed_->product, .detail = gazed_->kind});
    gazed_.reset();
    looks_.end(now());
    endAttention();
    for (const StudyAoi* aoi : aois_.unmatched())
        world_.log().warning(
            fmt::format(fmt::runtime(log_texts::kAoiNotFound), engine::quote(aoi->name), engine::quote(aoi->object)));
    // Comes after the gaze_exit row above, so the closing event follows the end of the gaze it
    // cuts off.
    event(name, {.detail = std::move(detail)});
    // Flushed without waiting for flushDue(), whose second may not have passed; the last
    // fixation's row was only just added.
    written(events_.flush());
    written(samples_.flush());
    written(fixationsFile_.flush());
    writeProducts();
    writeAois();
}

void StudyRecord::writeProducts() {
    codec::Result<CsvWriter> opened =
        CsvWriter::open(folder_ / records::kProducts.file, records::header(records::kProducts));
    // A file that cannot be opened is logged and left out, and finish() still goes on to the
    // areas.
    if (!opened) return written(opened.error());
    CsvWriter& file = opened.value();
    for (size_t i = 0; i < products_.size(); ++i) {
        const ProductEntry& entry = products_[i];
        // i is the same product in all three lists. looks_ may hold fewer, and gives an empty
        // tally for a product never looked at.
        const LookTally& look = looks_.tally(i);
        const Tally& tally = tallies_[i];
        records::ProductRow row{.product = entry.path,
                                .brand = entry.brand,
                                .name = entry.name,
                                .amount = entry.amount,
                                .section = entry.section,
                                .row = entry.row,
                                .column = entry.column,
                                .priceCents = entry.priceCents,
                                .looks = look.looks,
                                .dwell = look.dwellSeconds,
                                .firstLook = look.firstLookSeconds,
                                .longestLook = look.longestSeconds,
                                .selected = tally.selected,
                                .bought = tally.bought,
                                .removed = tally.removed,
                                .atCheckout = tally.atCheckout};
        // The order must match writeBox(): the centre's x, y and z, then the size along x, y and
        // z.
        writeBox(entry.box, {&row.x, &row.y, &row.z, &row.width, &row.height, &row.depth});
        writeBox(entry.labelBox,
                 {&row.labelX, &row.labelY, &row.labelZ, &row.labelWidth, &row.labelHeight, &row.labelDepth});
        written(file.row(records::fields(records::kProducts, row)));
    }
    written(file.flush());
}

void StudyRecord::writeAois() {
    codec::Result<CsvWriter> opened = CsvWriter::open(folder_ / records::kAois.file, records::header(records::kAois));
    if (!opened) return written(opened.error());
    CsvWriter& file = opened.value();
    const std::vector<Aoi>& all = aois_.aois();
    for (size_t i = 0; i < all.size(); ++i) {
        // dwells_ counts by an area's place in this list, the same numbers that aois_.hits() puts
        // into inside_.
        const AoiTally& tally = dwells_.tally(i);
        // Revisits leave out the first entry: 3 entries give 2, and max() keeps an area never
        // entered at 0 instead of -1.
        records::AoiRow row{.aoi = all[i].name,
                            .kind = kindName(all[i].kind),
                            .entries = tally.entries,
                            .dwell = tally.dwellSeconds,
                            .firstEntry = tally.firstEntry,
                            .firstDwell = tally.firstDwell,
                            .revisits = std::max(tally.entries - 1, 0),
                            .fixations = tally.fixations,
                            .firstFixation = tally.firstFixation};
        writeBox(all[i].box, {&row.x, &row.y, &row.z, &row.width, &row.height, &row.depth});
        written(file.row(records::fields(records::kAois, row)));
    }
    // The writer is local to this function, so its rows are flushed here and any failure is
    // logged.
    written(file.flush());
}

}  // namespace study

/*
 * Builds the list of areas scene by scene and looks up which of them a gaze hit falls in. enter()
 * rebuilds the lookups exact_, subtree_ and rows_ for the new scene, while aois_ and index_ only
 * grow, so an index handed out earlier keeps its meaning. The study's areas take the first
 * indices, one for each element of study_, and the code relies on that match. hits() then combines
 * the object lookups, the row rectangles and the study boxes into one sorted list without
 * duplicates.
 */
#include "study/AoiRegistry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "store/GondolaFace.h"
#include "study/ProductCatalog.h"

namespace study {

namespace {

// An absent box adds nothing: the other one is returned, and the result is absent only if both
// are.
std::optional<engine::Bounds> unite(const std::optional<engine::Bounds>& a, const std::optional<engine::Bounds>& b) {
    if (!a || !b) return a ? a : b;
    return engine::Bounds::fromMinMax(glm::min(a->min(), b->min()), glm::max(a->max(), b->max()));
}

// The bits of i pick the high or low end per axis: 5 (binary 101) gives hi.x, lo.y, hi.z.
engine::Vec3 corner(const engine::Vec3& lo, const engine::Vec3& hi, int i) {
    return {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
}

// A box in a section's own axes, grown around world boxes seen in them.
struct LocalBox {
    // The ends start inverted, so the first corner widened replaces both.
    engine::Vec3 lo{std::numeric_limits<float>::max()};
    engine::Vec3 hi{-std::numeric_limits<float>::max()};

    // All eight corners are needed: once toLocal rotates the box, a different corner can be the
    // extreme on each axis.
    void widen(const engine::Bounds& box, const engine::Mat4& toLocal) {
        for (int i = 0; i < 8; ++i) {
            const engine::Vec3 local(toLocal * engine::Vec4(corner(box.min(), box.max(), i), 1.0f));
            lo = glm::min(lo, local);
            hi = glm::max(hi, local);
        }
    }
    bool empty() const { return lo.x > hi.x; }
    engine::Bounds world(const engine::Mat4& toWorld) const {  // the world-aligned box around it
        engine::Vec3 min(std::numeric_limits<float>::max());
        engine::Vec3 max(-std::numeric_limits<float>::max());
        for (int i = 0; i < 8; ++i) {
            const engine::Vec3 p(toWorld * engine::Vec4(corner(lo, hi, i), 1.0f));
            min = glm::min(min, p);
            max = glm::max(max, p);
        }
        return engine::Bounds::fromMinMax(min, max);
    }
};

LocalBox packsAndLabels(const std::vector<const ProductEntry*>& products, const engine::Mat4& toLocal) {
    LocalBox box;
    for (const ProductEntry* product : products)
        for (const std::optional<engine::Bounds>& part : {product->box, product->labelBox})
            if (part) box.widen(*part, toLocal);
    return box;
}

}  // namespace

std::string faceAoiName(const store::GondolaFace& face) { return "Shelves/" + face.name; }

const char* kindName(AoiKind kind) {
    switch (kind) {
        case AoiKind::Product: return "product";
        case AoiKind::Label: return "label";
        case AoiKind::Row: return "row";
        case AoiKind::Section: return "section";
        case AoiKind::Face: return "face";
        case AoiKind::Study: break;
    }
    return "study";
}

// matched_ reads study_.size() after the move into study_, which works because study_ is declared
// first. The names don't go into index_, so a scene area with the same name gets an entry of its
// own.
AoiRegistry::AoiRegistry(std::vector<StudyAoi> study) : study_(std::move(study)), matched_(study_.size(), false) {
    for (const StudyAoi& aoi : study_) aois_.push_back({aoi.name, AoiKind::Study, aoi.box});
}

void AoiRegistry::enter(const engine::Scene& scene) {
    exact_.clear();
    subtree_.clear();
    rows_.clear();
    for (size_t i = 0; i < study_.size(); ++i) {
        if (study_[i].object.empty()) continue;
        const engine::SceneObject* object = scene.find(study_[i].object);
        if (!object) continue;
        // The box comes from the first scene that has the object; later scenes bind the object
        // again but leave the box alone.
        if (!matched_[i]) aois_[i].box = collidersBox(*object);
        matched_[i] = true;
        bind(subtree_, *object, i);
    }
    addProducts(scene);
}

// emplace() leaves a known name untouched, so a name met again returns its old index and keeps its
// first kind and box. A new name is given aois_.size(), which is right only because the push
// follows at once.
size_t AoiRegistry::add(const std::string& name, AoiKind kind, const std::optional<engine::Bounds>& box) {
    const auto [at, added] = index_.emplace(name, aois_.size());
    if (added) aois_.push_back({name, kind, box});
    return at->second;
}

void AoiRegistry::bind(std::unordered_map<const engine::SceneObject*, Bound>& map, const engine::SceneObject& object,
                       size_t aoi) {
    // One object can carry several areas, such as a section with its face, so indices are
    // appended. The Ref stored beside the raw key lets hits() check that the entry still belongs
    // to that very object.
    Bound& bound = map[&object];
    bound.object = &object;
    bound.aois.push_back(aoi);
}

void AoiRegistry::addProducts(const engine::Scene& scene) {
    std::vector<const engine::SceneObject*> sections;
    ShelfRows rows;
    // rows holds pointers into this vector, so it must stay unchanged until addRows() has run.
    const std::vector<ProductEntry> entries = productsOf(scene);
    for (const ProductEntry& entry : entries) {
        const engine::SceneObject* product = scene.find(entry.path);
        if (!product) continue;
        bind(exact_, *product, add(entry.path, AoiKind::Product, entry.box));
        if (const engine::SceneObject* label = priceLabelOf(*product))
            bind(subtree_, *label, add(label->path(), AoiKind::Label, entry.labelBox));
        const engine::SceneObject* section = product->parent();
        if (!section) continue;
        auto met = std::find(sections.begin(), sections.end(), section);
        if (met == sections.end()) met = sections.insert(met, section);
        rows[{static_cast<size_t>(met - sections.begin()), entry.row}].push_back(&entry);
    }
    addRows(sections, rows);
    for (const engine::SceneObject* section : sections)
        bind(subtree_, *section, add(section->path(), AoiKind::Section, collidersBox(*section)));
    addFaces(scene);
}

// A row's rectangle spans its section's products along the shelf, and its own packs and labels upwards.
void AoiRegistry::addRows(const std::vector<const engine::SceneObject*>& sections, const ShelfRows& rows) {
    // Products are gathered per section first, because each row's width depends on the section's
    // other rows too.
    std::vector<std::vector<const ProductEntry*>> bySection(sections.size());
    for (const auto& [row, products] : rows)
        bySection[row.section].insert(bySection[row.section].end(), products.begin(), products.end());
    for (const auto& [row, products] : rows) {
        const engine::Transform& section = sections[row.section]->transform();
        const engine::Mat4 toLocal = section.worldToLocalMatrix();
        LocalBox box = packsAndLabels(products, toLocal);
        const LocalBox along = packsAndLabels(bySection[row.section], toLocal);
        // Only x is taken from the whole section: if a row's packs span 0.2 to 0.8 and the
        // section's products 0 to 1.2, the row's rectangle runs from 0 to 1.2 at the row's own
        // height.
        box.lo.x = along.lo.x;
        box.hi.x = along.hi.x;
        std::optional<engine::Bounds> world;
        if (!box.empty()) world = box.world(section.localToWorldMatrix());
        const size_t aoi = add(sections[row.section]->path() + "/row" + std::to_string(row.row), AoiKind::Row, world);
        // toLocal is the section's matrix at entry, and hits() uses this copy, so the rectangle
        // doesn't follow a section moved later.
        if (world) rows_.push_back({aoi, sections[row.section], toLocal, engine::Vec2(box.lo), engine::Vec2(box.hi)});
    }
}

void AoiRegistry::addFaces(const engine::Scene& scene) {
    for (const store::GondolaFace& face : store::gondolaFaces(scene)) {
        std::vector<const engine::SceneObject*> sections;
        std::optional<engine::Bounds> box;
        for (const std::string& path : face.sections)
            if (const engine::SceneObject* section = scene.find(path)) {
                sections.push_back(section);
                box = unite(box, collidersBox(*section));
            }
        // A face is listed even if none of its sections is found; it then has no box and nothing
        // bound to it.
        const size_t aoi = add(faceAoiName(face), AoiKind::Face, box);
        for (const engine::SceneObject* section : sections) bind(subtree_, *section, aoi);
    }
}

void AoiRegistry::hits(const engine::SceneObject* object, const engine::Vec3& point,
                       std::vector<size_t>& inside) const {
    inside.clear();
    const auto take = [&](const std::unordered_map<const engine::SceneObject*, Bound>& map,
                          const engine::SceneObject* o) {
        const auto found = map.find(o);
        if (found != map.end() && found->second.object.get() == o)
            inside.insert(inside.end(), found->second.aois.begin(), found->second.aois.end());
    };
    // Without an object the result stays empty; even the study's boxes are not tested.
    if (object) {
        take(exact_, object);
        // The walk starts at the object itself and climbs to the root, so a hit on a child of a
        // price label finds the label, then the section and face above it.
        for (const engine::SceneObject* o = object; o; o = o->parent()) take(subtree_, o);
        for (const Prism& row : rows_) {
            const engine::SceneObject* section = row.section.get();
            if (!section || !object->transform().isChildOf(section->transform())) continue;
            // Vec2 drops the depth, so a pack at the front and one at the back of the shelf are
            // treated alike.
            const engine::Vec2 local(row.toLocal * engine::Vec4(point, 1.0f));
            if (glm::all(glm::greaterThanEqual(local, row.min)) && glm::all(glm::lessThanEqual(local, row.max)))
                inside.push_back(row.aoi);
        }
        // i serves as the index into aois() as well, since the study's areas come first there.
        for (size_t i = 0; i < study_.size(); ++i)
            if (study_[i].box && study_[i].box->contains(point)) inside.push_back(i);
    }
    sortByKind(inside);
    // unique() drops only neighbours, so it needs the sort before it. A study area with both an
    // object and a box, for example, can arrive twice.
    inside.erase(std::unique(inside.begin(), inside.end()), inside.end());
}

// The order of the AoiKind enumerators is the sort order, so rearranging them changes the output.
// Study area 0, section 3 and product 5 come out as 5, 3, 0.
void AoiRegistry::sortByKind(std::vector<size_t>& aois) const {
    std::sort(aois.begin(), aois.end(),
              [&](size_t a, size_t b) { return std::pair(aois_[a].kind, a) < std::pair(aois_[b].kind, b); });
}

// enter() never resets matched_, so this covers all scenes entered so far. The pointers lead into
// study_ and are valid only as long as the registry.
std::vector<const StudyAoi*> AoiRegistry::unmatched() const {
    std::vector<const StudyAoi*> missing;
    for (size_t i = 0; i < study_.size(); ++i)
        if (!study_[i].object.empty() && !matched_[i]) missing.push_back(&study_[i]);
    return missing;
}

}  // namespace study

/*
 * Lists a scene's products and works out where each stands on its shelf from its local position.
 * productsOf() first walks the scene, filling the entries and noting each product's place under
 * its parent; then it numbers rows and columns parent by parent, and last lets the planogram's
 * numbers replace those. The entries keep their scene order throughout, because the numbering
 * sorts small records that refer to entries by index.
 */
#include "study/ProductCatalog.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/Collider.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "records/Cents.h"
#include "store/ProductPack.h"
#include "store/SceneNames.h"

namespace study {

namespace {

constexpr double kRowTolerance = 0.01;  // metres: packs standing on one board differ by less

struct Placed {
    // The index into the entries, which stays right while the Placed records are sorted.
    size_t entry;
    engine::Vec3 local;
};

// Numbers the rows and columns of one parent's products.
void placeOnShelf(std::vector<ProductEntry>& entries, std::vector<Placed> placed) {
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.local.y < b.local.y; });
    int row = 0;
    double rowHeight = 0.0;
    std::vector<Placed> inRow;
    // Orders the finished row by x and writes its numbers back; row still holds that row's number,
    // so this must run before row goes up.
    auto closeRow = [&] {
        std::sort(inRow.begin(), inRow.end(), [](const Placed& a, const Placed& b) { return a.local.x < b.local.x; });
        for (size_t i = 0; i < inRow.size(); ++i) {
            entries[inRow[i].entry].row = row;
            entries[inRow[i].entry].column = static_cast<int>(i) + 1;
        }
        inRow.clear();
    };
    for (const Placed& p : placed) {
        // Heights are compared with the row's lowest product, not with the neighbour: 0.500, 0.506
        // and 0.512 make two rows, since 0.512 lies 0.012 above 0.500.
        if (inRow.empty() || std::abs(p.local.y - rowHeight) >= kRowTolerance) {
            if (!inRow.empty()) closeRow();
            ++row;
            rowHeight = p.local.y;
        }
        inRow.push_back(p);
    }
    // The last row has no higher product after it to close it.
    if (!inRow.empty()) closeRow();
}

// A planogram's shelf and position stand for themselves, whatever the layout made of them.
void plannedPlace(ProductEntry& entry, const store::ProductPack& pack) {
    // Zero or less means the pack names no shelf or position, and the number from the layout
    // stays. Each of the two is replaced on its own.
    if (pack.shelfRow > 0) entry.row = pack.shelfRow;
    if (pack.shelfColumn > 0) entry.column = pack.shelfColumn;
}

}  // namespace

std::vector<ProductEntry> productsOf(const engine::Scene& scene) {
    std::vector<ProductEntry> entries;
    std::vector<const store::ProductPack*> packs;
    std::map<const engine::SceneObject*, std::vector<Placed>> byParent;
    for (engine::SceneObject* root : scene.roots())
        for (store::ProductPack* pack : root->getComponentsInChildren<store::ProductPack>(true)) {
            const engine::SceneObject& object = pack->object();
            const engine::SceneObject* parent = object.parent();
            // The size before the push below is the index this entry will get. Products at the
            // root share the null parent and are numbered together.
            byParent[parent].push_back({entries.size(), object.transform().localPosition()});
            packs.push_back(pack);
            entries.push_back({.path = object.path(),
                               .brand = pack->brand,
                               .name = pack->productName,
                               .amount = pack->amount,
                               .item = pack->modelName(),
                               .section = parent ? parent->name() : std::string(),
                               .priceCents = records::toCents(pack->price)});
            if (const auto* collider = object.getComponent<engine::Collider>()) entries.back().box = collider->bounds();
            if (const engine::SceneObject* label = priceLabelOf(object)) entries.back().labelBox = collidersBox(*label);
        }
    // The map goes by pointer, so the order of parents is arbitrary; it does not matter, as each
    // parent numbers only its own products.
    for (auto& [parent, placed] : byParent) placeOnShelf(entries, std::move(placed));
    for (size_t i = 0; i < entries.size(); ++i) plannedPlace(entries[i], *packs[i]);
    return entries;
}

std::optional<engine::Bounds> collidersBox(const engine::SceneObject& object) {
    std::optional<engine::Bounds> box;
    for (const engine::Collider* collider : object.getComponentsInChildren<engine::Collider>()) {
        if (!collider->isActiveAndEnabled()) continue;
        const engine::Bounds b = collider->bounds();
        box = box ? engine::Bounds::fromMinMax(glm::min(box->min(), b.min()), glm::max(box->max(), b.max())) : b;
    }
    return box;
}

const engine::SceneObject* priceLabelOf(const engine::SceneObject& product) {
    const engine::Transform* label = product.transform().find(store::scene_names::kPriceLabel);
    return label ? &label->object() : nullptr;
}

}  // namespace study

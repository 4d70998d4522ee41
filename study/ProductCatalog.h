#pragma once
// The products of a scene as a study names them: every object with a ProductPack, with its pack's
// texts and price, the section it stands in (its parent's name) and its place on that section's
// shelf. Rows are numbered from 1 at the bottom, by the product's height in its parent; columns from
// 1 at the lowest x along the shelf in the parent's own axes, within the row. Heights that differ by
// less than a centimetre are one row. A product placed by a planogram keeps the planogram's shelf
// row and position instead. Its box and its price label's (the product's child "PriceLabel") are the
// world-aligned boxes around their colliders, as they stand when the scene is entered.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/MathTypes.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace study {

struct ProductEntry {
    std::string path;  // the product object's path in its scene
    std::string brand;
    std::string name;  // the pack's productName
    std::string amount;
    std::string item;     // "<brand> <name> <amount>": what the cart's items are called
    std::string section;  // the parent's name; empty for a product at the root
    int row = 1;
    int column = 1;
    std::int64_t priceCents = 0;
    std::optional<engine::Bounds> box{};       // none without a collider
    std::optional<engine::Bounds> labelBox{};  // none without a label or one without a collider
};

std::vector<ProductEntry> productsOf(const engine::Scene& scene);  // in scene order, inactive ones too
// The world-aligned box around the enabled colliders of the object and those below it; none without one.
std::optional<engine::Bounds> collidersBox(const engine::SceneObject& object);
const engine::SceneObject* priceLabelOf(const engine::SceneObject& product);  // null without one

}  // namespace study

#pragma once
// The areas of interest of a visit's scenes, and which of them the gaze is in. Every scene entered adds
// its own, named after their objects, each once a visit:
//
//   product  a product's own collider (the object with a ProductPack, not its children)
//   label    its price label ("PriceLabel") and what is below it
//   row      a shelf row of a section, "SECTION/rowN" with products.csv's row: the gaze on anything of the
//            section within the rectangle, seen from the front, that spans the section's products along the
//            shelf and the row's own packs and labels upwards
//   section  a product's parent and everything below it
//   face     a gondola face, one side of an aisle (store/GondolaFace.h): its sections and everything
//            below them, "Shelves/NAME" with the face's name, "Shelves/aisle-1-left"
//   study    the study's own (StudyAois.h): an object and what is below it, or a world box around the
//            point the gaze meets, whatever it meets
//
// The study's come first, in their file's order, then the scenes' in the order met. A study area naming
// an object is in each scene that has the object.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/MathTypes.h"
#include "engine/Ref.h"
#include "study/ProductCatalog.h"
#include "study/StudyAois.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace store {
struct GondolaFace;
}

namespace study {

enum class AoiKind { Product, Label, Row, Section, Face, Study };

const char* kindName(AoiKind kind);                       // as aois.csv names it: "product", "label", …
std::string faceAoiName(const store::GondolaFace& face);  // "Shelves/aisle-1-left"

struct Aoi {
    std::string name;
    AoiKind kind = AoiKind::Study;
    std::optional<engine::Bounds> box;  // the world-aligned box around it; none without a collider in it
};

class AoiRegistry {
public:
    explicit AoiRegistry(std::vector<StudyAoi> study = {});

    void enter(const engine::Scene& scene);  // the scene's areas from now on, those new to the visit added
    // The areas the gaze is in, as indices into aois(), by kind as listed above and then in their order:
    // `object` the gaze ray met (null: none), at `point`.
    void hits(const engine::SceneObject* object, const engine::Vec3& point, std::vector<size_t>& inside) const;
    void sortByKind(std::vector<size_t>& aois) const;  // by kind as listed above, then in their order
    const std::vector<Aoi>& aois() const { return aois_; }
    std::vector<const StudyAoi*> unmatched() const;  // study areas naming an object that no scene entered had

private:
    struct Bound {
        engine::Ref<const engine::SceneObject> object;
        std::vector<size_t> aois;
    };
    struct Prism {  // a shelf row: a rectangle in its section's axes, through the section's depth
        size_t aoi;
        engine::Ref<const engine::SceneObject> section;
        engine::Mat4 toLocal;
        engine::Vec2 min, max;
    };

    struct ShelfRow {
        size_t section;  // in the order met, so that the rows come in the same order every run
        int row;
        auto operator<=>(const ShelfRow&) const = default;
    };
    using ShelfRows = std::map<ShelfRow, std::vector<const ProductEntry*>>;

    size_t add(const std::string& name, AoiKind kind, const std::optional<engine::Bounds>& box);
    void bind(std::unordered_map<const engine::SceneObject*, Bound>& map, const engine::SceneObject& object,
              size_t aoi);
    void addProducts(const engine::Scene& scene);
    void addRows(const std::vector<const engine::SceneObject*>& sections, const ShelfRows& rows);
    void addFaces(const engine::Scene& scene);

    std::vector<StudyAoi> study_;
    std::vector<bool> matched_;  // each study object's: some scene had it
    std::vector<Aoi> aois_;
    std::unordered_map<std::string, size_t> index_;                  // the scenes' areas by name
    std::unordered_map<const engine::SceneObject*, Bound> exact_;    // the entered scene's: the object itself
    std::unordered_map<const engine::SceneObject*, Bound> subtree_;  // it or anything below it
    std::vector<Prism> rows_;
};

}  // namespace study

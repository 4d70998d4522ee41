// study/AoiRegistry.h over a small store built here: two sections side by side in one plane, turned to face
// -z as the store's left-side sections are, their packs placed in aisle 1's left side by a planogram, and one
// across the aisle facing +z whose packs have no planogram place; each gaze hit is in the areas around it,
// innermost first.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "store/ProductPack.h"
#include "study/AoiRegistry.h"

namespace {

// Builds a small world of shelf sections and packs from plain colliders, lets the registry derive
// areas from it, and asks which of them a hit object and point fall in. The tests place their
// sections and packs first and call registry.enter afterwards, since the areas come from what the
// scene holds at that call. The registry answers with indexes into aois(), which hits turns into
// names so that expectations read as scene paths. Two areas belong to the study from the start:
// the box Door and the object Shelves/T, which a test may or may not build.
class AoiRegistryTest : public ::testing::Test {
protected:
    // The position is local to the parent. The size goes into the collider and not into the
    // transform's scale, so a label hung under a pack is not stretched by it.
    engine::SceneObject& object(const std::string& name, engine::SceneObject* parent, engine::Vec3 at,
                                engine::Vec3 size) {
        engine::SceneObject& o = world.scene().createObject(name, parent);
        o.transform().setLocalPosition(at);
        auto& box = o.addComponent<engine::BoxCollider>();
        box.size = size;
        return o;
    }
    // A yaw of 180 degrees flips the section's x and z axes: in a section at x 0, a pack at local
    // x 0.3 stands at world x -0.3.
    engine::SceneObject& section(const std::string& name, engine::Vec3 at, float yaw) {
        engine::SceneObject& s = world.scene().createObject(name, shelves);
        s.transform().setLocalPosition(at);
        s.transform().setLocalRotation(engine::quatFromEuler({0.0f, yaw, 0.0f}));
        // The unit collider takes its measure from the scale, 1.2 wide and 1.8 high about y 0.9.
        // The back thus reaches 0.6 to either side and up to y 1.8, which leaves bare parts beyond
        // the packs to look at.
        engine::SceneObject& back =
            object("Back", &world.scene().createObject("Shelf", &s), {0.0f, 0.9f, 0.25f}, {1.0f, 1.0f, 1.0f});
        back.transform().setLocalScale({1.2f, 1.8f, 0.03f});
        return s;
    }
    // A pack standing on a board at `height` in its section, with its price label on the edge below it, and
    // its planogram place when `aisle` is set.
    engine::SceneObject& product(const std::string& name, engine::SceneObject& in, float x, float height,
                                 int aisle = 0) {
        // A pack is placed by its middle, so half its height of 0.3 is added to stand its base on
        // the board: a height of 0.1 gives a centre at y 0.25 and a top at 0.4.
        engine::SceneObject& p = object(name, &in, {x, height + 0.15f, 0.0f}, {0.2f, 0.3f, 0.1f});
        auto& pack = p.addComponent<store::ProductPack>();
        pack.aisle = aisle;
        pack.side = aisle > 0 ? "left" : "";
        // The label's middle lies 0.025 under the pack's base, and 0.07 forward clears the pack's
        // front at 0.05.
        object("PriceLabel", &p, {0.0f, -0.175f, -0.07f}, {0.1f, 0.044f, 0.004f});
        return p;
    }
    engine::Vec3 centre(const std::string& path) const { return world.scene().find(path)->transform().position(); }
    // An empty path stands for a gaze that met nothing and goes on as a null object. The
    // registry's order is kept, so a test can check it.
    std::vector<std::string> hits(const std::string& path, const engine::Vec3& point) const {
        std::vector<size_t> inside;
        registry.hits(path.empty() ? nullptr : world.scene().find(path), point, inside);
        std::vector<std::string> names;
        for (size_t aoi : inside) names.push_back(registry.aois()[aoi].name);
        return names;
    }

    engine::World world{{.consoleLog = false}};
    // Has to come after world, as members are built in the order of their declaration and this one
    // creates its object in that world.
    engine::SceneObject* shelves = &world.scene().createObject("Shelves");
    study::AoiRegistry registry{{{"Door", "", engine::Bounds{{0.0f, 1.0f, 5.0f}, {1.0f, 1.0f, 1.0f}}},
                                 {"Second section", "Shelves/T", std::nullopt}}};
};

// Only Tea carries a planogram place, yet hits on S expect aisle-1-left too: the two sections
// share a face, and one placed pack is enough to name it. U's face has no placed pack and gets a
// number instead.
TEST_F(AoiRegistryTest, AGazeHitIsInTheAreasAroundItInnermostFirst) {
    engine::SceneObject& s = section("S", {0.0f, 0.0f, -2.0f}, 180.0f);
    product("Low", s, 0.3f, 0.1f);
    product("High", s, -0.3f, 0.6f);
    engine::SceneObject& t = section("T", {-1.3f, 0.0f, -2.0f}, 180.0f);
    product("Tea", t, 0.0f, 0.1f, 1);
    engine::SceneObject& u = section("U", {0.0f, 0.0f, 2.0f}, 0.0f);
    product("Umami", u, 0.0f, 0.1f);
    registry.enter(world.scene());

    // On S's back, at row 1's height: S's products span x from -0.4 to 0.4 in its axes (turned: 0.4 to -0.4).
    const engine::Vec3 back = centre("Shelves/S/Shelf/Back");
    // The point at back.x + 0.3 and y 0.2 is level with Low (y 0.1 to 0.4) but on High's side, so
    // a row runs across the width of the section's products and not just its own packs. At + 0.55
    // the point has left their 0.4 and keeps only section and face. Height 1.5 lies above High's
    // top at 0.9.
    const struct {
        const char* name;
        std::string object;
        engine::Vec3 point;
        std::vector<std::string> areas;
    } cases[] = {
        {"a product",
         "Shelves/S/Low",
         centre("Shelves/S/Low"),
         {"Shelves/S/Low", "Shelves/S/row1", "Shelves/S", "Shelves/aisle-1-left"}},
        {"its label",
         "Shelves/S/Low/PriceLabel",
         centre("Shelves/S/Low/PriceLabel"),
         {"Shelves/S/Low/PriceLabel", "Shelves/S/row1", "Shelves/S", "Shelves/aisle-1-left"}},
        {"the back beside the row's only pack, within the section's products",
         "Shelves/S/Shelf/Back",
         {back.x + 0.3f, 0.2f, back.z},
         {"Shelves/S/row1", "Shelves/S", "Shelves/aisle-1-left"}},
        {"the back beyond every product of the section",
         "Shelves/S/Shelf/Back",
         {back.x + 0.55f, 0.2f, back.z},
         {"Shelves/S", "Shelves/aisle-1-left"}},
        {"the back above the top row",
         "Shelves/S/Shelf/Back",
         {back.x, 1.5f, back.z},
         {"Shelves/S", "Shelves/aisle-1-left"}},
        {"the next section in the same plane: the same face, and the study's object",
         "Shelves/T/Tea",
         centre("Shelves/T/Tea"),
         {"Shelves/T/Tea", "Shelves/T/row1", "Shelves/T", "Shelves/aisle-1-left", "Second section"}},
        {"the section across the aisle, facing the other way",
         "Shelves/U/Umami",
         centre("Shelves/U/Umami"),
         {"Shelves/U/Umami", "Shelves/U/row1", "Shelves/U", "Shelves/face1"}},
        {"anything inside the study's box", "Shelves", {0.5f, 1.5f, 4.5f}, {"Door"}},
        {"nothing hit, though the point lies in the box", "", {0.0f, 1.0f, 5.0f}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hits(c.object, c.point), c.areas);
    }
}

TEST_F(AoiRegistryTest, AScenesAreasAreAddedOnceAVisitAndItsObjectsBoundAnew) {
    product("Low", section("S", {0.0f, 0.0f, -2.0f}, 180.0f), 0.3f, 0.1f);
    registry.enter(world.scene());
    const size_t first = registry.aois().size();
    EXPECT_EQ(registry.unmatched().size(), 1u) << "no T yet";
    registry.enter(world.scene());
    EXPECT_EQ(registry.aois().size(), first);
    EXPECT_EQ(registry.aois()[0].name, "Door") << "the study's first, in their order";
    // The study's two areas hold indexes 0 and 1 even though one is unmatched, so the scene's
    // first area lands at 2.
    EXPECT_EQ(registry.aois()[2].name, "Shelves/S/Low");
    EXPECT_EQ(registry.aois()[2].kind, study::AoiKind::Product);
    ASSERT_TRUE(registry.aois()[2].box);
    EXPECT_NEAR(registry.aois()[2].box->center.y, 0.25f, 1e-5f);
    // Asked after the second enter, so this hit depends on the objects bound by that call.
    EXPECT_EQ(hits("Shelves/S/Low", centre("Shelves/S/Low")).front(), "Shelves/S/Low");
}

}  // namespace

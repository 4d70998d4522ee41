// A small planogram's shelf rendered headless: the gondola, the facings of every product with its
// pack picture, and the price labels on the shelf edges, against a golden image.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/TypeRegistry.h"
#include "engine/render/RenderTypes.h"
#include "store/StoreTypes.h"
#include "tests/render/GoldenImage.h"
#include "tests/render/SceneRenderTest.h"

namespace {

struct PlanogramGolden : SceneRenderTest {};

TEST_F(PlanogramGolden, ASmallPlanogramShowsItsFacingsAndPriceLabels) {
    engine::render::registerRenderTypes(world.types());
    store::registerStoreTypes(world.types());
    ASSERT_TRUE(world.scenes().loadScene(std::filesystem::absolute("tests/store/data/SmallPlan.json").string()));
    frame();
    EXPECT_TRUE(matchesGolden(screenImage(), "small_planogram", {.channel = 16, .fraction = 0.02}));
}

}  // namespace

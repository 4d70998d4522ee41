/*
 * Queues pack pictures with a world's PackPainter and checks what comes back through the
 * callbacks. Each order carries a font, texts, a size and the callback that receives the picture,
 * and paintOrdered() is what runs the callbacks. The pictures kept in `delivered` live to the end
 * of the test, and the last order depends on that to get one of them back.
 */
#include "store/PackPainter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/World.h"

using store::PackPainter;
using store::PackPictureCache;

namespace {

// Loaded once, so the orders that must count as equal name the very same atlas. The path is
// relative, so the test has to run from the folder that holds scenes/.
const std::shared_ptr<const engine::render::FontAtlas>& font() {
    static const auto atlas = std::make_shared<const engine::render::FontAtlas>("scenes/fonts/DejaVuSans.ttf", 64);
    return atlas;
}

store::PackText text(const char* name) {
    return {"Dairy Hill", name, "1 L", "", "1.19", {0.18f, 0.55f, 0.34f, 1.0f}, engine::Color::white()};
}

// Packs painted together get what each would have painted alone, one picture for the packs that show the
// same, handed over in the order the packs ordered them.
TEST(PackPainter, PaintsEachDifferentPackOnceAndDeliversInOrder) {
    engine::World world{{.consoleLog = false}};
    PackPainter& painter = PackPainter::of(world);
    const engine::render::PixelSize size{144, 384};
    std::vector<PackPictureCache::Picture> delivered(4);
    // Entries 0 and 2 are the equal pair; the other two differ from them in the name alone.
    const char* names[] = {"Whole Milk", "Semi-Skimmed Milk", "Whole Milk", "Buttermilk"};
    std::vector<int> order;
    // The callbacks run in paintOrdered(), after the loop has ended, so each one holds its own
    // copy of `i`.
    for (int i = 0; i < 4; ++i)
        painter.order({font(), text(names[i]), size, [&, i](PackPictureCache::Picture picture) {
                           delivered[size_t(i)] = std::move(picture);
                           order.push_back(i);
                       }});
    EXPECT_FALSE(delivered[0]) << "nothing is painted before it is asked for";
    painter.paintOrdered();

    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(delivered[0], delivered[2]) << "the same pack is painted once";
    EXPECT_NE(delivered[0], delivered[1]);
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(delivered[size_t(i)]);
        EXPECT_EQ(delivered[size_t(i)]->pixels, store::paintPackPicture(*font(), text(names[i]), size).pixels)
            << names[i];
    }

    order.clear();
    painter.paintOrdered();
    EXPECT_TRUE(order.empty()) << "an order is delivered once";
    painter.order({font(), text("Whole Milk"), size, [&](const PackPictureCache::Picture& picture) {
                       EXPECT_EQ(picture, delivered[0]) << "a picture some pack holds is not painted again";
                       order.push_back(4);
                   }});
    painter.paintOrdered();
    EXPECT_EQ(order, std::vector<int>{4});
}

}  // namespace

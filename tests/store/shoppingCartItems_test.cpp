/*
 * Exercises stepSlot, which moves a marker through the slots of a loading volume, and the
 * shoppingCart with its purchases, removals, paged panel and totals. The cart tests call the cart
 * directly and then step the world, because flights, locks and the destruction of objects finish
 * only as frames run. A flight and the panel's lock last a second each, which sets the waits
 * between calls. Objects that may be destroyed are watched through engine::Ref, which tests false
 * once its object is gone.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Log.h"
#include "store/SlotStepper.h"
#include "tests/store/CartScene.h"
#include "tests/store/ScopedLocale.h"

using namespace store;
using namespace store::test;
using engine::Vec3;

namespace {

// Opens the panel and turns `pages` pages forward, a second apart.
void openOnPage(CartScene& scene, int pages) {
    scene.cart->ShowInfo();
    // Showing the panel and turning a page each take the panel's lock for a second. Waiting it out
    // here also lets the caller remove an item straight away.
    scene.stepSeconds(1.0);
    for (int i = 0; i < pages; ++i) {
        scene.cart->SigPagInfo();
        scene.stepSeconds(1.0);
    }
}

// Compares each pair once and counts two places within a centimetre as the same, so rounding
// cannot hide a slot that was given out twice. An empty or single-element list is distinct.
bool allDistinct(const std::vector<Vec3>& places) {
    for (size_t i = 0; i < places.size(); ++i)
        for (size_t j = i + 1; j < places.size(); ++j)
            if (glm::distance(places[i], places[j]) < 0.01f) return false;
    return true;
}

}  // namespace

TEST(SlotStepper, StepsInTheMarkersOwnAxesAndTakesAllThreeMovesWithoutAVolume) {
    engine::World world{{.consoleLog = false}};
    engine::Transform& marker = world.scene().createObject("dest").transform();
    marker.setEulerAngles({0.0f, 90.0f, 0.0f});  // own +x is the world's -z
    stepSlot(marker, {0.1f, 0.2f, 0.3f}, std::nullopt);
    // The turn maps own x onto world -z and own z onto world x: 2 * 0.1 gives z = -0.2 and 5 * 0.3
    // gives x = 1.5. Steps taken in world axes would end at (0.2, 0.2, 1.5) instead.
    expectNear(marker.position(), {1.5f, 0.2f, -0.2f});  // own (2 incX, incY, 5 incZ)
}

// A slot on the floor of the volume stays on its row whichever way the pose's height rounds, and
// in a turned cart the volume's own box, not the world box around it, bounds the row.
TEST(SlotStepper, APlaceOnAFaceOfTheTurnedVolumeIsInsideWhateverThePosesRounding) {
    for (const float noise : {-3e-8f, 0.0f, 3e-8f}) {
        SCOPED_TRACE(noise);
        engine::World world{{.consoleLog = false}};
        engine::Transform& cart = world.scene().createObject("cart").transform();
        cart.setPosition({12.5f, noise, -30.0f});
        cart.setEulerAngles({0.0f, 30.0f, 0.0f});
        engine::Transform& marker = world.scene().createObject("dest", &cart.object()).transform();
        marker.setLocalPosition({0.0f, 0.0f, 0.0f});
        // The box is given as centre and half size, so its floor lies at 0.3 - 0.3 = 0, exactly
        // the marker's height. The noise in the cart's height can then push the computed local
        // height to either side of the face.
        const LoadingVolume volume{cart.worldToLocalMatrix(), {{-0.155f, 0.3f, -0.39f}, {0.235f, 0.3f, 0.47f}}};
        const SlotSteps steps{kStep, 0.32f, kStep};
        // The marker is not reset between steps: it takes two steps along -x, and the third, which
        // would leave the box, returns x to 0 and moves one row along -z.
        for (const Vec3 next : {Vec3{-kStep, 0.0f, 0.0f}, Vec3{-2 * kStep, 0.0f, 0.0f}, Vec3{0.0f, 0.0f, -kStep}}) {
            stepSlot(marker, steps, volume);
            expectNear(marker.localPosition(), next);
        }
    }
}

TEST(ShoppingCartItems, LaysOutThreeSlotsBySixRowsByTwoLayersAndRefusesThe37th) {
    CartScene scene;
    scene.fill(36);
    // Slots fill along x first, then z, then y: item i has column i % 3, row i / 3 % 6 and layer i
    // / 18. Item 17 is therefore column 2, row 5 of the lower layer, and item 18 starts the upper
    // one.
    const struct {
        int item;
        Vec3 place;
    } places[] = {
        {0, {0.0f, 0.0f, 0.0f}},
        {1, {-kStep, 0.0f, 0.0f}},
        {2, {-2 * kStep, 0.0f, 0.0f}},
        {3, {0.0f, 0.0f, -kStep}},
        {17, {-2 * kStep, 0.0f, -5 * kStep}},
        {18, {0.0f, 0.32f, 0.0f}},
        {35, {-2 * kStep, 0.32f, -5 * kStep}},
    };
    for (const auto& p : places) {
        SCOPED_TRACE(p.item);
        expectNear(scene.cart->places()[static_cast<size_t>(p.item)], p.place);
        expectNear(scene.positionOf(p.item), p.place);
    }
    EXPECT_EQ(scene.cart->TextNArt->text, "Items:36");

    engine::LogCapture log(scene.world.log());
    // The Ref is taken at once because the refused clone is destroyed during the next step, after
    // which a plain reference would dangle.
    const engine::Ref<engine::SceneObject> refused = &scene.buy();
    scene.step();
    EXPECT_EQ(scene.cart->total, 36);
    EXPECT_EQ(scene.cart->items().size(), 36u);
    EXPECT_EQ(scene.cart->TextNArt->text, "Items:36");
    EXPECT_FALSE(scene.cart->isBuying);
    EXPECT_TRUE(log.texts().empty());
    EXPECT_FALSE(refused) << "a refused clone is destroyed";
}

TEST(ShoppingCartItems, RefusesAPurchaseWhileAnItemFliesAndTakesItASecondLater) {
    CartScene scene;
    scene.buy();
    scene.step(3);
    // Only 0.75 s of the first flight has passed, so this purchase is refused.
    const engine::Ref<engine::SceneObject> refused = &scene.buy();
    scene.step();  // the first item lands, one second after its purchase
    EXPECT_FALSE(refused);
    EXPECT_EQ(scene.cart->total, 1);
    EXPECT_FALSE(scene.cart->isBuying);
    scene.buy();
    // No frame has run since the purchase: the total counts an item when it is bought, not when it
    // lands.
    EXPECT_EQ(scene.cart->total, 2);
}

TEST(ShoppingCartItems, RefusesAbsentArgumentsSilentlyAndKeepsAnItemItAlreadyHolds) {
    CartScene scene;
    engine::LogCapture log(scene.world.log());
    scene.cart->Buy(nullptr, 1.0f, &scene.shelf->transform());
    const engine::Ref<engine::SceneObject> noOrigin = &scene.product();
    scene.cart->Buy(noOrigin.get(), 1.0f, nullptr);
    scene.fill(1);
    // An item already in the cart must be turned away without being destroyed, unlike the refused
    // product above, since the cart still holds it.
    scene.cart->Buy(scene.cart->items()[0].get(), 1.0f, &scene.shelf->transform());
    scene.step();
    EXPECT_FALSE(noOrigin);
    EXPECT_TRUE(scene.cart->items()[0]);
    EXPECT_EQ(scene.cart->total, 1);
    // The capture began before any call, so the single "Buy" belongs to fill(1) and the three
    // refused calls logged nothing.
    EXPECT_EQ(log.texts(), std::vector<std::string>{"Buy"});
}

TEST(ShoppingCartItems, TotalsLabelsReadTheCountAndThePriceInTheLocalesCurrency) {
    ScopedLocale locale("en_US.UTF-8");
    // Without this locale on the machine the currency texts below could not match, so the test
    // stops here rather than failing on each label.
    ASSERT_TRUE(locale.installed());
    CartScene scene;
    scene.fill(1, 1.5f);
    scene.fill(1, 2.25f);
    EXPECT_EQ(scene.cart->TextNArt->text, "Items:2");
    EXPECT_EQ(scene.cart->TextPrecio->text, "Total:$3.75");
    openOnPage(scene, 0);
    // Removing the 1.50 item moves the 2.25 item into display slot 1, which is why the second
    // removal names slot 1 again.
    scene.cart->removeItem(1);
    EXPECT_EQ(scene.cart->TextNArt->text, "Items:1");
    EXPECT_EQ(scene.cart->TextPrecio->text, "Total:$2.25");
    scene.stepSeconds(1.0);
    scene.cart->removeItem(1);
    EXPECT_EQ(scene.cart->TextNArt->text, "Items:0");
    EXPECT_EQ(scene.cart->TextPrecio->text, "Total:$0.00");
    EXPECT_EQ(scene.cart->total, 0);
    // With the cart empty, the placement marker is back on the first slot, ready for the next
    // purchase.
    expectNear(scene.dest(), scene.cart->firstSlot());
}

TEST(ShoppingCartItems, RemovesTheItemOfTheSlotOnTheCurrentPage) {
    // The removed index is page * 6 + slot - 1, so slot 2 on the second page is item 7. Slot 7 on
    // the first page would give 6, a real item of the next page, so the slot itself must be
    // range-checked and not just the resulting index.
    const struct {
        const char* name;
        int items;
        int pages;  // turned forward before the removal
        int slot;
        int removed;  // the item index, or -1 when nothing is removed
    } cases[] = {
        {"first page of four", 4, 0, 2, 1},
        {"full second page", 13, 1, 2, 7},
        {"second page holding items 6 and 7", 8, 1, 2, 7},
        {"a slot past the last item", 4, 0, 5, -1},
        {"slot 0", 4, 0, 0, -1},
        {"slot 7 of a full page", 13, 0, 7, -1},
        {"panel closed", 4, -1, 1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CartScene scene;
        scene.fill(c.items);
        if (c.pages >= 0) openOnPage(scene, c.pages);
        // A copy of the Refs, because the removal takes the entry out of the cart's own list; the
        // copy still shows which object was destroyed.
        const std::vector<engine::Ref<engine::SceneObject>> before = scene.cart->items();
        // Capturing starts after the purchases, so their "Buy" lines stay out and only the index
        // logged by the removal is left.
        engine::LogCapture log(scene.world.log());
        scene.cart->removeItem(c.slot);
        scene.step();
        if (c.removed < 0) {
            EXPECT_EQ(scene.cart->total, c.items);
            EXPECT_TRUE(log.texts().empty());
            continue;
        }
        EXPECT_EQ(log.texts(), std::vector<std::string>{std::to_string(c.removed)});
        EXPECT_EQ(scene.cart->total, c.items - 1);
        EXPECT_FALSE(before[static_cast<size_t>(c.removed)]);
        // Exactly one object may be gone; together with the check above, this rules out that a
        // neighbour was destroyed too.
        EXPECT_EQ(std::ranges::count_if(before, [](const auto& item) { return !item; }), 1);
    }
}

TEST(ShoppingCartItems, RefusesARemovalWithinASecondOfTheLastPanelAction) {
    CartScene scene;
    scene.fill(3);
    scene.cart->ShowInfo();
    // At 0.75 s the lock from ShowInfo still holds; the next frame makes it a full second. The
    // accepted removal takes the lock anew, so a further one 0.75 s later is refused as well.
    scene.step(3);
    scene.cart->removeItem(1);
    EXPECT_EQ(scene.cart->total, 3);
    scene.step();
    scene.cart->removeItem(1);
    EXPECT_EQ(scene.cart->total, 2);
    scene.step(3);
    scene.cart->removeItem(1);
    EXPECT_EQ(scene.cart->total, 2);
}

TEST(ShoppingCartItems, TheNextPurchaseTakesTheFirstFreePlace) {
    const struct {
        const char* name;
        // The order matters, since a removal shifts the later items down a slot: taking 3 and then
        // 1 frees places 2 and 0 of the original four.
        std::vector<int> removals;  // slots, a second apart, on the first page
        Vec3 next;
    } cases[] = {
        {"the only item", {1}, {0.0f, 0.0f, 0.0f}},
        {"the first of four", {1}, {0.0f, 0.0f, 0.0f}},
        {"the second of four", {2}, {-kStep, 0.0f, 0.0f}},
        {"the last of four", {4}, {0.0f, 0.0f, -kStep}},
        {"the third, then the first", {3, 1}, {0.0f, 0.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CartScene scene;
        // Converted to std::string so that the text is compared, not the two pointers.
        scene.fill(std::string(c.name) == "the only item" ? 1 : 4);
        openOnPage(scene, 0);
        for (const int slot : c.removals) {
            scene.cart->removeItem(slot);
            scene.stepSeconds(1.0);
        }
        scene.fill(3);
        // New items go to the end of the list, so the third from last is the first of the three
        // just bought. The other two must skip places still in use, which the distinctness check
        // covers.
        expectNear(scene.cart->places()[scene.cart->places().size() - 3], c.next);
        EXPECT_TRUE(allDistinct(scene.cart->places()));
    }
}

TEST(ShoppingCartItems, BuyingWithThePanelOpenClosesItOnlyWhenTheLockIsFree) {
    for (const bool lockFree : {true, false}) {
        SCOPED_TRACE(lockFree ? "lock free" : "lock held");
        CartScene scene;
        scene.fill(2);
        scene.cart->ShowInfo();
        // The purchase is accepted either way; the half second only keeps the panel's lock held,
        // so the panel cannot close and the first two items stay on display.
        scene.stepSeconds(lockFree ? 1.0 : 0.5);
        scene.buy();
        EXPECT_EQ(scene.cart->total, 3);
        EXPECT_EQ(scene.cart->showing, !lockFree);
        EXPECT_EQ(scene.cart->CartOK->activeSelf(), lockFree);
        scene.stepSeconds(1.0);
        for (int i = 0; i < 2; ++i) {
            const Vec3 inCart = scene.cart->places()[static_cast<size_t>(i)];
            expectNear(scene.positionOf(i), lockFree ? inCart : displayPosition(i + 1));
        }
        expectNear(scene.positionOf(2), scene.cart->places()[2]);
    }
}

TEST(ShoppingCartItems, AnItemRemovedInFlightEndsItsFlightWithoutItsObject) {
    CartScene scene;
    scene.fill(1);
    scene.cart->ShowInfo();
    scene.step(2);
    scene.buy();  // the panel stays open: the lock is held
    scene.step(2);
    // Four frames after ShowInfo the lock is free again, while the item bought two frames ago is
    // only halfway through its flight. The flight must still run out and clear isBuying, or no
    // further purchase would be accepted.
    scene.cart->removeItem(2);
    EXPECT_EQ(scene.cart->total, 1);
    scene.stepSeconds(1.0);
    EXPECT_FALSE(scene.cart->isBuying);
    scene.buy();
    EXPECT_EQ(scene.cart->total, 2);
}

TEST(ShoppingCartItems, ARemovalPastTheSecondPageKeepsItsPageOrTheOneBeforeWhenItEmpties) {
    const struct {
        const char* name;
        int items;
        int pages;
        int slot;
        int pageEnd;              // after the removal
        std::vector<bool> shown;  // the display slots
    } cases[] = {
        {"full second page", 13, 1, 2, 12, {true, true, true, true, true, true}},
        {"short second page", 9, 1, 1, 8, {true, true, false, false, false, false}},
        {"emptied third page", 13, 2, 1, 12, {true, true, true, true, true, true}},
        {"emptied second page of one", 7, 1, 1, 6, {true, true, true, true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CartScene scene;
        scene.fill(c.items);
        openOnPage(scene, c.pages);
        scene.cart->removeItem(c.slot);
        EXPECT_EQ(scene.cart->pageEnd(), c.pageEnd);
        EXPECT_EQ(scene.slotsShown(), c.shown);
        scene.stepSeconds(1.0);
        // Subtracting 1 keeps a full page on itself: an end of 12 gives 11 / 6 * 6 = 6, while 12 /
        // 6 * 6 = 12 would leave the loop nothing to check.
        const int first = (c.pageEnd - 1) / shoppingCart::kPageSize * shoppingCart::kPageSize;
        for (int i = first; i < c.pageEnd; ++i) expectNear(scene.positionOf(i), displayPosition(i % 6 + 1));
        EXPECT_EQ(scene.cart->antPag->activeSelf(), c.pageEnd > 6);
    }
}

TEST(ShoppingCartItems, TheTotalIsExactInCents) {
    CartScene scene;
    scene.fill(36, 2.79f);
    EXPECT_EQ(scene.cart->totalCents(), 10044);
    // Compared without tolerance: 36 * 279 = 10044 cents must give the float nearest to 100.44,
    // which adding up 2.79f 36 times need not do.
    EXPECT_EQ(scene.cart->totalprice, 100.44f);
    openOnPage(scene, 0);
    scene.cart->removeItem(1);
    EXPECT_EQ(scene.cart->totalCents(), 9765);
    EXPECT_EQ(scene.cart->totalprice, 97.65f);
}

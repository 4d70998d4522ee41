/*
 * Checks how the cart's contents panel pages its items through six display slots and when it
 * accepts being opened or closed. The paging tests give expectPages a list of operations with the
 * state due after each one. It drives a single cart through the list, so every row starts from the
 * state the row before it left. The last two tests drive the cart themselves, since one looks at
 * it between two moves and the other takes a slot away.
 */
#include <gtest/gtest.h>

#include "tests/store/CartScene.h"

using namespace store;
using namespace store::test;
using engine::Vec3;

namespace {

enum class Op { Show, Next, Previous, Hide };

void run(shoppingCart& cart, Op op) {
    switch (op) {
        case Op::Show: cart.ShowInfo(); break;
        case Op::Next: cart.SigPagInfo(); break;
        case Op::Previous: cart.AntPagInfo(); break;
        case Op::Hide: cart.HideInfo(); break;
    }
}

// pageEnd is one past the last item of the page, counted over the whole cart: the second page of
// 13 items has firstShown 6, shownCount 6 and pageEnd 12. It is 0 when the panel is closed or the
// cart is empty.
struct PanelState {
    Op op;
    int pageEnd;
    int firstShown;  // index of the first item on display, -1 for none
    int shownCount;
    bool sigPag;
    bool antPag;
};

// Runs each operation a second after the previous one and checks the panel once its moves are done.
void expectPages(int items, const std::vector<PanelState>& states) {
    CartScene scene;
    scene.fill(items);
    for (const PanelState& s : states) {
        SCOPED_TRACE(testing::Message() << items << " items, after op " << static_cast<int>(s.op) << " ending at "
                                        << s.pageEnd);
        run(*scene.cart, s.op);
        // The second lets the items land and also outlasts the time after an open in which a close
        // is refused.
        scene.stepSeconds(1.0);
        EXPECT_EQ(scene.cart->pageEnd(), s.pageEnd);
        std::vector<bool> shown(6, false);
        // With a shownCount of 0 the loop does not run, so a firstShown of -1 never becomes an
        // index.
        for (int k = 0; k < s.shownCount; ++k) shown[static_cast<size_t>((s.firstShown + k) % 6)] = true;
        EXPECT_EQ(scene.slotsShown(), shown);
        for (int i = 0; i < items; ++i) {
            const bool onDisplay = i >= s.firstShown && i < s.firstShown + s.shownCount;
            // Display slots count from 1, so item 6, the seventh, stands at slot 6 % 6 + 1 = 1;
            // items of other pages must be back at their places in the cart.
            expectNear(scene.positionOf(i),
                       onDisplay ? displayPosition(i % 6 + 1) : scene.cart->places()[static_cast<size_t>(i)]);
        }
        // These are the buttons' own flags, and a close leaves them as the last page set them;
        // that is why some Hide rows expect true.
        EXPECT_EQ(scene.cart->sigPag->activeSelf(), s.sigPag);
        EXPECT_EQ(scene.cart->antPag->activeSelf(), s.antPag);
        EXPECT_EQ(scene.cart->CartOK->activeSelf(), s.op == Op::Hide);
    }
}

}  // namespace

TEST(ShoppingCartPanel, PagesThroughAnEmptyCart) {
    expectPages(0, {{Op::Show, 0, -1, 0, false, false},
                    {Op::Next, 0, -1, 0, false, false},
                    {Op::Hide, 0, -1, 0, false, false}});
}

TEST(ShoppingCartPanel, SixItemsMakeOnePageWithoutANextButton) {
    expectPages(6, {{Op::Show, 6, 0, 6, false, false},
                    {Op::Next, 6, 0, 6, false, false},
                    {Op::Previous, 6, 0, 6, false, false},
                    {Op::Hide, 0, -1, 0, false, false}});
}

TEST(ShoppingCartPanel, TheSeventhItemStandsAloneOnTheSecondPage) {
    expectPages(7, {{Op::Show, 6, 0, 6, true, false},
                    {Op::Next, 7, 6, 1, true, true},
                    {Op::Next, 7, 6, 1, true, true},
                    {Op::Previous, 6, 0, 6, true, false},
                    {Op::Hide, 0, -1, 0, true, false}});
}

// Going back from the single item of page three ends at 12, the end of a full page, and not at 13
// - 6 = 7.
TEST(ShoppingCartPanel, ThirteenItemsMakeThreePagesBackAndForth) {
    expectPages(13, {{Op::Show, 6, 0, 6, true, false},
                     {Op::Next, 12, 6, 6, true, true},
                     {Op::Next, 13, 12, 1, true, true},
                     {Op::Previous, 12, 6, 6, true, true},
                     {Op::Previous, 6, 0, 6, true, false},
                     {Op::Next, 12, 6, 6, true, true},
                     {Op::Hide, 0, -1, 0, true, true}});
}

TEST(ShoppingCartPanel, ACloseWithinASecondOfTheOpenIsRefusedAndASecondLaterAllFlyBack) {
    CartScene scene;
    scene.fill(4);
    scene.cart->ShowInfo();
    // Three frames make 0.75 s, too early to close; the fourth brings the full second at which the
    // close is taken.
    scene.step(3);
    scene.cart->HideInfo();
    EXPECT_TRUE(scene.cart->showing);
    scene.step();
    scene.cart->HideInfo();
    EXPECT_FALSE(scene.cart->showing);
    EXPECT_TRUE(scene.cart->informing());
    // The items are still flying back, so this open must have no effect.
    scene.cart->ShowInfo();
    EXPECT_FALSE(scene.cart->showing);
    scene.stepSeconds(1.0);
    for (int i = 0; i < 4; ++i) expectNear(scene.positionOf(i), scene.cart->places()[static_cast<size_t>(i)]);
    EXPECT_FALSE(scene.cart->informing());
}

// Item 2 belongs to the missing third slot and stays in the cart, while item 3 still goes to slot
// 4 rather than moving up.
TEST(ShoppingCartPanel, AnItemOnAnAbsentSlotIsNotShownButCountsTowardsItsPage) {
    CartScene scene({.withItem3 = false});
    scene.fill(7);
    scene.cart->ShowInfo();
    scene.stepSeconds(1.0);
    EXPECT_EQ(scene.cart->pageEnd(), 6);
    EXPECT_EQ(scene.slotsShown(), (std::vector<bool>{true, true, false, true, true, true}));
    expectNear(scene.positionOf(2), scene.cart->places()[2]);
    expectNear(scene.positionOf(3), displayPosition(4));
}

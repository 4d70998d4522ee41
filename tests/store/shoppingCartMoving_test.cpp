// Buying and removing while the cart rolls through the store: every place, the placement marker and
// the places the reports give stay where they are in the cart, whether they were recorded on a frame
// that followed the cart or between two such frames.

#include <gtest/gtest.h>

#include <vector>

#include "tests/store/CartScene.h"
#include "tests/store/RecordingObserver.h"

using namespace store;
using namespace store::test;
using engine::Vec3;

namespace {

// The slots of the first layer in the cart's own frame, in the order the marker takes them.
const Vec3 kSlot[] = {
    {0.0f, 0.0f, 0.0f}, {-kStep, 0.0f, 0.0f}, {-2 * kStep, 0.0f, 0.0f}, {0.0f, 0.0f, -kStep}, {-kStep, 0.0f, -kStep}};

enum class Act { Roll, Stand, Buy, Open, Close, Remove, Checkout, Cancel };

struct Step {
    Act act;
    int count = 0;     // frames to roll or stand, or the display slot to remove
    Vec3 place{0.0f};  // in the cart's frame: where the reported purchase or removal lies
};

// The cart rolls along +x at 1 m/s: a quarter of a metre each 0.25 s frame. It is followed on every
// other frame (every 0.5 s); the scene's first frame ran before, so after an odd number of frames in
// all the follow has just run and after an even number the cart has moved since.
class RollingCart {
public:
    CartScene scene{{.storeMode = true}};
    RecordingObserver recorded{scene.world};

    Vec3 inCart(const Vec3& world) const { return world - scene.cartObject->transform().position(); }

    void run(const Step& step) {
        shoppingCart& cart = *scene.cart;
        switch (step.act) {
            case Act::Roll: roll(step.count); return;
            case Act::Stand: return scene.step(step.count);
            case Act::Buy: scene.buy(); return reported(step);
            case Act::Open: return cart.ShowInfo();
            case Act::Close: return cart.HideInfo();
            case Act::Remove: cart.removeItem(step.count); return reported(step);
            case Act::Checkout: return cart.CompletedCashOut();
            case Act::Cancel: return cart.CancelCashOut();
        }
    }

private:
    void roll(int frames) {
        engine::Transform& cart = scene.cartObject->transform();
        for (int i = 0; i < frames; ++i) {
            cart.setPosition(cart.position() + Vec3(0.25f, 0.0f, 0.0f));
            scene.step();
        }
    }
    void reported(const Step& step) {
        ASSERT_FALSE(recorded.places.empty());
        expectNear(inCart(recorded.places.back()), step.place);
    }
};

}  // namespace

TEST(ShoppingCartMoving, PlacesMarkerAndReportsStayInTheCartsFrame) {
    const struct {
        const char* name;
        std::vector<Step> steps;  // the last one ends on a follow frame
        std::vector<Vec3> places;
        Vec3 dest;
    } cases[] = {
        {"bought on a follow frame", {{Act::Roll, 1}, {Act::Buy, 0, kSlot[0]}, {Act::Roll, 4}}, {kSlot[0]}, kSlot[1]},
        {"bought between follows onto the first slot",
         {{Act::Roll, 2}, {Act::Buy, 0, kSlot[0]}, {Act::Roll, 5}},
         {kSlot[0]},
         kSlot[1]},
        {"two bought between follows",
         {{Act::Roll, 2}, {Act::Buy, 0, kSlot[0]}, {Act::Roll, 4}, {Act::Buy, 0, kSlot[1]}, {Act::Roll, 5}},
         {kSlot[0], kSlot[1]},
         kSlot[2]},
        {"the only item removed between follows, then one bought",
         {{Act::Roll, 1},
          {Act::Buy, 0, kSlot[0]},
          {Act::Roll, 4},
          {Act::Open},
          {Act::Roll, 5},
          {Act::Remove, 1, kSlot[0]},
          {Act::Roll, 4},
          {Act::Buy, 0, kSlot[0]},
          {Act::Roll, 5}},
         {kSlot[0]},
         kSlot[1]},
        {"the first of three removed between follows, then two bought",
         {{Act::Roll, 1},
          {Act::Buy, 0, kSlot[0]},
          {Act::Roll, 4},
          {Act::Buy, 0, kSlot[1]},
          {Act::Roll, 4},
          {Act::Buy, 0, kSlot[2]},
          {Act::Roll, 4},
          {Act::Open},
          {Act::Roll, 5},
          {Act::Remove, 1, kSlot[0]},
          {Act::Roll, 4},
          {Act::Buy, 0, kSlot[0]},
          {Act::Roll, 4},
          {Act::Buy, 0, kSlot[3]},
          {Act::Roll, 5}},
         {kSlot[1], kSlot[2], kSlot[0], kSlot[3]},
         kSlot[4]},
        {"a gap closed by a cancel at the till between follows",
         {{Act::Roll, 1},
          {Act::Buy, 0, kSlot[0]},
          {Act::Roll, 4},
          {Act::Buy, 0, kSlot[1]},
          {Act::Roll, 4},
          {Act::Open},
          {Act::Roll, 4},
          {Act::Remove, 1, kSlot[0]},
          {Act::Roll, 4},
          {Act::Close},
          {Act::Roll, 4},
          {Act::Checkout},
          {Act::Roll, 5},
          {Act::Cancel},
          {Act::Roll, 5}},
         {kSlot[0]},
         kSlot[1]},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RollingCart rolling;
        for (const Step& step : c.steps) rolling.run(step);
        const std::vector<Vec3>& places = rolling.scene.cart->places();
        ASSERT_EQ(places.size(), c.places.size());
        for (size_t i = 0; i < places.size(); ++i) {
            SCOPED_TRACE(i);
            expectNear(rolling.inCart(places[i]), c.places[i]);
        }
        expectNear(rolling.inCart(rolling.scene.dest()), c.dest);
    }
}

TEST(ShoppingCartMoving, ItemsFlyBackToTheirPlacesWhenThePanelClosesBetweenFollows) {
    RollingCart rolling;
    for (const Step& step : {Step{Act::Roll, 1}, Step{Act::Buy, 0, kSlot[0]}, Step{Act::Roll, 4}, Step{Act::Open},
                             Step{Act::Roll, 5}, Step{Act::Close}})
        rolling.run(step);
    rolling.scene.stepSeconds(1.5);  // the cart stands while the item flies back
    expectNear(rolling.inCart(rolling.scene.cart->items().front()->transform().position()), kSlot[0]);
}

// Every flight ends where its place is when it lands, though the cart rolled on all the while: an
// item bought, one put back as the panel closes, and the items the panel shows, its display slots
// rolling with the cart as the participant's panel walks with them.
TEST(ShoppingCartMoving, AFlightLandsOnItsPlaceThoughTheCartRollsOnDuringIt) {
    const Vec3 display[] = {displayPosition(1), displayPosition(2)};
    const struct {
        const char* name;
        std::vector<Step> steps;
        std::vector<Vec3> items;  // where each item rests in the cart's frame
    } cases[] = {
        {"bought", {{Act::Buy, 0, kSlot[0]}, {Act::Roll, 6}}, {kSlot[0]}},
        {"bought on, between follows",
         {{Act::Buy, 0, kSlot[0]}, {Act::Roll, 5}, {Act::Buy, 0, kSlot[1]}, {Act::Roll, 6}},
         {kSlot[0], kSlot[1]}},
        {"put back as the panel closes",
         {{Act::Buy, 0, kSlot[0]}, {Act::Stand, 4}, {Act::Open}, {Act::Stand, 4}, {Act::Close}, {Act::Roll, 6}},
         {kSlot[0]}},
        {"shown as the panel opens",
         {{Act::Buy, 0, kSlot[0]}, {Act::Stand, 4}, {Act::Open}, {Act::Roll, 6}},
         {display[0]}},
        {"shown on after a removal",
         {{Act::Buy, 0, kSlot[0]},
          {Act::Stand, 4},
          {Act::Buy, 0, kSlot[1]},
          {Act::Stand, 4},
          {Act::Buy, 0, kSlot[2]},
          {Act::Stand, 4},
          {Act::Open},
          {Act::Stand, 4},
          {Act::Remove, 1, kSlot[0]},
          {Act::Roll, 6}},
         {display[0], display[1]}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RollingCart rolling;
        shoppingCart& cart = *rolling.scene.cart;
        for (const auto* slot : {&cart.Item1, &cart.Item2, &cart.Item3, &cart.Item4, &cart.Item5, &cart.Item6})
            (*slot)->transform().setParent(&rolling.scene.cartObject->transform());
        for (const Step& step : c.steps) rolling.run(step);
        ASSERT_EQ(cart.items().size(), c.items.size());
        for (size_t i = 0; i < c.items.size(); ++i) {
            SCOPED_TRACE(i);
            expectNear(rolling.inCart(cart.items()[i]->transform().position()), c.items[i]);
        }
    }
}

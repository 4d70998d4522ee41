/*
 * Runs carts and buttons in small scenes with a RecordingObserver attached and compares the
 * recorded text or points with what is expected. The first test is a table of scripts, each run on
 * a new scene. The tests after it check the payloads, the order between a button and the cart it
 * calls, and a listener that is registered before the scene is replaced. The last test works on a
 * StoreObservers list alone and changes it in the middle of a report.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "store/buyButton.h"
#include "store/okButton.h"
#include "tests/ScratchFolder.h"
#include "tests/store/CartScene.h"
#include "tests/store/GazeButtonScene.h"
#include "tests/store/RecordingObserver.h"

using namespace store;
using namespace store::test;
using engine::Vec3;

namespace {

// A CartScene whose checkout can reach the till (it has a shelf area) and whose points file goes
// into a folder of the test's own.
struct ObservedCart : CartScene {
    // Members are built after the CartScene base and destroyed before it, so the recorder finds a
    // living world both when it registers and when it removes itself.
    ScratchFolder folder{"store-observer"};
    RecordingObserver recorded{world};

    explicit ObservedCart(const CartOptions& options = {}) : CartScene(options) {
        cart->Lineal = &world.scene().createObject("Lineal");
        cart->pointFilePath = (folder.path() / "points.txt").string();
    }
};

}  // namespace

TEST(StoreObserver, TheCartReportsWhatItAcceptsInOrderOnceItsStateHasChanged) {
    const struct {
        const char* name;
        std::function<void(ObservedCart&)> script;
        std::vector<std::string> events;
    } cases[] = {
        {"two purchases",
         [](ObservedCart& s) {
             s.fill(1, 1.5f);
             s.fill(1, 2.25f);
         },
         {"bought Product(Clone) 1.5 #0 of 1", "bought Product(Clone) 2.25 #1 of 2"}},
        {"a purchase while an item flies is refused",
         [](ObservedCart& s) {
             s.buy(1.5f);
             s.step();
             // The first item is still in flight, so this purchase is dropped without an event.
             // The "refused" line belongs to a full cart, as a later case shows.
             s.buy(2.0f);
         },
         {"bought Product(Clone) 1.5 #0 of 1"}},
        {"a removal from the first page",
         [](ObservedCart& s) {
             s.fill(1, 1.5f);
             s.fill(1, 2.25f);
             s.cart->ShowInfo();
             // Opening the panel takes the informing lock for a second, and the removal would be
             // refused while it is held.
             s.stepSeconds(1.0);
             // Slots count from 1 and cart indexes from 0, so slot 1 on the first page is reported
             // as #0.
             s.cart->removeItem(1);
         },
         {"bought Product(Clone) 1.5 #0 of 1", "bought Product(Clone) 2.25 #1 of 2", "panel Opened to 2",
          "removed Product(Clone) 1.5 #0 leaves 1"}},
        {"a full cart refuses the next purchase and says so",
         [](ObservedCart& s) {
             s.fill(shoppingCart::kMaxItems, 0.5f);
             // Drops the lines of the purchases that filled the cart, so that the refusal is the
             // only event compared.
             s.recorded.clear();
             s.buy(0.75f);
         },
         {"refused Product(Clone) 0.75 at 36"}},
        {"the contents panel's pages, each once the lock is free",
         [](ObservedCart& s) {
             s.fill(7, 0.5f);
             s.recorded.clear();
             // Seven items make a page ending at 6 and one ending at 7. The second SigPagInfo is
             // already on the last page and reports nothing, so five calls give four events.
             for (auto operation : {&shoppingCart::ShowInfo, &shoppingCart::SigPagInfo, &shoppingCart::SigPagInfo,
                                    &shoppingCart::AntPagInfo, &shoppingCart::HideInfo}) {
                 (s.cart->*operation)();
                 s.stepSeconds(1.0);
             }
         },
         {"panel Opened to 6", "panel PageShown to 7", "panel PageShown to 6", "panel Closed to 0"}},
        {"a removal from the second page gives the item's index in the cart",
         [](ObservedCart& s) {
             s.fill(7, 0.5f);
             s.cart->ShowInfo();
             s.stepSeconds(1.0);
             s.cart->SigPagInfo();
             s.stepSeconds(1.0);
             s.recorded.clear();
             // The second page starts after six items, so its slot 1 is the seventh item, index 6.
             s.cart->removeItem(1);
         },
         {"removed Product(Clone) 0.5 #6 leaves 6"}},
        {"to the till, cancel, to the till again and finish",
         [](ObservedCart& s) {
             s.fill(1, 1.5f);
             s.recorded.clear();
             for (auto operation : {&shoppingCart::CompletedCashOut, &shoppingCart::CancelCashOut,
                                    &shoppingCart::CompletedCashOut, &shoppingCart::Finish}) {
                 (s.cart->*operation)();
                 s.stepSeconds(1.0);
             }
         },
         {"checkout ToTill", "checkout Cancelled", "checkout ToTill", "checkout Finished"}},
        {"operations the cart refuses report nothing",
         [](ObservedCart& s) {
             // An empty cart can go to the till too. This call takes the lock, which makes the
             // next two calls fail.
             s.cart->CompletedCashOut();
             s.cart->CancelCashOut();  // the lock is held
             s.cart->Finish();
             s.stepSeconds(1.0);
             s.cart->CompletedCashOut();  // at the till already
             s.cart->removeItem(1);       // no item
         },
         {"checkout ToTill"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case keeps items, locks and recorded lines from leaking into the
        // next one.
        ObservedCart scene;
        c.script(scene);
        EXPECT_EQ(scene.recorded.events, c.events);
    }
}

TEST(StoreObserver, PurchasesAndRemovalsCarryThePlacesInTheCartAndWhereTheItemCameFrom) {
    ObservedCart scene;
    scene.fill(1);
    scene.fill(1);
    scene.cart->ShowInfo();
    scene.stepSeconds(1.0);
    scene.cart->removeItem(2);
    // Two purchases and one removal each add a place. The removal adds nothing to `from`, which
    // holds two points.
    ASSERT_EQ(scene.recorded.places.size(), 3u);
    expectNear(scene.recorded.places[0], {0.0f, 0.0f, 0.0f});
    expectNear(scene.recorded.places[1], {-kStep, 0.0f, 0.0f});
    // Slot 2 held the second item, so the removal must give the same place as that item's
    // purchase.
    expectNear(scene.recorded.places[2], {-kStep, 0.0f, 0.0f});
    for (const Vec3& from : scene.recorded.from) expectNear(from, scene.shelf->transform().position());
}

TEST(StoreObserver, EverySampleIsReportedAsTheCartKeepsIt) {
    ObservedCart scene({.storeMode = true});
    for (int i = 0; i < 8; ++i) {
        scene.player->transform().setPosition({static_cast<float>(i), 0.0f, -20.0f});
        scene.step();
    }
    scene.cart->LogPosition({0.0f, 0.0f, -21.0f});
    // The eight frames give four samples and the direct LogPosition call adds the fifth. Its z of
    // -21 differs from the player's -20, so the last check can tell it apart.
    ASSERT_EQ(scene.recorded.samples.size(), 5u);
    EXPECT_EQ(scene.recorded.samples, scene.cart->samples());
    EXPECT_EQ(scene.recorded.samples.back(), Vec3(960.0f, 540.0f, -21.0f));
}

TEST(StoreObserver, AButtonsTriggerComesBeforeTheCartOperationItCalls) {
    GazeButtonScene scene;
    RecordingObserver recorded{scene.world};
    auto& buy = scene.button<buyButton>("Buy");
    buy.itemModel = &scene.world.scene().createObject("Model");
    buy.price = 2.5f;
    auto& ok = scene.button<okButton>("OK");
    // This button has no cart. Its trigger must leave no line in the list compared below.
    scene.button<okButton>("Unwired", false).OnGazeTrigger();
    scene.step();  // the buttons start
    // A held fire button counts only for a button that is being looked at.
    buy.OnGazeEnter();
    scene.hold("Fire2", 2);  // the second frame finds the item flying: the button stays quiet
    buy.OnGazeExit();
    scene.release();
    ok.OnGazeTriggerCancel();
    EXPECT_EQ(recorded.events, (std::vector<std::string>{"button Buy", "bought Model(Clone) 2.5 #0 of 1",
                                                         "button OK cancel", "checkout Cancelled"}));
}

TEST(StoreObserver, ListenersOutliveTheSceneAndHearTheNextOnesCarts) {
    engine::World world{{.consoleLog = false}};
    // Registered before the scene is replaced, so the sample below arrives only if the list
    // survives the change of scene.
    RecordingObserver recorded{world};
    world.replaceScene(std::make_unique<engine::Scene>(world, "Store"));
    engine::SceneObject& camera = world.scene().createObject("Camera");
    camera.setTag("MainCamera");
    // The display size decides the expected sample: 0.25 * 1920 = 480 and 0.75 * 1080 = 810, with
    // z unchanged.
    camera.addComponent<engine::render::Camera>().setDisplaySize({1920, 1080});
    world.scene().createObject("Cart").addComponent<shoppingCart>().LogPosition({0.25f, 0.75f, 0.0f});
    EXPECT_EQ(recorded.samples, std::vector<Vec3>{Vec3(480.0f, 810.0f, 0.0f)});
}

namespace {

// Counts what it hears and runs `onHeard` each time.
struct Counting : StoreObserver {
    int heard = 0;
    std::function<void()> onHeard;
};

void tell(StoreObservers& observers) {
    observers.notify([](StoreObserver& o) {
        // The cast holds because the test below adds nothing but Counting objects to its list.
        auto& counting = static_cast<Counting&>(o);
        ++counting.heard;
        // Calling an empty std::function throws, and most listeners here have none set.
        if (counting.onHeard) counting.onHeard();
    });
}

}  // namespace

TEST(StoreObservers, AListenerRemovedDuringAReportHearsNothingMoreAndOneAddedHearsTheNext) {
    StoreObservers observers;
    Counting first, second, third, late;
    // `first` is added twice. It must still be heard once, and a single remove must be enough to
    // take it out.
    for (Counting* c : {&first, &second, &third, &first}) observers.add(*c);
    // Changes the list while notify is walking it: the current listener and one not yet reached
    // go, and a new one comes.
    first.onHeard = [&] {
        observers.remove(first);
        observers.remove(second);
        observers.add(late);
    };
    // In this round `first` and `third` hear the report, `second` is skipped because it is already
    // removed, and `late` has to wait. The second round reaches `third` and `late`, which gives
    // the counts 1, 0, 2 and 1.
    tell(observers);
    tell(observers);
    EXPECT_EQ(first.heard, 1);
    EXPECT_EQ(second.heard, 0);
    EXPECT_EQ(third.heard, 2);
    EXPECT_EQ(late.heard, 1);
}

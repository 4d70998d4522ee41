/*
 * Takes a shoppingCart through its checkout: from the shelf to the till, then back by a cancel or
 * on to the finish with its heatmap and saved samples. CheckoutScene extends CartScene with the
 * references the checkout uses, and the tests call the cart's methods and step time to let fades,
 * carries and delayed steps happen. Many cases run in both shelf and store mode, which differ in
 * the till layout and in whether the player walks on after a cancel. The heatmap's projection
 * plane is static state shared between tests, so it has to be cleared after each scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "heatmap/Heatmap.h"
#include "platform/CameraFader.h"
#include "platform/CharacterMotor.h"
#include "platform/RadialProgress.h"
#include "store/SectionPanel.h"
#include "store/TillLayout.h"
#include "tests/ScratchFolder.h"
#include "tests/render/HeadlessContext.h"
#include "tests/store/CartScene.h"

using namespace store;
using namespace store::test;
using engine::Vec3;

namespace {

// The till marker and the player's landing spot differ on each axis, so a test cannot mistake one
// for the other.
const Vec3 kTill{10.0f, 1.0f, -20.0f};
const Vec3 kTillSpot{12.0f, 0.0f, -22.0f};

// Keeps the argument of each call in order, so a test can check both the value passed and that a
// refused checkout made no further call.
struct FakeSectionPanel : SectionPanel {
    std::vector<bool> calls;
    void showTeleportButtons(bool show) override { calls.push_back(show); }
};

// A CartScene with every checkout reference set: the shelf and till areas, the till marker, the
// carry target, the section panel, a fader, a progress ring and the heatmap planes.
struct CheckoutScene : CartScene {
    // The references are wired through beforeStart so that they are in place before the cart
    // starts. The fade time is captured by value, because the lambda is handed on to the base. The
    // point file is set after the base is built, which is in time because samples are saved at
    // Finish.
    explicit CheckoutScene(const std::filesystem::path& pointFile, bool storeMode = false, float fadeSeconds = 0.5f)
        : CartScene({.storeMode = storeMode, .beforeStart = [fadeSeconds](CartScene& s) { wire(s, fadeSeconds); }}) {
        cart->pointFilePath = pointFile.string();
    }

    // Static and working on a CartScene, because it is passed to the base constructor, when the
    // CheckoutScene part does not exist yet.
    static void wire(CartScene& s, float fadeSeconds) {
        engine::Scene& scene = s.world.scene();
        shoppingCart& c = *s.cart;
        s.player->addComponent<platform::CharacterMotor>();
        c.Lineal = &scene.createObject("Lineal");
        c.CashOut = &scene.createObject("CashOut");
        // The shelf area starts shown and the till area hidden, as while shopping; the tests look
        // for these two to swap.
        c.CashOut->setActive(false);
        c.destCashOut = &scene.createObject("destCashOut");
        c.destCashOut->transform().setPosition(kTill);
        c.CashTeleport = &scene.createObject("CashTeleport");
        c.CashTeleport->transform().setPosition(kTillSpot);
        c.CartInfo = &scene.createObject("CartInfo");
        c.TeleportButton = &scene.createObject("TeleportButton");
        c.TeleportObject = &scene.createObject("Teleport").addComponent<FakeSectionPanel>();
        auto& fader = scene.createObject("Fader").addComponent<platform::CameraFader>();
        fader.fadeDuration = fadeSeconds;
        c.CameraFade = &fader;
        c.ProgBar = &scene.createObject("ProgBar");
        c.ProgBar->addComponent<platform::RadialProgress>();
        c.ProgBar->setActive(false);
        c.HeatmapPlane = &scene.createObject("HeatmapPlane");
        c.HeatmapPlane->addComponent<engine::render::MeshRenderer>();
        c.HeatmapPlane->setActive(false);
        c.Plane = &scene.createObject("Plane");
        c.Plane->setActive(false);
        c.Cash = &scene.createObject("Cash");
        c.ColliderObj = &scene.createObject("ColliderObj");
    }

    // The plane is a static reference that outlives this scene's world, so it is cleared here to
    // keep it from reaching the next scene.
    ~CheckoutScene() { heatmap::Heatmap::projectionPlane.reset(); }

    // Needs both components on, so a false result does not prove that both are off; the test of
    // the walk to the till checks them one by one.
    bool moving() const {
        return player->getComponent<platform::CharacterController>()->isEnabled() &&
               player->getComponent<platform::CharacterMotor>()->isEnabled();
    }
    platform::CameraFader& fader() { return *cart->CameraFade; }
    float progress() { return cart->ProgBar->getComponent<platform::RadialProgress>()->value(); }
    // The cast holds as long as wire() is what fills TeleportObject, since it puts a
    // FakeSectionPanel there.
    FakeSectionPanel& panel() { return static_cast<FakeSectionPanel&>(*cart->TeleportObject); }
    // The second of stepping covers the carry, so the player stands at the till on return. A test
    // that needs the moment before that calls CompletedCashOut() directly.
    void checkOut() {
        cart->CompletedCashOut();
        stepSeconds(1.0);
    }
    // The player pushes the cart, as in the bundled scenes: the carry to the till takes it along.
    void pushCart() { cartObject->transform().setParent(&player->transform()); }
    // Offset from the cart along the world's axes; a turn of the cart is not taken out.
    Vec3 inCart(int item) const { return positionOf(item) - cartObject->transform().position(); }
};

// A file that cannot be opened gives an empty string, so a missing file shows up as a failed
// comparison.
std::string contentsOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The heatmap is uploaded as a texture, which takes a graphics context; the point files go to a
// folder of the test's own.
struct ShoppingCartCheckout : HeadlessContextTest {
    // Must stay above pointFile, whose initialiser uses its path.
    ScratchFolder scratch{"checkout"};
    std::filesystem::path pointFile = scratch.path() / "PlayerPoints.txt";
};

}  // namespace

TEST(TillLayout, StepsInTheMarkersOwnAxes) {
    engine::World world{{.consoleLog = false}};
    engine::Transform& marker = world.scene().createObject("till").transform();
    marker.setEulerAngles({0.0f, 90.0f, 0.0f});  // own +x is the world's -z, own +z the world's +x
    // The unequal steps of 0.1 and 0.2 would expose swapped axes. The third step closes a row of
    // three: the marker returns to the row's start and moves 0.2 along its own -z, which at a yaw
    // of 90 is the world's -x.
    for (int placed = 1; placed <= 3; ++placed) stepTill(marker, placed, {0.1f, 0.2f}, true);
    expectNear(marker.position(), {-0.2f, 0.0f, 0.0f});  // own (0, 0, -incCashZ): a row on
}

TEST_F(ShoppingCartCheckout, LaysTheItemsOnTheTillInRowsOfThree) {
    // The two modes swap the axes. Item 4 is the second of the second row and lands at (9.84, 1,
    // -20.16) in both, but item 6 lands at (10, 1, -20.32) in shelf mode and at (9.68, 1, -20) in
    // store mode.
    const struct {
        bool storeMode;
        Vec3 row;     // from one item to the next in a row
        Vec3 column;  // from one row to the next
    } modes[] = {
        {false, {-0.16f, 0.0f, 0.0f}, {0.0f, 0.0f, -0.16f}},
        {true, {0.0f, 0.0f, -0.16f}, {-0.16f, 0.0f, 0.0f}},
    };
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode.storeMode ? "store mode" : "shelf mode");
        CheckoutScene scene(pointFile, mode.storeMode);
        // Seven items fill two rows and begin a third, so the change of row is checked twice.
        scene.fill(7);
        scene.checkOut();
        const Vec3 expected[] = {kTill,
                                 kTill + mode.row,
                                 kTill + 2.0f * mode.row,
                                 kTill + mode.column,
                                 kTill + mode.column + mode.row,
                                 kTill + mode.column + 2.0f * mode.row,
                                 kTill + 2.0f * mode.column};
        for (int i = 0; i < 7; ++i) {
            SCOPED_TRACE(i);
            expectNear(scene.positionOf(i), expected[i]);
        }
    }
}

TEST_F(ShoppingCartCheckout, TheItemsLandOnTheTillLayoutThoughThePlayerCarriesTheCartThere) {
    for (const bool storeMode : {false, true}) {
        SCOPED_TRACE(storeMode ? "store mode" : "shelf mode");
        CheckoutScene scene(pointFile, storeMode);
        scene.pushCart();
        // The fourth item is the first of a new row, so the carry is tested across a row change
        // too.
        scene.fill(4);
        scene.checkOut();
        // Half a second more would show items that are still dragged along after the player has
        // landed.
        scene.stepSeconds(0.5);
        const Vec3 row = storeMode ? Vec3{0.0f, 0.0f, -0.16f} : Vec3{-0.16f, 0.0f, 0.0f};
        const Vec3 column = storeMode ? Vec3{-0.16f, 0.0f, 0.0f} : Vec3{0.0f, 0.0f, -0.16f};
        const Vec3 expected[] = {kTill, kTill + row, kTill + 2.0f * row, kTill + column};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            expectNear(scene.positionOf(i), expected[i]);
        }
    }
}

// The Shelf scene carries the cart to the till with the player; leaving the till puts the items back
// into the cart where it stands then, and a cancel takes the participant back to the shelf to shop on.
TEST_F(ShoppingCartCheckout, InShelfModeTheItemsGoBackIntoTheCartWhereverItWasCarried) {
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancel" : "finish");
        CheckoutScene scene(pointFile);
        scene.pushCart();
        scene.fill(3);
        // Noted before the checkout, since the carry moves the player away from it.
        const Vec3 stand = scene.player->transform().position();
        scene.checkOut();
        if (cancel)
            scene.cart->CancelCashOut();
        else
            scene.cart->Finish();
        scene.stepSeconds(1.5);
        // Finishing leaves the player at the till, while a cancel returns them to where they
        // stood.
        expectNear(scene.player->transform().position(), cancel ? stand : kTillSpot);
        EXPECT_FALSE(scene.moving()) << "a participant at the shelf does not walk";
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const Vec3 slot{-kStep * static_cast<float>(i), 0.0f, 0.0f};
            expectNear(scene.inCart(i), slot);
        }
        // Three items fill a row of the cart, so the next free place is the start of the row
        // behind, not a fourth place beside them.
        expectNear(scene.dest() - scene.cartObject->transform().position(), {0.0f, 0.0f, -kStep});
    }
}

TEST_F(ShoppingCartCheckout, GoesToTheTillBehindAFadeAndFadesInWhenThePlayerLands) {
    CheckoutScene scene(pointFile);
    scene.fill(2);
    engine::LogCapture log(scene.world.log());
    // Called directly, without the second that checkOut() adds, so the checks below see the state
    // at the start of the fade.
    scene.cart->CompletedCashOut();
    EXPECT_EQ(log.texts(), std::vector<std::string>{"Completed"});
    EXPECT_TRUE(scene.fader().isFading());
    EXPECT_FALSE(scene.cart->Lineal->activeSelf());
    EXPECT_TRUE(scene.cart->CashOut->activeSelf());
    EXPECT_EQ(scene.panel().calls, std::vector<bool>{false});
    // The list holds addresses of the cart's references, hence the double dereference.
    for (const auto* hidden : {&scene.cart->TeleportButton, &scene.cart->CartOK, &scene.cart->CartInfo})
        EXPECT_FALSE((*hidden)->activeSelf()) << (*hidden)->name();
    EXPECT_FALSE(scene.player->getComponent<platform::CharacterController>()->isEnabled());
    EXPECT_FALSE(scene.player->getComponent<platform::CharacterMotor>()->isEnabled());

    scene.stepSeconds(1.0);
    expectNear(scene.player->transform().position(), kTillSpot);
    // The fade-out takes 0.5 s and the landing comes at 1 s, so the view is already fully covered
    // when the player is moved.
    EXPECT_EQ(scene.fader().alpha(), 1.0f) << "the fade-out has ended as the player lands";
    scene.stepSeconds(1.0);
    EXPECT_EQ(scene.fader().alpha(), 0.0f);
    EXPECT_EQ(scene.cart->places().size(), 2u) << "the till does not change the recorded places";
}

TEST_F(ShoppingCartCheckout, WithAnEmptyCartStillSwitchesTheAreasAndCarriesThePlayer) {
    CheckoutScene scene(pointFile);
    // With no items to lay out, the switch of areas and the carry must not depend on there being
    // one.
    scene.checkOut();
    EXPECT_FALSE(scene.cart->Lineal->activeSelf());
    EXPECT_TRUE(scene.cart->CashOut->activeSelf());
    expectNear(scene.player->transform().position(), kTillSpot);
}

TEST_F(ShoppingCartCheckout, IsRefusedWhileThePanelIsOpenAtTheTillOrUnderTheLock) {
    // Each entry names a state and how to reach it; lambdas without captures convert to the plain
    // function pointer.
    const struct {
        const char* state;
        void (*enter)(CheckoutScene&);
    } states[] = {
        {"panel open",
         [](CheckoutScene& s) {
             s.cart->ShowInfo();
             s.stepSeconds(1.0);
         }},
        {"at the till", [](CheckoutScene& s) { s.checkOut(); }},
        {"lock held",
         [](CheckoutScene& s) {
             // One frame after HideInfo() the lock is still held. A full second would release it,
             // which the cancel test counts on before it checks out.
             s.cart->ShowInfo();
             s.stepSeconds(1.0);
             s.cart->HideInfo();
             s.step();
         }},
    };
    for (const auto& state : states) {
        SCOPED_TRACE(state.state);
        CheckoutScene scene(pointFile);
        scene.fill(1);
        state.enter(scene);
        // Taken after entering the state, because the till area and the player differ between
        // states: at the till the area is already shown and must stay so.
        const Vec3 player = scene.player->transform().position();
        const bool tillShown = scene.cart->CashOut->activeSelf();
        const size_t panelCalls = scene.panel().calls.size();
        engine::LogCapture log(scene.world.log());
        scene.checkOut();
        // An accepted checkout logs "Completed", so an empty log shows the call was turned away at
        // its start.
        EXPECT_TRUE(log.texts().empty());
        EXPECT_EQ(scene.panel().calls.size(), panelCalls);
        expectNear(scene.player->transform().position(), player);
        EXPECT_EQ(scene.cart->CashOut->activeSelf(), tillShown);
    }
}

TEST_F(ShoppingCartCheckout, WithoutTheShelfAreaRunsAgainASecondLater) {
    CheckoutScene scene(pointFile);
    scene.cart->Lineal.reset();
    engine::LogCapture log(scene.world.log());
    scene.cart->CompletedCashOut();
    // Ignored, as it comes straight after the first. Without a shelf area the cart does not stay
    // refused at the till, so the call a second later goes through, making two messages for three
    // calls.
    scene.cart->CompletedCashOut();
    scene.stepSeconds(1.0);
    scene.cart->CompletedCashOut();
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"Completed", "Completed"}));
}

// In shelf mode the participant does not walk: the cancel carries them back to the shelf instead.
TEST_F(ShoppingCartCheckout, CancelPutsTheItemsBackWithoutGapsAndFreesThePlayerOrCarriesThemBackToTheShelf) {
    for (const bool storeMode : {false, true}) {
        SCOPED_TRACE(storeMode ? "store mode" : "shelf mode");
        CheckoutScene scene(pointFile, storeMode);
        scene.fill(3);
        scene.cart->ShowInfo();
        scene.stepSeconds(1.0);
        scene.cart->removeItem(1);  // the first slot is free now
        scene.stepSeconds(1.0);
        scene.cart->HideInfo();
        // The lock taken by HideInfo() must run out first, or the checkout below would be refused.
        scene.stepSeconds(1.0);
        const Vec3 stand = scene.player->transform().position();
        scene.checkOut();
        engine::LogCapture log(scene.world.log());
        scene.cart->CancelCashOut();
        scene.stepSeconds(1.0);
        EXPECT_EQ(log.texts(), std::vector<std::string>{"Cancel"});
        EXPECT_TRUE(scene.cart->Lineal->activeSelf());
        EXPECT_FALSE(scene.cart->CashOut->activeSelf());
        for (const auto* shown : {&scene.cart->TeleportButton, &scene.cart->CartOK, &scene.cart->CartInfo})
            EXPECT_TRUE((*shown)->activeSelf()) << (*shown)->name();
        EXPECT_EQ(scene.moving(), storeMode);
        const Vec3 landed = scene.player->transform().position();
        // Store mode leaves the player at the till, free to walk; shelf mode brings them back to
        // where they stood.
        const Vec3 expected = storeMode ? kTillSpot : stand;
        EXPECT_NEAR(landed.x, expected.x, 1e-4f) << "store mode walks on from the till";
        EXPECT_NEAR(landed.z, expected.z, 1e-4f);
        // Two of the three items are left. They close up into the first and second slots although
        // the first was empty before the checkout, and the next free place is two steps along.
        const Vec3 first = scene.cart->firstSlot();
        const Vec3 second = first + Vec3{-kStep, 0.0f, 0.0f};
        expectNear(scene.positionOf(0), first);
        expectNear(scene.positionOf(1), second);
        expectNear(scene.cart->places()[0], first);
        expectNear(scene.cart->places()[1], second);
        expectNear(scene.dest(), first + Vec3{-2 * kStep, 0.0f, 0.0f});
    }
}

TEST_F(ShoppingCartCheckout, TellsHowFarTheVisitHasGone) {
    using Checkout = store::shoppingCart::Checkout;
    CheckoutScene scene(pointFile, true);
    scene.fill(1);
    EXPECT_EQ(scene.cart->checkoutState(), Checkout::Shopping);
    // Steps a second, so this reads the state after the carry.
    scene.checkOut();
    EXPECT_EQ(scene.cart->checkoutState(), Checkout::AtTill);
    scene.cart->CancelCashOut();
    scene.stepSeconds(1.0);
    EXPECT_EQ(scene.cart->checkoutState(), Checkout::Shopping);
    scene.checkOut();
    scene.cart->Finish();
    // Read without a step: the state changes inside Finish(), ahead of the delayed heatmap.
    EXPECT_EQ(scene.cart->checkoutState(), Checkout::Finished);
}

TEST_F(ShoppingCartCheckout, FinishPutsTheItemsBackAndShowsTheHeatmapASecondLater) {
    for (const bool storeMode : {false, true}) {
        SCOPED_TRACE(storeMode ? "store mode" : "shelf mode");
        CheckoutScene scene(pointFile, storeMode);
        scene.fill(2);
        // Shelf mode logs a share of the view: 0.5 of 1920 by 0.5 of 1080 is pixel (960, 540).
        // Store mode logs a place on the floor, chosen to fall on the same pixel, so one check
        // serves both.
        scene.cart->LogPosition(storeMode ? Vec3{0.0f, 0.0f, -21.0f} : Vec3{0.5f, 0.5f, 0.0f});
        scene.checkOut();
        // Starts after the checkout, so that its "Completed" is not among the messages.
        engine::LogCapture log(scene.world.log());
        scene.cart->Finish();
        EXPECT_EQ(log.texts(), std::vector<std::string>{"Finish"});
        EXPECT_TRUE(scene.cart->Lineal->activeSelf());
        EXPECT_FALSE(scene.cart->CashOut->activeSelf());
        EXPECT_TRUE(scene.cart->ProgBar->activeSelf());
        EXPECT_FALSE(scene.cart->ColliderObj->activeSelf());
        // Still hidden right after the call; the ring shows in its place until the second below
        // has passed.
        EXPECT_FALSE(scene.cart->HeatmapPlane->activeSelf());
        EXPECT_FALSE(scene.moving()) << "no more samples after the visit";

        scene.stepSeconds(1.0);
        expectNear(scene.positionOf(0), scene.cart->firstSlot());
        EXPECT_TRUE(scene.cart->HeatmapPlane->activeSelf());
        EXPECT_TRUE(scene.cart->Plane->activeSelf());
        EXPECT_FALSE(scene.cart->ProgBar->activeSelf());
        // The Cash object is shown again at the end in shelf mode and hidden in store mode.
        EXPECT_EQ(scene.cart->Cash->activeSelf(), !storeMode);
        EXPECT_EQ(heatmap::Heatmap::projectionPlane.get(), scene.cart->HeatmapPlane.get());
        const auto& material = scene.cart->HeatmapPlane->getComponent<engine::render::MeshRenderer>()->sharedMaterial();
        const auto image = material.mainTexture();
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width(), 1920);
        EXPECT_GT(image->getPixel(960, 540).a, 0) << "the sample is hot";
        // A corner far from the sample must stay transparent, or an evenly filled image would pass
        // the check above.
        EXPECT_EQ(image->getPixel(10, 10).a, 0);
    }
}

TEST_F(ShoppingCartCheckout, FinishWithoutSamplesStillShowsTheHeatmapPlane) {
    CheckoutScene scene(pointFile);
    // Finishes straight from shopping, with no checkout and no logged sample, so the plane must
    // not depend on either.
    scene.cart->Finish();
    scene.stepSeconds(1.0);
    EXPECT_TRUE(scene.cart->HeatmapPlane->activeSelf());
    EXPECT_EQ(heatmap::Heatmap::projectionPlane.get(), scene.cart->HeatmapPlane.get());
}

TEST_F(ShoppingCartCheckout, FinishFadesInThroughTheDeferredFadeWhileTheFaderIsBusy) {
    // The fade-in is tried at whole seconds and waits while the fader is busy. A fade-out of 1.5 s
    // is still running at 1 s, so the fade-in starts at 2 s; one of 2.5 s moves it to 3 s.
    const struct {
        float fadeSeconds;
        double fadeInStarts;  // seconds after Finish
    } cases[] = {{0.5f, 1.0}, {1.5f, 2.0}, {2.5f, 3.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fadeSeconds);
        CheckoutScene scene(pointFile, false, c.fadeSeconds);
        scene.cart->Finish();
        double fadeIn = -1.0;
        // Stops at the first fade-in; the limit of 16 frames ends the loop if none comes, and
        // fadeIn then stays -1 and fails the comparison.
        for (int frame = 1; frame <= 16 && fadeIn < 0.0; ++frame) {
            const float before = scene.fader().alpha();
            scene.step();
            // A fade-out raises alpha, so the first drop marks the fade-in.
            if (scene.fader().alpha() < before) fadeIn = frame * kFrame;
        }
        // The fader first moves the overlay in the frame after the one that asked for the fade-in.
        EXPECT_DOUBLE_EQ(fadeIn, c.fadeInStarts + kFrame);
    }
}

TEST_F(ShoppingCartCheckout, TheProgressRingFillsTenPercentASecond) {
    CheckoutScene scene(pointFile);
    scene.cart->Finish();
    // The first ten percent is there at once, before a frame has run.
    EXPECT_FLOAT_EQ(scene.progress(), 10.0f);
    const struct {
        double at;
        // The value jumps on whole seconds: still 10 at 0.75 s, then 10 plus 5 times 10 is 60 at 5
        // s. It reaches 100 at 9 s and stays there.
        float value;
    } steps[] = {{0.75, 10.0f}, {1.0, 20.0f}, {5.0, 60.0f}, {9.0, 100.0f}, {12.0, 100.0f}};
    double now = 0.0;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.at);
        // The times in the table count from Finish, so each round steps just the difference from
        // the last one.
        scene.stepSeconds(s.at - now);
        now = s.at;
        EXPECT_FLOAT_EQ(scene.progress(), s.value);
    }
    // The ring's object is hidden after the first second, as the finish test shows, yet its value
    // went on rising to 100.
    EXPECT_FALSE(scene.cart->ProgBar->activeSelf());
}

TEST_F(ShoppingCartCheckout, WithoutOptionalReferencesEveryStepStillRuns) {
    // A plain CartScene, so none of the references from wire() are set: no areas, fader, ring,
    // panel or motor. The till marker is added because the items need a place to go.
    CartScene scene;
    scene.cart->pointFilePath = pointFile.string();
    scene.cart->destCashOut = &scene.world.scene().createObject("destCashOut");
    scene.fill(2);
    engine::LogCapture log(scene.world.log());
    scene.cart->CompletedCashOut();
    scene.stepSeconds(1.0);
    // The marker stands at the origin, so the second item lies one till step along -x; after the
    // cancel it is one cart step along instead.
    expectNear(scene.positionOf(1), {-0.16f, 0.0f, 0.0f});
    scene.cart->CancelCashOut();
    scene.stepSeconds(1.0);
    expectNear(scene.positionOf(1), {-kStep, 0.0f, 0.0f});
    scene.cart->Finish();
    scene.stepSeconds(2.0);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"Completed", "Cancel", "Finish"}));
    EXPECT_FALSE(scene.player->getComponent<platform::CharacterController>()->isEnabled())
        << "a player without a motor is still stopped";
    EXPECT_TRUE(heatmap::Heatmap::projectionPlane) << "the heatmap makes its own plane";
    // No CheckoutScene destructor runs here, so the static plane is cleared by hand.
    heatmap::Heatmap::projectionPlane.reset();
}

TEST_F(ShoppingCartCheckout, WithoutACarryTargetTheViewStillFadesBackIn) {
    CheckoutScene scene(pointFile);
    // Without a target the player never lands at the till, so the fade-in cannot rely on the
    // landing to start it.
    scene.cart->CashTeleport.reset();
    scene.cart->CompletedCashOut();
    // Long enough for the 0.5 s fade-out, the wait after it and the fade back in.
    scene.stepSeconds(2.5);
    EXPECT_EQ(scene.fader().alpha(), 0.0f);
    EXPECT_FALSE(scene.fader().isFading());
}

TEST_F(ShoppingCartCheckout, FinishSavesTheSamplesWithoutWritingOverAnEarlierFile) {
    std::ofstream(pointFile) << "an earlier visit";
    CheckoutScene scene(pointFile);
    // Saved in pixels of a 1920 by 1080 image: 0.25 of 1920 is 480 and 0.75 of 1080 is 810.
    scene.cart->LogPosition({0.25f, 0.75f, 0.0f});
    scene.cart->Finish();
    scene.stepSeconds(1.0);
    // The second finish finds both earlier names taken and goes on to 2. Its file holds the same
    // single line, so the samples are kept after a save and not doubled.
    scene.cart->Finish();
    EXPECT_EQ(contentsOf(pointFile), "an earlier visit");
    EXPECT_EQ(contentsOf(scratch.path() / "PlayerPoints1.txt"), "(480.0, 810.0, 0.0)\n");
    EXPECT_EQ(contentsOf(scratch.path() / "PlayerPoints2.txt"), "(480.0, 810.0, 0.0)\n");
}

TEST_F(ShoppingCartCheckout, ASampleFileThatCannotBeWrittenIsOneErrorAndTheHeatmapStillShows) {
    // A plain file blocks the path, so no folder of that name can be made and the save has to
    // fail.
    std::ofstream(scratch.path() / "taken") << "a file where a folder should be";
    CheckoutScene scene(scratch.path() / "taken" / "PlayerPoints.txt");
    engine::LogCapture log(scene.world.log());
    scene.cart->Finish();
    scene.stepSeconds(1.0);
    const auto errors = log.texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // Finding the prefix at position 0 is a starts-with test; the rest of the message is the
    // reason, whose wording is left open.
    EXPECT_EQ(errors[0].rfind("shoppingCart on \"Cart\": the visit's samples were not saved: ", 0), 0u) << errors[0];
    // The failed save must not stop the steps that follow it.
    EXPECT_TRUE(scene.cart->HeatmapPlane->activeSelf());
}

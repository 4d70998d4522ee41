/*
 * Drives the gaze buttons against a real cart in a small scene and checks what changes in the
 * cart, the highlight or the log. A button acts in two ways: a direct OnGazeTrigger call, or a
 * fire button held over frames while the button is gazed at. Both end in the same cart operations,
 * and the cart's informing lock, which lasts a second, spaces out repeated ones. The tests
 * therefore depend on order: the scene is prepared, the button made, a frame stepped, the gaze
 * entered, and only then is fire held.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/SceneLoader.h"
#include "engine/TypeRegistry.h"
#include "store/AntPagButton.h"
#include "store/CartOutOKButton.h"
#include "store/buyButton.h"
#include "store/infoButton.h"
#include "store/okButton.h"
#include "store/removeItemButton.h"
#include "store/sigPagButton.h"
#include "tests/ScratchFolder.h"
#include "tests/store/GazeButtonScene.h"

using namespace store;
using namespace store::test;

namespace {

using MakeButton = std::function<GazeButton&(GazeButtonScene&, bool wired)>;

// Returns a maker instead of a button, so a static table can hold it and each case can build the
// button in its own fresh scene. The lambda keeps the name as a pointer, so pass a string literal
// or other text that outlives it.
template <class T>
MakeButton make(const char* name) {
    return [name](GazeButtonScene& s, bool wired) -> GazeButton& { return s.button<T>(name, wired); };
}

// Adds what a purchase needs beyond the cart: a model to clone and a price. A buyButton made
// without this helper has no itemModel and can buy nothing, which the missing requirements test
// uses.
buyButton& productButton(GazeButtonScene& s, bool wired = true, float price = 1.0f) {
    auto& b = s.button<buyButton>("Buy", wired);
    b.itemModel = &s.world.scene().createObject("Model");
    b.price = price;
    return b;
}

removeItemButton& removeButton(GazeButtonScene& s, int item, bool wired = true) {
    auto& b = s.button<removeItemButton>("Remove", wired);
    b.item = item;
    return b;
}

// The names double as registered type names: the scene file test looks each one up in the type
// registry, so they must match the registration exactly. The two lambdas are there because those
// buttons need fields set beyond what the template does.
const std::vector<std::pair<const char*, MakeButton>>& everyButton() {
    static const std::vector<std::pair<const char*, MakeButton>> buttons = {
        {"buyButton", [](GazeButtonScene& s, bool wired) -> GazeButton& { return productButton(s, wired); }},
        {"infoButton", make<infoButton>("Info")},
        {"AntPagButton", make<AntPagButton>("AntPag")},
        {"sigPagButton", make<sigPagButton>("SigPag")},
        {"removeItemButton", [](GazeButtonScene& s, bool wired) -> GazeButton& { return removeButton(s, 1, wired); }},
        {"okButton", make<okButton>("OK")},
        {"CartOutOKButton", make<CartOutOKButton>("CartOutOK")},
    };
    return buttons;
}

}  // namespace

TEST(GazeButtons, TheTriggerCallsTheButtonsCartOperation) {
    const struct {
        const char* name;
        int items;
        bool panelOpen;
        MakeButton make;
        std::function<void(GazeButtonScene&, GazeButton&)> check;
    } cases[] = {
        {"buy: the clone goes into the cart at the price", 0, false,
         [](GazeButtonScene& s, bool wired) -> GazeButton& { return productButton(s, wired, 2.5f); },
         [](GazeButtonScene& s, GazeButton& b) {
             ASSERT_EQ(s.cart->items().size(), 1u);
             // Compares addresses, so the object in the cart is the very clone the button made and
             // not another of the same name.
             EXPECT_EQ(s.cart->items()[0].get(), static_cast<buyButton&>(b).lastClone());
             EXPECT_EQ(s.cart->items()[0]->name(), "Model(Clone)");
             EXPECT_EQ(s.cart->prices(), std::vector<double>{2.5});
             EXPECT_TRUE(s.world.scene().find("Model")) << "the model itself stays";
         }},
        {"contents: opens a closed panel", 1, false, make<infoButton>("Info"),
         [](GazeButtonScene& s, GazeButton&) { EXPECT_TRUE(s.cart->showing); }},
        {"contents: closes an open panel", 1, true, make<infoButton>("Info"),
         [](GazeButtonScene& s, GazeButton&) { EXPECT_FALSE(s.cart->showing); }},
        {"next page", 7, true, make<sigPagButton>("SigPag"),
         [](GazeButtonScene& s, GazeButton&) { EXPECT_EQ(s.cart->pageEnd(), 7); }},
        {"remove: the item of its slot", 3, true,
         [](GazeButtonScene& s, bool wired) -> GazeButton& { return removeButton(s, 2, wired); },
         [](GazeButtonScene& s, GazeButton&) { EXPECT_EQ(s.cart->total, 2); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GazeButtonScene scene;
        // The counts suit the operation: 7 items fill one page of six and leave one, so the next
        // page ends at 7, and removing one of 3 leaves 2.
        scene.prepare(c.items, c.panelOpen);
        GazeButton& b = c.make(scene, true);
        scene.step();
        b.OnGazeTrigger();
        c.check(scene, b);
    }
}

TEST(GazeButtons, TheTillButtonsStartCancelAndFinishTheCheckout) {
    const struct {
        const char* name;
        std::function<void(GazeButtonScene&)> press;
        const char* logged;
    } cases[] = {
        {"checkout", [](GazeButtonScene& s) { s.button<okButton>("OK").OnGazeTrigger(); }, "Completed"},
        {"cancel at the till", [](GazeButtonScene& s) { s.button<okButton>("OK").OnGazeTriggerCancel(); }, "Cancel"},
        {"confirmation", [](GazeButtonScene& s) { s.button<CartOutOKButton>("CartOutOK").OnGazeTrigger(); }, "Finish"},
    };
    ScratchFolder scratch("gaze-buttons");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GazeButtonScene scene;
        // Set before any till button is pressed, so a path used during the checkout lies in the
        // scratch folder and not in the working directory.
        scene.cart->pointFilePath = (scratch.path() / "PlayerPoints.txt").string();
        scene.prepare(1, false);
        // Capturing starts after the preparation, so the single expected Info line can come only
        // from the press.
        engine::LogCapture log(scene.world.log());
        c.press(scene);
        EXPECT_EQ(log.texts(engine::LogLevel::Info), std::vector<std::string>{c.logged});
    }
}

TEST(GazeButtons, ThePreviousPageButtonGoesBackAPage) {
    GazeButtonScene scene;
    scene.prepare(7, true);
    // Moves to the second page, ending at 7, and then lets 1.25 seconds pass. That outlasts the
    // informing lock of one second, which would otherwise still block the button under test.
    scene.cart->SigPagInfo();
    scene.stepSeconds(1.25);
    auto& back = scene.button<AntPagButton>("AntPag");
    ASSERT_EQ(scene.cart->pageEnd(), 7);
    back.OnGazeTrigger();
    EXPECT_EQ(scene.cart->pageEnd(), 6);
}

TEST(GazeButtons, PageAndRemoveButtonsDoNothingWhileThePanelIsClosed) {
    const struct {
        const char* name;
        MakeButton make;
    } cases[] = {
        {"next page", make<sigPagButton>("SigPag")},
        {"previous page", make<AntPagButton>("AntPag")},
        {"remove", [](GazeButtonScene& s, bool wired) -> GazeButton& { return removeButton(s, 1, wired); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GazeButtonScene scene;
        scene.prepare(7, false);
        GazeButton& b = c.make(scene, true);
        // The page end is read and not assumed, since the check is that it stays the same,
        // whatever it is with the panel closed.
        const int pageEnd = scene.cart->pageEnd();
        b.OnGazeEnter();
        // Tries both ways in: the direct trigger here and the held fire button on the next line.
        b.OnGazeTrigger();
        scene.hold("Fire1", 5);
        EXPECT_EQ(scene.cart->total, 7);
        EXPECT_EQ(scene.cart->pageEnd(), pageEnd);
        EXPECT_FALSE(scene.cart->showing);
    }
}

TEST(GazeButtons, AHeldFireButtonTriggersOnlyTheButtonsItListensTo) {
    const struct {
        const char* name;
        bool buy;
        const char* fire;
        bool gazed;
        bool acts;
    } cases[] = {
        {"contents, Fire1", false, "Fire1", true, true},           {"contents, Fire2", false, "Fire2", true, true},
        {"contents, not looked at", false, "Fire1", false, false}, {"contents, nothing held", false, "", true, false},
        {"buy, Fire1 is ignored", true, "Fire1", true, false},     {"buy, Fire2", true, "Fire2", true, true},
        {"buy, not looked at", true, "Fire2", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GazeButtonScene scene;
        scene.prepare(1, false);
        // The two button types are unrelated to each other, so both branches are cast to the
        // common base for the conditional to have one type.
        GazeButton& b = c.buy ? static_cast<GazeButton&>(productButton(scene))
                              : static_cast<GazeButton&>(scene.button<infoButton>("Info"));
        scene.step();
        if (c.gazed) b.OnGazeEnter();
        scene.hold(c.fire);
        // The scene starts with one item and a closed panel, so a purchase shows as a total of 2
        // and the contents button as an open panel.
        const bool acted = c.buy ? scene.cart->total == 2 : scene.cart->showing;
        EXPECT_EQ(acted, c.acts);
    }
}

TEST(GazeButtons, HoldingFire1OnTheNextPageButtonPagesOnceASecond) {
    GazeButtonScene scene;
    // Thirteen items make pages ending at 6, 12 and 13, enough for two page turns.
    scene.prepare(13, true);
    auto& next = scene.button<sigPagButton>("SigPag");
    scene.step();
    next.OnGazeEnter();
    scene.hold("Fire1");
    EXPECT_EQ(scene.cart->pageEnd(), 12);
    scene.hold("Fire1", 3);
    EXPECT_EQ(scene.cart->pageEnd(), 12) << "the informing lock holds for a second";
    // Earlier frames count too: the first hold turned the page, three more frames fell within the
    // lock, and these four carry the hold past its end for exactly one more turn.
    scene.hold("Fire1", 4);
    EXPECT_EQ(scene.cart->pageEnd(), 13);
}

TEST(GazeButtons, AHeldFire2MakesNoCloneWhileAnItemIsFlyingIntoTheCart) {
    GazeButtonScene scene;
    auto& buy = productButton(scene);
    scene.step();
    buy.OnGazeEnter();
    scene.hold("Fire2", 3);  // the flight lasts beyond these frames
    // The item counts in the total while it is still in flight. The check also guards the access
    // to the first item below.
    ASSERT_EQ(scene.cart->total, 1);
    // A further attempt during the flight would have replaced lastClone, so the same address
    // proves that none was made.
    EXPECT_EQ(buy.lastClone(), scene.cart->items()[0].get()) << "no refused clone was made";
    scene.hold("Fire2", 3);
    EXPECT_EQ(scene.cart->total, 2) << "the next flight starts once the first has landed";
}

TEST(GazeButtons, TheClickAndAHeldButtonInOneFrameReachTheCartOnce) {
    GazeButtonScene scene;
    scene.prepare(1, false);
    auto& info = scene.button<infoButton>("Info");
    scene.step();
    info.OnGazeEnter();
    info.OnGazeTrigger();
    scene.hold("Fire1");
    // This button toggles the panel. Had both the click and the held button taken effect, the
    // second would have closed it again.
    EXPECT_TRUE(scene.cart->showing);
}

TEST(GazeButtons, EveryButtonIsGreyUntilLookedAtAndWhiteWhileItIs) {
    for (const auto& [name, makeButton] : everyButton()) {
        SCOPED_TRACE(name);
        GazeButtonScene scene;
        GazeButton& b = makeButton(scene, true);
        // A frame runs before the first check, so the grey seen is the button's own doing in the
        // running scene and not a value left by its construction.
        scene.step();
        EXPECT_EQ(highlightOf(b), kGrey);
        b.OnGazeEnter();
        EXPECT_EQ(highlightOf(b), engine::Color::white());
        EXPECT_TRUE(b.gazedAt());
        b.OnGazeExit();
        EXPECT_EQ(highlightOf(b), kGrey);
        EXPECT_FALSE(b.gazedAt());
    }
}

TEST(GazeButtons, WithoutACartNoButtonDoesAnything) {
    for (const auto& [name, makeButton] : everyButton()) {
        SCOPED_TRACE(name);
        GazeButtonScene scene;
        // The scene still has a filled cart with its panel open; only the button lacks the
        // reference. Anything that reached the cart would show in the total, the panel or the page
        // end.
        scene.prepare(2, true);
        GazeButton& b = makeButton(scene, false);
        scene.step();
        // Starts after the first frame, so messages logged while the button is set up do not
        // count.
        engine::LogCapture log(scene.world.log());
        b.OnGazeEnter();
        b.OnGazeTrigger();
        // The cast gives null for the other kinds, so the cancel is sent to the till button alone.
        if (auto* ok = dynamic_cast<okButton*>(&b)) ok->OnGazeTriggerCancel();
        scene.hold("Fire1");
        // Both fire buttons are tried because buyButton ignores Fire1.
        scene.hold("Fire2");
        EXPECT_EQ(scene.cart->total, 2);
        EXPECT_TRUE(scene.cart->showing);
        EXPECT_EQ(scene.cart->pageEnd(), 2);
        EXPECT_EQ(log.texts(), std::vector<std::string>{});
    }
}

TEST(GazeButtons, AButtonHiddenWhileLookedAtWaitsToBeLookedAtAgain) {
    GazeButtonScene scene;
    scene.prepare(1, false);
    auto& info = scene.button<infoButton>("Info");
    scene.step();
    info.OnGazeEnter();
    info.object().setActive(false);
    // This hold runs with the button inactive over a frame's end, which drops the gaze. Activating
    // it again does not bring the gaze back, so the next hold does nothing until OnGazeEnter is
    // called anew.
    scene.hold("Fire1");
    info.object().setActive(true);
    scene.hold("Fire1", 2);
    EXPECT_FALSE(scene.cart->showing);
    EXPECT_EQ(highlightOf(info), kGrey);
    info.OnGazeEnter();
    scene.hold("Fire1");
    EXPECT_TRUE(scene.cart->showing);
}

// A removal hides the six slots and refills the page within the frame: the remove button under the
// gaze is hidden and shown again, and a held Fire1 goes on removing one item a second.
TEST(GazeButtons, ARemoveButtonHiddenAndShownAgainByTheRefillKeepsItsGaze) {
    GazeButtonScene scene;
    scene.prepare(3, true);
    auto& remove = removeButton(scene, 1);
    // As a child of the first slot, the button is hidden and shown along with it. With 3 items,
    // removing one leaves 2, so the refill fills the first slot again and the button returns in
    // the same frame.
    remove.transform().setParent(&scene.cart->Item1->transform());
    scene.step();
    remove.OnGazeEnter();
    scene.hold("Fire1");
    ASSERT_EQ(scene.cart->total, 2);
    EXPECT_TRUE(remove.gazedAt());
    EXPECT_EQ(highlightOf(remove), engine::Color::white());
    scene.hold("Fire1", 3);
    EXPECT_EQ(scene.cart->total, 2) << "the informing lock holds for a second";
    scene.hold("Fire1", 2);
    EXPECT_EQ(scene.cart->total, 1) << "the next second removes the next item";
}

TEST(GazeButtons, OnlyAHideUndoneWithinTheFrameKeepsTheGaze) {
    GazeButtonScene scene;
    scene.prepare(1, false);
    auto& info = scene.button<infoButton>("Info");
    scene.step();
    info.OnGazeEnter();
    info.object().setActive(false);
    info.object().setActive(true);
    // What counts is the state when the frame ends. The hide and show before this cancel out, but
    // this last hide is still in force at the step, so the later activation comes too late to keep
    // the gaze.
    info.object().setActive(false);
    scene.step();
    info.object().setActive(true);
    EXPECT_FALSE(info.gazedAt()) << "hidden over a frame's end";
    EXPECT_EQ(highlightOf(info), kGrey);
}

TEST(GazeButtons, MissingSceneRequirementsAreToldOnceAndTheButtonKeepsWorking) {
    GazeButtonScene scene;
    scene.prepare(1, false);
    // Capturing begins before the buttons exist, so complaints made while they start up are caught
    // as well.
    engine::LogCapture log(scene.world.log());
    auto& info = scene.button<infoButton>("Info", true, false);
    // Made without productButton, so itemModel stays unset.
    auto& buy = scene.button<buyButton>("Buy");
    scene.step();
    info.OnGazeEnter();
    info.OnGazeExit();
    buy.OnGazeTrigger();
    scene.step();
    // The exact list proves that neither message is repeated, although the gaze enters and leaves,
    // the trigger fires and a second frame runs in between.
    EXPECT_EQ(log.texts(engine::LogLevel::Error),
              (std::vector<std::string>{R"(infoButton on "Info": the object has no MeshRenderer to highlight)",
                                        R"(buyButton on "Buy": itemModel is not set, nothing can be bought)"}));
    EXPECT_EQ(scene.cart->total, 1);
    info.OnGazeTrigger();
    EXPECT_TRUE(scene.cart->showing);
}

TEST(GazeButtons, ASceneFileSetsTheButtonsFieldsAndBindsTheirOperations) {
    engine::World world{{.consoleLog = false}};
    registerStoreTypes(world.types());
    const auto result = engine::loadSceneText(world, R"({"objects": [
        {"name": "Cart", "components": [{"type": "shoppingCart"}]},
        {"name": "Model"},
        {"name": "Buy", "components": [{"type": "buyButton", "itemModel": "Model", "Cart": "Cart", "price": 3.5}]},
        {"name": "Remove", "components": [{"type": "removeItemButton", "Cart": "Cart", "item": 4}]},
        {"name": "OK", "components": [{"type": "okButton", "Cart": "Cart"}]}]})",
                                              "buttons.json");
    ASSERT_TRUE(result.scene) << result.error;
    const auto* buy = result.scene->find("Buy")->getComponent<buyButton>();
    // 3.5 has an exact float representation, so the value read from the text can be compared
    // without a tolerance.
    EXPECT_EQ(buy->price, 3.5f);
    // The file gives a name, and the loaded field must refer to the object of that name in the
    // same scene, not to a copy.
    EXPECT_EQ(buy->itemModel.get(), result.scene->find("Model"));
    EXPECT_TRUE(buy->Cart);
    EXPECT_EQ(result.scene->find("Remove")->getComponent<removeItemButton>()->item, 4);
    for (const auto& [name, makeButton] : everyButton()) {
        const engine::TypeInfo* type = world.types().find(name);
        ASSERT_TRUE(type) << name;
        // Operations are looked up by their text name, so renaming a method without its
        // registration fails here and not when a scene is loaded.
        for (const char* op : {"OnGazeEnter", "OnGazeExit", "OnGazeTrigger"}) EXPECT_TRUE(type->operation(op)) << op;
    }
    EXPECT_TRUE(world.types().find("okButton")->operation("OnGazeTriggerCancel"));
}

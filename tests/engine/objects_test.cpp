/*
 * Checks the object tree of a Scene: references, destruction, cloning, hiding, lookups and
 * reparenting. The fixture registers Holder's fields with the world's types, and clone() goes by
 * that registration. Many tests depend on timing: destroy() marks something to go at the end of a
 * frame, destroyImmediate() acts within the call, and components get their steps inside the call
 * that changes their state. Counters and lists in small components show which steps ran and what
 * they saw.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Scene.h"
#include "engine/TextLabel.h"
#include "engine/World.h"

using namespace engine;

namespace {

// Has one field for each case that cloning treats differently: a plain value, a field that is not
// registered, a reference to an object and a reference to a component.
struct Holder : Component {
    int count = 3;
    std::string secret = "kept";  // not a designer field: a clone gets the default
    Ref<SceneObject> target;
    Ref<TextLabel> label;
    // Not registered either, so a clone starts at zero and counts only its own setUp() calls.
    int setUps = 0;
    void setUp() override { ++setUps; }
};

struct ObjectsTest : ::testing::Test {
    World world{{.consoleLog = false}};
    // Registration must come before the first clone in a test, since only fields named here are
    // carried over.
    ObjectsTest() {
        world.types()
            .add<Holder>("Holder")
            .field("count", &Holder::count)
            .field("target", &Holder::target)
            .field("label", &Holder::label);
    }
};

}  // namespace

TEST_F(ObjectsTest, RefTestsFalseOnceItsTargetIsDestroyed) {
    SceneObject& object = world.scene().createObject("A");
    Holder& holder = object.addComponent<Holder>();
    Ref<SceneObject> toObject(object);
    Ref<Holder> toComponent(holder);
    Ref<Transform> toTransform(object.transform());
    // A Ref to a derived component converts to a Ref to its base, and both must go false together.
    Ref<Component> upcast = toComponent;
    EXPECT_TRUE(toObject && toComponent && toTransform && upcast);
    world.scene().destroyImmediate(object);
    EXPECT_FALSE(toObject);
    EXPECT_FALSE(toComponent);
    EXPECT_FALSE(toTransform);
    EXPECT_FALSE(upcast);
    EXPECT_EQ(toComponent.get(), nullptr);
    EXPECT_TRUE(toObject == nullptr);
    EXPECT_FALSE(Ref<SceneObject>());  // absent looks like destroyed
}

TEST_F(ObjectsTest, DestroyingAComponentLeavesItsObject) {
    SceneObject& object = world.scene().createObject("A");
    Ref<Holder> holder(object.addComponent<Holder>());
    // destroy() only marks the component. The reference stays true until the step below ends the
    // frame, and the object itself is kept.
    world.scene().destroy(*holder);
    EXPECT_TRUE(holder);
    world.step(0.1);
    EXPECT_FALSE(holder);
    EXPECT_EQ(object.getComponent<Holder>(), nullptr);
    EXPECT_TRUE(world.scene().find("A"));
}

TEST_F(ObjectsTest, CloneCopiesTheTreeAndRedirectsInnerReferences) {
    SceneObject& original = world.scene().createObject("Product");
    original.setTag("Item");
    SceneObject& tagObject = world.scene().createObject("Tag", &original);
    tagObject.transform().setLocalPosition({0, 1, 0});
    TextLabel& innerLabel = tagObject.addComponent<TextLabel>();
    // TextLabel is not registered by this fixture, yet its text has to reach the copy.
    innerLabel.text = "1.25";
    SceneObject& outside = world.scene().createObject("Shelf");
    Holder& holder = original.addComponent<Holder>();
    holder.count = 7;
    holder.secret = "changed";
    // One reference leads out of the cloned tree and one leads into it, because clone() treats the
    // two differently: the first is kept as it is, the second is pointed at the matching copy.
    holder.target = Ref<SceneObject>(outside);
    holder.label = Ref<TextLabel>(innerLabel);
    SceneObject& parent = world.scene().createObject("Cart");

    // Position and rotation are given in world space and the copy goes under Cart, which is
    // neither the original's parent nor part of the original's tree.
    SceneObject& copy = world.scene().clone(original, Vec3(10, 0, 0), quatFromEuler({0, 90, 0}), &parent);

    EXPECT_EQ(copy.name(), "Product(Clone)");
    EXPECT_EQ(copy.tag(), "Item");
    EXPECT_EQ(copy.parent(), &parent);
    EXPECT_NEAR(copy.transform().position().x, 10.0f, 1e-5f);
    EXPECT_NEAR(copy.transform().eulerAngles().y, 90.0f, 1e-3f);
    Holder* copied = copy.getComponent<Holder>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->setUps, 1);  // set up at once, with its fields in place
    EXPECT_EQ(copied->count, 7);
    EXPECT_EQ(copied->secret, "kept");
    EXPECT_EQ(copied->target.get(), &outside);  // outside the tree: the same object
    ASSERT_TRUE(copied->label);
    EXPECT_EQ(&copied->label->object(), &copy.transform().find("Tag")->object());  // inside: the copy
    EXPECT_EQ(copied->label->text, "1.25");
    EXPECT_EQ(holder.label.get(), &innerLabel);  // the original is untouched
}

TEST_F(ObjectsTest, CloneKeepsTheWorldPoseAndIsARootWithoutAParent) {
    SceneObject& parent = world.scene().createObject("Parent");
    parent.transform().setPosition({0, 5, 0});
    SceneObject& original = world.scene().createObject("Thing", &parent);
    // The parent is at (0, 5, 0) and the local offset is (1, 0, 0), so the world position is (1,
    // 5, 0). A clone made without a pose has to keep that even though it has no parent to supply
    // the 5.
    original.transform().setLocalPosition({1, 0, 0});
    SceneObject& copy = world.scene().clone(original);
    EXPECT_EQ(copy.parent(), nullptr);
    EXPECT_NEAR(copy.transform().position().y, 5.0f, 1e-5f);
    EXPECT_NEAR(copy.transform().position().x, 1.0f, 1e-5f);
}

TEST_F(ObjectsTest, CloneOfAnInactiveObjectStaysAsleep) {
    SceneObject& original = world.scene().createObject("Dormant");
    original.addComponent<Holder>();
    // The original was set up while it was active. The copy has not been, so its count is 0 until
    // setActive(true) gives it its own setUp().
    original.setActive(false);
    SceneObject& copy = world.scene().clone(original);
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_EQ(copy.getComponent<Holder>()->setUps, 0);
    copy.setActive(true);
    EXPECT_EQ(copy.getComponent<Holder>()->setUps, 1);
}

TEST_F(ObjectsTest, HiddenObjectsAndTheirChildrenAreLeftOutOfListingsButStillRun) {
    Scene& scene = world.scene();
    SceneObject& shop = scene.createObject("Shop");
    SceneObject& rig = scene.createObject("Rig");
    // Set before Pivot exists, which shows that a child added later is hidden as well.
    rig.setHiddenAndUnsaved(true);
    SceneObject& pivot = scene.createObject("Pivot", &rig);
    Holder& holder = pivot.addComponent<Holder>();
    SceneObject& hiddenShelf = scene.createObject("Shelf", &shop);
    hiddenShelf.setHiddenAndUnsaved(true);
    scene.createObject("Label", &hiddenShelf);

    EXPECT_EQ(scene.roots(), (std::vector<SceneObject*>{&shop, &rig}));
    EXPECT_EQ(scene.listedRoots(), (std::vector<SceneObject*>{&shop}));
    // The five are Shop, Rig, Pivot, Shelf and Label. Rig hides Pivot, and Shelf hides Label
    // although Shop above them is listed, which leaves Shop alone.
    EXPECT_EQ(scene.objectCount(), 5u);
    EXPECT_EQ(scene.listedObjectCount(), 1u) << "a hidden object hides its children, at any depth";
    EXPECT_FALSE(pivot.listed());
    EXPECT_FALSE(pivot.hiddenAndUnsaved()) << "the flag itself is not inherited";
    // Hiding affects listings only: finding by path, setting up and being enabled work as for
    // other objects.
    EXPECT_EQ(scene.find("Rig/Pivot"), &pivot);
    EXPECT_EQ(holder.setUps, 1);
    EXPECT_TRUE(holder.isActiveAndEnabled());

    // The clone takes the flag over, so the listed count does not grow.
    SceneObject& copy = scene.clone(rig);
    EXPECT_TRUE(copy.hiddenAndUnsaved());
    EXPECT_EQ(scene.listedObjectCount(), 1u);
}

TEST_F(ObjectsTest, LookupsByTagAndTypeSeeOnlyActiveObjects) {
    SceneObject& player = world.scene().createObject("Player");
    player.setTag("Player");
    SceneObject& child = world.scene().createObject("Head", &player);
    child.addComponent<TextLabel>();
    EXPECT_EQ(world.scene().findWithTag("Player"), &player);
    EXPECT_NE(player.getComponentInChildren<TextLabel>(), nullptr);
    EXPECT_EQ(child.getComponentInParent<TextLabel>(), child.getComponent<TextLabel>());
    EXPECT_EQ(world.scene().findComponents<TextLabel>().size(), 1u);
    // Head keeps its own active flag, but an inactive parent is enough to take its label out of
    // the lookups.
    player.setActive(false);
    EXPECT_EQ(world.scene().findWithTag("Player"), nullptr);
    EXPECT_EQ(player.getComponentInChildren<TextLabel>(), nullptr);
    // The argument true includes components on inactive objects.
    EXPECT_NE(player.getComponentInChildren<TextLabel>(true), nullptr);
    EXPECT_TRUE(world.scene().findComponents<TextLabel>().empty());
}

// Lookups by type are kept between changes; one made inside a change's steps sees the change as far as it has gone.
TEST_F(ObjectsTest, LookupsFromEnableAndDisableStepsSeeTheChangeSoFar) {
    struct Looker : Component {
        std::vector<size_t> seen;  // the lookers found, at each step
        void enabled() override { seen.push_back(scene().findComponents<Looker>().size()); }
        void disabled() override { seen.push_back(scene().findComponents<Looker>().size()); }
    };
    SceneObject& pair = world.scene().createObject("Pair");
    Looker& first = pair.addComponent<Looker>();
    Looker& second = pair.addComponent<Looker>();
    // Both components see 0 in disabled() and both see 2 in enabled() afterwards. The object's new
    // state therefore counts for all its components before the first of them gets its step.
    pair.setActive(false);
    pair.setActive(true);
    EXPECT_EQ(first.seen, (std::vector<size_t>{1, 0, 2})) << "the first was alone when it was added";
    EXPECT_EQ(second.seen, (std::vector<size_t>{2, 0, 2}));
    EXPECT_EQ(world.scene().findComponent<Looker>(), &first);
    world.scene().destroy(first);
    EXPECT_EQ(world.scene().findComponent<Looker>(), &second) << "one going at the frame's end is left out at once";
}

TEST_F(ObjectsTest, ComponentsInChildrenComeInTreeOrder) {
    SceneObject& root = world.scene().createObject("Root");
    SceneObject& first = world.scene().createObject("First", &root);
    SceneObject& deep = world.scene().createObject("Deep", &first);
    SceneObject& second = world.scene().createObject("Second", &root);
    // The labels are added in an order unlike the expected one, so the result can't simply follow
    // creation. Tree order goes down a branch before the next sibling: Deep comes before Second
    // although it lies lower.
    TextLabel& inSecond = second.addComponent<TextLabel>();
    TextLabel& inDeep = deep.addComponent<TextLabel>();
    TextLabel& inRoot = root.addComponent<TextLabel>();
    // Switching First off takes Deep out too, unless inactive objects are asked for.
    first.setActive(false);
    EXPECT_EQ(root.getComponentsInChildren<TextLabel>(), (std::vector<TextLabel*>{&inRoot, &inSecond}));
    EXPECT_EQ(root.getComponentsInChildren<TextLabel>(true), (std::vector<TextLabel*>{&inRoot, &inDeep, &inSecond}));
}

TEST_F(ObjectsTest, ReparentingUnderAnInactiveParentDisablesTheComponents) {
    struct Counter : Component {
        int on = 0;
        int off = 0;
        void enabled() override { ++on; }
        void disabled() override { ++off; }
    };
    SceneObject& hidden = world.scene().createObject("Hidden");
    hidden.setActive(false);
    SceneObject& thing = world.scene().createObject("Thing");
    Counter& counter = thing.addComponent<Counter>();
    // Adding the component made `on` 1. The move under an inactive parent makes `off` 1, and
    // activating that parent makes `on` 2, without a call on Thing itself.
    thing.transform().setParent(&hidden.transform());
    EXPECT_FALSE(thing.activeInHierarchy());
    EXPECT_EQ(counter.on, 1);
    EXPECT_EQ(counter.off, 1);
    hidden.setActive(true);
    EXPECT_EQ(counter.on, 2);
}

namespace {

// Destroys another object, at once, from its own destroyed() step.
struct TakesAlong : Component {
    Ref<SceneObject> other;
    void destroyed() override {
        // The reference tests false once its target is gone, so a target that something else has
        // already destroyed is left alone.
        if (other) scene().destroyImmediate(*other);
    }
};

}  // namespace

TEST_F(ObjectsTest, ADestroyedStepMayDestroyItsParentOrAnObjectOfTheSameBatch) {
    SceneObject& parent = world.scene().createObject("Parent");
    SceneObject& child = world.scene().createObject("Child", &parent);
    SceneObject& sibling = world.scene().createObject("Sibling");
    child.addComponent<TakesAlong>().other = Ref<SceneObject>(parent);
    sibling.addComponent<TakesAlong>().other = Ref<SceneObject>(child);
    // Both are due in the same frame's end. Child destroys the parent that holds it while it is
    // being destroyed itself, and Sibling aims at Child, which is in the same batch. All three
    // objects must be gone afterwards, each reached by more than one route or by its own entry.
    world.scene().destroy(child);
    world.scene().destroy(sibling);
    world.step(0.1);
    EXPECT_EQ(world.scene().objectCount(), 0u);
}

/*
 * Loads scene descriptions written as JSON into a World and checks the objects, field values and
 * references that come out, or the exact error line when loading fails. Test component types are
 * registered first, since the text names types, fields and operations by their registered strings.
 * Loading builds a complete scene that has not woken; making it the running scene is what calls
 * setUp and enabled. Asset and template files are read from a temporary folder owned by the
 * fixture. A table of faulty texts feeds one parameterised test, followed by checks of limits and
 * scene sources.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "engine/TextLabel.h"
#include "engine/World.h"
#include "tests/ExpectNear.h"
#include "tests/LoadScene.h"

using namespace engine;

namespace {

// A field of every kind, and an operation for events to call.
struct Gadget : Component {
    int count = 0;
    float speed = 0.0f;
    Vec3 offset{0.0f};
    Quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    Color tint;
    std::string label;
    // One path notation serves all three references: the loader finds the object, then stores it,
    // its Transform or its Gadget according to the field's type.
    Ref<SceneObject> target;
    Ref<Transform> anchor;
    Ref<Gadget> peer;
    AssetPath sound;
    Event onClick;
    std::vector<float> weights;
    // Not registered as a field; only Ping changes it, so it counts the event calls.
    int pings = 0;

    void Ping() { ++pings; }  // NOLINT(readability-identifier-naming): named as scene files call it
};

// Reads the watched gadget when it wakes, to see whether its fields were set by then.
struct Watcher : Component {
    Ref<Gadget> watched;
    // -1 means the hook has not run, -2 that it ran before the reference was set; anything else is
    // the count it read.
    int countAtSetUp = -1;
    int countAtEnabled = -1;

    void setUp() override { countAtSetUp = watched ? watched->count : -2; }
    void enabled() override { countAtEnabled = watched ? watched->count : -2; }
};

// Writes each lifecycle step it receives to the log.
struct LifecycleProbe : Component {
    // Goes to the world's log, so a LogCapture can read the steps even after the component is
    // destroyed.
    void note(const char* step) { log().info(std::string("Probe.") + step); }
    void setUp() override { note("setUp"); }
    void enabled() override { note("enabled"); }
    void start() override { note("start"); }
    void frame() override { note("frame"); }
    void destroyed() override { note("destroyed"); }
};

// Must run before a scene that names these types is loaded. The strings are the JSON keys, and
// each member's type decides which JSON values it accepts.
void registerTestTypes(TypeRegistry& types) {
    types.add<Gadget>("Gadget")
        .field("count", &Gadget::count)
        .field("speed", &Gadget::speed)
        .field("offset", &Gadget::offset)
        .field("turn", &Gadget::turn)
        .field("tint", &Gadget::tint)
        .field("label", &Gadget::label)
        .field("target", &Gadget::target)
        .field("anchor", &Gadget::anchor)
        .field("peer", &Gadget::peer)
        .field("sound", &Gadget::sound)
        .field("onClick", &Gadget::onClick)
        .field("weights", &Gadget::weights)
        .operation("Ping", &Gadget::Ping);
    types.add<Watcher>("Watcher").field("watched", &Watcher::watched);
    types.add<LifecycleProbe>("Probe");
}

// A scenes folder of the test's own, with a file beside it that scenes must not reach.
struct ScenesFolder {
    // The process id keeps test processes that run at the same time out of each other's folder.
    std::filesystem::path root = std::filesystem::temp_directory_path() / ("aisle-loader-" + std::to_string(getpid()));
    std::filesystem::path scenes = root / "scenes";

    ScenesFolder() {
        std::filesystem::create_directories(scenes);
        write("sounds/beep.wav", "RIFF");
        // A real file, so a path that leads to it is refused for its place and not because nothing
        // is there.
        std::ofstream(root / "outside.txt") << "secret";
    }
    ~ScenesFolder() { std::filesystem::remove_all(root); }

    void write(const std::filesystem::path& relative, std::string_view text) const {
        // Makes missing subfolders first, since opening a file in a folder that does not exist
        // would fail without a message.
        std::filesystem::create_directories((scenes / relative).parent_path());
        std::ofstream(scenes / relative) << text;
    }
};

struct SceneLoaderTest : ::testing::Test {
    // Stays ahead of the world: the world's options read folder.scenes during construction, and
    // the folder is removed only after the world is gone.
    ScenesFolder folder;
    World world{{.scenesDirectory = folder.scenes, .consoleLog = false}};

    SceneLoaderTest() { registerTestTypes(world.types()); }

    // Loads the text and makes it the running scene, so that it wakes.
    void run(std::string_view text) { EXPECT_EQ(loadScene(world, text, "scenes/Test.json"), ""); }
    SceneObject& object(std::string_view path) {
        SceneObject* found = world.scene().find(path);
        // Throws rather than return null, so a wrong path ends the test with the path in the
        // message instead of a null dereference.
        if (!found) throw std::runtime_error("no object " + std::string(path));
        return *found;
    }
    template <class T>
    T& component(std::string_view path) {
        T* found = object(path).getComponent<T>();
        if (!found) throw std::runtime_error("no such component on " + std::string(path));
        return *found;
    }
    std::vector<std::string> labels(std::string_view path) {
        std::vector<std::string> texts;
        // Marks disabled labels in the text, so one list comparison covers order, content and
        // enabled state.
        for (TextLabel* label : object(path).getComponents<TextLabel>())
            texts.push_back(label->text + (label->isEnabled() ? "" : " (off)"));
        return texts;
    }
    std::vector<std::string> childNames(std::string_view path) {
        std::vector<std::string> names;
        for (const Transform* child : object(path).transform().children()) names.push_back(child->object().name());
        return names;
    }
};

}  // namespace

TEST_F(SceneLoaderTest, SetsObjectsPosesAndEveryKindOfField) {
    // Cart comes first but points to Shelf/Milk, which is listed after it, so references can be
    // resolved only once the objects exist.
    run(R"({"objects": [
        {"name": "Cart", "tag": "cart", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
         "components": [{"type": "Gadget", "count": 7, "speed": 1.5, "offset": [1, 0, -1], "turn": [90, 0, 0],
                         "tint": "#ff000080", "label": "trolley", "target": "Shelf/Milk", "anchor": "./Handle",
                         "peer": "Shelf/Milk", "sound": "sounds/../sounds/beep.wav", "weights": [0.5, 2],
                         "onClick": [{"target": "Shelf/Milk", "component": "Gadget", "operation": "Ping"}]}],
         "children": [
            {"name": "Handle", "active": false, "components": [{"type": "Gadget", "target": ".", "peer": "../Basket"}]},
            {"name": "Basket", "components": [{"type": "Gadget"}]}]},
        {"name": "Shelf", "children": [{"name": "Milk", "components": [{"type": "Gadget", "enabled": false}]}]}
    ]})");

    SceneObject& cart = object("Cart");
    EXPECT_EQ(cart.tag(), "cart");
    expectNear(cart.transform().localPosition(), {1, 2, 3});
    expectNear(cart.transform().localEulerAngles(), {0, 90, 0});
    expectNear(cart.transform().localScale(), {2, 2, 2});
    EXPECT_EQ(childNames("Cart"), (std::vector<std::string>{"Handle", "Basket"}));

    const Gadget& gadget = component<Gadget>("Cart");
    EXPECT_EQ(gadget.count, 7);
    EXPECT_FLOAT_EQ(gadget.speed, 1.5f);
    expectNear(gadget.offset, {1, 0, -1});
    expectNear(eulerFromQuat(gadget.turn), {90, 0, 0});
    // The last two digits are alpha: hex 80 is 128, hence 128/255.
    EXPECT_EQ(gadget.tint, (Color{1, 0, 0, 128.0f / 255.0f}));
    EXPECT_EQ(gadget.label, "trolley");
    EXPECT_EQ(gadget.target.get(), &object("Shelf/Milk"));  // absolute and forward
    EXPECT_EQ(gadget.anchor.get(), &object("Cart/Handle").transform());
    EXPECT_EQ(gadget.peer.get(), &component<Gadget>("Shelf/Milk"));
    // The stored path is absolute and has the detour through .. taken out.
    EXPECT_EQ(gadget.sound.path, folder.scenes / "sounds" / "beep.wav");
    EXPECT_EQ(gadget.weights, (std::vector<float>{0.5f, 2.0f}));
    // Milk's Gadget is disabled in the text, yet the event still calls its operation.
    gadget.onClick.invoke();
    EXPECT_EQ(component<Gadget>("Shelf/Milk").pings, 1);

    const Gadget& handle = component<Gadget>("Cart/Handle");
    // A dot is the component's own object, and ../Basket goes through its parent to a sibling.
    EXPECT_EQ(handle.target.get(), &object("Cart/Handle"));
    EXPECT_EQ(handle.peer.get(), &component<Gadget>("Cart/Basket"));
    EXPECT_FALSE(object("Cart/Handle").activeSelf());
    EXPECT_FALSE(component<Gadget>("Shelf/Milk").isEnabled());
    EXPECT_TRUE(component<Gadget>("Cart/Basket").isEnabled());
}

TEST_F(SceneLoaderTest, ObjectsDefaultToPlainValues) {
    run(R"({"objects": [{}, {"children": [{}]}]})");
    const std::vector<SceneObject*> roots = world.scene().roots();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->name(), "Object");
    EXPECT_EQ(roots[0]->tag(), "Untagged");
    EXPECT_TRUE(roots[0]->activeInHierarchy());
    expectNear(roots[0]->transform().localScale(), {1, 1, 1});
    // Both roots are called Object and only the second has a child, so the lookup must go on past
    // the first match.
    EXPECT_NE(world.scene().find("Object/Object"), nullptr);
}

TEST_F(SceneLoaderTest, ComponentsWakeOnlyOnceEveryFieldIsSet) {
    // The watcher precedes the object it watches, so waking each component as it is made would
    // give -2 instead of 5.
    SceneLoadResult result = loadSceneText(world, R"({"objects": [
        {"name": "Early", "components": [{"type": "Watcher", "watched": "Late"}]},
        {"name": "Late", "components": [{"type": "Gadget", "count": 5}]}
    ]})",
                                           "scenes/Test.json");
    ASSERT_TRUE(result.scene) << result.error;
    const Watcher& watcher = *result.scene->find("Early")->getComponent<Watcher>();
    EXPECT_EQ(watcher.countAtSetUp, -1);  // the loader hands back a scene that has not woken

    world.replaceScene(std::move(result.scene));
    EXPECT_EQ(watcher.countAtSetUp, 5);
    EXPECT_EQ(watcher.countAtEnabled, 5);
}

TEST_F(SceneLoaderTest, AFailedLoadWakesNothingAndLeavesTheRunningScene) {
    LogCapture log(world.log());
    // A is valid and has been built by the time B's missing target is found, so the test covers
    // the removal of a half-finished scene.
    SceneLoadResult result = loadSceneText(world, R"({"objects": [
        {"name": "A", "components": [{"type": "Probe"}]},
        {"name": "B", "components": [{"type": "Gadget", "target": "Nowhere"}]}
    ]})",
                                           "scenes/Test.json");
    EXPECT_EQ(result.scene, nullptr);
    EXPECT_EQ(result.error, R"(scenes/Test.json: B: Gadget.target: no object "Nowhere")");
    // The probe is destroyed without ever having woken, so a destroyed hook must not rely on setUp
    // having run.
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"Probe.destroyed"}));
    EXPECT_EQ(world.scene().objectCount(), 0u);
}

// Only a regular file is read: a named pipe with no writer, a device that never ends and a kernel log that
// waits for its data are refused at once instead of hanging the load.
TEST_F(SceneLoaderTest, AFileThatIsNotARegularOneIsRefusedWithoutWaiting) {
    const std::filesystem::path pipe = folder.scenes / "Pipe.json";
    // Mode 0600 lets this user open the pipe, so permission cannot be what refuses it.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const struct {
        std::filesystem::path file;
        std::string why;
    } cases[] = {
        {folder.scenes / "Missing.json", "cannot open for reading: No such file or directory"},
        {pipe, "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {folder.scenes, "cannot read: Is a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(loadSceneFile(world, c.file).error, c.file.string() + ": " + c.why);
    }
}

TEST_F(SceneLoaderTest, TemplateInstancesOverrideKeysAndMergeComponentsByOccurrence) {
    // Entries of one type are matched by position: the first TextLabel changes the template's
    // first, the second its second, and the third has no partner and is added.
    run(R"({
        "templates": {
            "PriceTag": {"tag": "price", "position": [0, 1, 0],
                         "components": [{"type": "TextLabel", "text": "$1.00", "color": "#00ff00"},
                                        {"type": "TextLabel", "text": "each"}],
                         "children": [{"name": "Pin"}]}},
        "objects": [
            {"template": "PriceTag", "position": [0, 2, 0],
             "components": [{"type": "TextLabel", "text": "$2.50"}, {"type": "TextLabel", "enabled": false},
                            {"type": "TextLabel", "text": "extra"}],
             "children": [{"name": "Sticker"}]},
            {"template": "PriceTag", "name": "Plain"}
        ]})");

    EXPECT_EQ(object("PriceTag").tag(), "price");  // named after its template
    expectNear(object("PriceTag").transform().localPosition(), {0, 2, 0});
    EXPECT_EQ(labels("PriceTag"), (std::vector<std::string>{"$2.50", "each (off)", "extra"}));
    // The override gave only a text, so the template's green remains.
    EXPECT_EQ(component<TextLabel>("PriceTag").color, Color::green());
    // The instance's children are added after the template's own instead of replacing them.
    EXPECT_EQ(childNames("PriceTag"), (std::vector<std::string>{"Pin", "Sticker"}));

    expectNear(object("Plain").transform().localPosition(), {0, 1, 0});
    EXPECT_EQ(labels("Plain"), (std::vector<std::string>{"$1.00", "each"}));
    EXPECT_EQ(childNames("Plain"), (std::vector<std::string>{"Pin"}));
}

TEST_F(SceneLoaderTest, TemplatesNestChainAndComeFromTemplateFiles) {
    // This file uses PriceTag, which only the scene text defines, so templates from both places
    // share one set of names.
    folder.write("templates/Shelf.json", R"({
        "Shelf": {"components": [{"type": "Gadget", "count": 2}],
                  "children": [{"template": "PriceTag", "name": "Left"},
                               {"template": "PriceTag", "name": "Right"}]}})");
    // SaleTag is a template built on another template and adds only a tag; the label and the dot
    // reference come through PriceTag.
    run(R"({
        "templateFiles": ["templates/Shelf.json"],
        "templates": {
            "PriceTag": {"components": [{"type": "TextLabel", "text": "$1.00"}, {"type": "Gadget", "target": "."}]},
            "SaleTag": {"template": "PriceTag", "tag": "sale"}},
        "objects": [{"template": "Shelf", "name": "Dairy"}, {"template": "SaleTag"}]})");

    EXPECT_EQ(component<Gadget>("Dairy").count, 2);
    EXPECT_EQ(labels("Dairy/Left"), (std::vector<std::string>{"$1.00"}));
    EXPECT_EQ(component<Gadget>("Dairy/Right").target.get(), &object("Dairy/Right"));  // relative to each instance
    EXPECT_EQ(component<Gadget>("SaleTag").target.get(), &object("SaleTag"));
    EXPECT_EQ(object("SaleTag").tag(), "sale");
    EXPECT_EQ(labels("SaleTag"), (std::vector<std::string>{"$1.00"}));
}

TEST_F(SceneLoaderTest, AFaultInATemplateFileNamesThatFile) {
    folder.write("templates/Shelf.json", R"({"Shelf": {"components": [{"type": "Gadget", "count": "two"}]}})");
    const char* scene = R"({"templateFiles": ["templates/Shelf.json"], "objects": [{"template": "Shelf"}]})";
    SceneLoadResult result = loadSceneText(world, scene, "scenes/Test.json");
    // The prefix is the template file's full path, not scenes/Test.json, followed by the object's
    // name, taken from the template.
    EXPECT_EQ(result.error, (folder.scenes / "templates/Shelf.json").string() +
                                R"(: Shelf: Gadget.count: expected an integer, found "two")");
}

// Bad files ---------------------------------------------------------------------------------------

namespace {

struct BadFile {
    // Also becomes the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    std::string name;
    std::string text;
    std::string message;  // after "scenes/Bad.json: "
};

// GoogleTest finds this by argument type and prints the case's name; without it a failure would
// show the raw bytes of the struct.
void PrintTo(const BadFile& file, std::ostream* out) { *out << file.name; }

// With 2 levels the objects named L give the path L/L, the inner one with an empty children list.
std::string nestedChildren(int levels) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < levels; ++i) text += R"({"name": "L", "children": [)";
    for (int i = 0; i < levels; ++i) text += "]}";
    return text + "]}";
}

std::string repeated(const std::string& path, int times) {
    // The first copy is there before the loop, so times = 3 gives L/L/L and a value below 1 still
    // gives L.
    std::string text = path;
    for (int i = 1; i < times; ++i) text += "/" + path;
    return text;
}

// Each template holds ten of the one before, so the last one stands for a million objects.
std::string exponentialTemplates() {
    // T0 is empty and each level multiplies by ten, reaching 10^6 at T6 from only 60 child entries
    // in the text; the cap has to act on what templates expand to, not on the file's size.
    std::string text = R"({"templates": {"T0": {})";
    for (int i = 1; i <= 6; ++i) {
        text += ", \"T" + std::to_string(i) + "\": {\"children\": [";
        for (int k = 0; k < 10; ++k)
            text += std::string(k ? ", " : "") + "{\"template\": \"T" + std::to_string(i - 1) + "\"}";
        text += "]}";
    }
    return text + R"(}, "objects": [{"template": "T6"}]})";
}

// A root "Cart" with one component entry, beside an empty root "Shelf".
std::string cartWith(const std::string& component) {
    // Shelf gives the reference cases a real object: Shelf/Milk fails at its second part, and
    // ../Shelf fails for climbing above a root, not for an unknown name.
    return R"({"objects": [{"name": "Cart", "components": [)" + component + R"(]}, {"name": "Shelf"}]})";
}

// Each message is the whole text after the file prefix, so a change of wording in the loader must
// be made here too. Positions are exact: in BadJson the third line is four spaces, a brace and
// then the comma, which is column 6.
std::vector<BadFile> badFiles() {
    // ChildrenTooDeep uses 65 levels, so 64 names are followed by children[0], the first object
    // refused. JsonTooDeep is 600 brackets that are never closed, and the depth limit of 512 is
    // reported before the absent ends are noticed.
    return {
        {"BadJson", "{\n  \"objects\": [\n    {,\n",
         "line 3, column 6: syntax error while parsing object key - unexpected ','; expected string literal"},
        {"NumberOverflow", R"({"objects": [{"position": [1e999, 0, 0]}]})", "number overflow parsing '1e999'"},
        {"NotAnObject", "[]", "expected a scene object, found []"},
        {"UnknownSceneKey", R"({"object": []})", R"(unknown key "object")"},
        {"ObjectsNotAList", R"({"objects": {}})", "objects: expected a list of objects, found {}"},
        {"UnknownObjectKey", R"({"objects": [{"name": "Cart", "colour": 1}]})", R"(Cart: unknown key "colour")"},
        {"NameWithSlash", R"({"objects": [{"name": "a/b"}]})",
         R"(objects[0]: name: not usable as an object name: "a/b")"},
        {"BadPosition", R"({"objects": [{"name": "Cart", "position": [1, 2]}]})",
         "Cart: position: expected [x, y, z], found [1,2]"},
        {"UnknownType", cartWith(R"({"type": "Trolley"})"), R"(Cart: unknown component type "Trolley")"},
        {"UnknownField", cartWith(R"({"type": "TextLabel", "colour": "red"})"),
         R"(Cart: TextLabel: unknown field "colour")"},
        {"WrongColour",
         R"({"objects": [{"name": "Cart",
                          "children": [{"name": "Tag", "components": [{"type": "TextLabel", "color": "blue"}]}]}]})",
         R"(Cart/Tag: TextLabel.color: expected a colour "#rrggbb" or "#rrggbbaa", found "blue")"},
        {"WrongNumber", cartWith(R"({"type": "Gadget", "count": 1.5})"),
         "Cart: Gadget.count: expected an integer, found 1.5"},
        {"WrongEnabled", cartWith(R"({"type": "Gadget", "enabled": 1})"),
         "Cart: Gadget.enabled: expected true or false, found 1"},
        {"MissingObject", cartWith(R"({"type": "Gadget", "target": "Shelf/Milk"})"),
         R"(Cart: Gadget.target: no object "Shelf/Milk")"},
        {"RelativePastTheRoot", cartWith(R"({"type": "Gadget", "target": "../Shelf"})"),
         R"(Cart: Gadget.target: no object "../Shelf")"},
        {"MissingComponent", cartWith(R"({"type": "Watcher", "watched": "."})"),
         R"(Cart: Watcher.watched: object "Cart" has no component of the field's type)"},
        {"UnknownOperation",
         cartWith(R"({"type": "Gadget", "onClick": [{"target": ".", "component": "Gadget", "operation": "Pong"}]})"),
         R"(Cart: Gadget.onClick: Gadget has no operation "Pong")"},
        {"AssetOutsideTheFolder", cartWith(R"({"type": "Gadget", "sound": "sounds/../../outside.txt"})"),
         R"(Cart: Gadget.sound: "sounds/../../outside.txt" leads outside the scenes folder)"},
        {"AbsoluteAsset", cartWith(R"({"type": "Gadget", "sound": "/etc/hostname"})"),
         R"(Cart: Gadget.sound: "/etc/hostname" is not relative to the scenes folder)"},
        {"MissingAsset", cartWith(R"({"type": "Gadget", "sound": "sounds/none.wav"})"),
         R"(Cart: Gadget.sound: no file "sounds/none.wav" in the scenes folder)"},
        {"TemplateFileOutsideTheFolder", R"({"templateFiles": ["../outside.txt"]})",
         R"(templateFiles: "../outside.txt" leads outside the scenes folder)"},
        {"UnknownTemplate", R"({"objects": [{"template": "Nope"}]})", R"(objects[0]: unknown template "Nope")"},
        {"TemplateInsideItself",
         R"({"templates": {"A": {"children": [{"name": "B", "children": [{"template": "A"}]}]}},
             "objects": [{"template": "A"}]})",
         R"(A/B/children[0]: template "A" uses itself: "A" -> "A")"},
        {"TemplateChainCycle",
         R"({"templates": {"A": {"template": "B"}, "B": {"template": "A"}}, "objects": [{"template": "A"}]})",
         R"(objects[0]: template "A" uses itself: "A" -> "B" -> "A")"},
        {"ChildrenTooDeep", nestedChildren(65),
         repeated("L", 64) + "/children[0]: objects and templates nest deeper than 64 levels"},
        {"JsonTooDeep", std::string(600, '['), "values nest deeper than 512 levels"},
        {"TooManyParts", exponentialTemplates(), "the scene has more than 100000 objects, components and fields"},
    };
}

struct SceneLoaderBadFile : SceneLoaderTest, ::testing::WithParamInterface<BadFile> {};

}  // namespace

TEST_P(SceneLoaderBadFile, FailsWithOneLine) {
    SceneLoadResult result = loadSceneText(world, GetParam().text, "scenes/Bad.json");
    EXPECT_EQ(result.scene, nullptr);
    // Equality, not a search, so a second line or further faults in the error would fail the test.
    EXPECT_EQ(result.error, "scenes/Bad.json: " + GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneLoaderBadFile, ::testing::ValuesIn(badFiles()),
                         [](const auto& test) { return test.param.name; });

TEST_F(SceneLoaderTest, ChildrenUpToTheNestingLimitLoad) {
    // The deepest nesting that loads; ChildrenTooDeep in the table has one level more and fails.
    run(nestedChildren(64));
    EXPECT_NE(world.scene().find(repeated("L", 64)), nullptr);
}

// What a source makes is bounded by the source (a planogram's limits), not by the cap on what a scene
// file describes: a store of many products loads.
TEST_F(SceneLoaderTest, ASourcesObjectsAreNotCountedAgainstTheSceneFilesCap) {
    // The registered string becomes a top-level key of the scene text, and its value reaches this
    // function as Json.
    world.types().addSceneSource("many", [](const Json& value, const SceneSourceSite&) {
        SceneSourceResult made;
        for (int i = 0; i < value.get<int>(); ++i) made.objects.push_back({{"name", "o"}});
        return made;
    });
    // 120000 is above the cap of 100000 that TooManyParts runs into, so counting these objects
    // would make the load fail.
    run(R"({"many": 120000})");
    EXPECT_EQ(world.scene().roots().size(), 120000u);
}

// A scene source's key makes objects that use the scene's templates and are referred to like the
// file's own; a source's faults are one log line each, and the scene does not load.
TEST_F(SceneLoaderTest, ASceneSourceAddsObjectsOrItsFaultsOneLineEach) {
    world.types().addSceneSource("rows", [](const Json& value, const SceneSourceSite& site) {
        SceneSourceResult made;
        // With errors set, the objects are left empty and the load fails; site.file gives the
        // messages their file name.
        if (value == "bad") {
            made.errors = {site.file + ":2: first", site.file + ":5: second"};
            return made;
        }
        for (const Json& name : value) made.objects.push_back({{"name", name}, {"template", "Labelled"}});
        return made;
    });
    run(R"({"templates": {"Labelled": {"components": [{"type": "TextLabel", "text": "made"}]}},
            "rows": ["One", "Two"],
            "objects": [{"name": "Pointer", "components": [{"type": "Gadget", "target": "Two"}]}]})");
    EXPECT_EQ(labels("One"), (std::vector<std::string>{"made"}));
    // Pointer's target exists only because the source made it, so references are resolved after
    // sources have added their objects.
    EXPECT_EQ(component<Gadget>("Pointer").target.get(), &object("Two"));

    folder.write("Bad.json", R"({"rows": "bad", "objects": []})");
    LogCapture log(world.log());
    // Loads by name this time: Bad stands for Bad.json in the scenes folder, and failure shows as
    // false plus log entries, unlike loadSceneText, which returns the error.
    EXPECT_FALSE(world.scenes().loadScene("Bad"));
    const std::string file = (folder.scenes / "Bad.json").string();
    EXPECT_EQ(log.texts(LogLevel::Error), (std::vector<std::string>{file + ":2: first", file + ":5: second"}));
}

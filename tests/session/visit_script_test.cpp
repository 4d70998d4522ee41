/*
 * Checks how a visit script's text becomes a list of steps, and what is reported when it cannot.
 * parse() takes the text with a source name, load() reads a file and uses its path as that name,
 * and checkObjects() compares the look targets with a scene afterwards, so a script can parse well
 * and still fail there. Errors in a script's lines are compared as whole messages of the form
 * source:line: reason, so rewording one means changing it here too.
 */
#include "session/visit/VisitScript.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../ScratchFolder.h"
#include "engine/Scene.h"
#include "engine/World.h"

using session::visit::StepKind;
using session::visit::VisitScript;
using session::visit::VisitScriptError;
using session::visit::VisitStep;

namespace {

// Returns the message, or a fixed text when parsing succeeds, so a missing error shows as a
// mismatch. An exception of an unrelated type escapes and fails the test.
std::string parseError(const std::string& text) {
    try {
        VisitScript::parse(text, "shop.visit");
    } catch (const VisitScriptError& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace

TEST(VisitScript, ReadsEveryStepWithItsLineAndValues) {
    const VisitScript script = VisitScript::parse(
        "\xEF\xBB\xBF# a visit, saved with a byte-order mark\n"
        "\n"
        "fps 60   # the headset's rate\n"
        "wait 1.5\n"
        "look \"Store/Dairy Shelf/Milk #2\" 0.25\n"
        "look Store/Milk\n"
        "turn -30 +12.5\n"
        "turn 90 0 2\n"
        "\tpress Fire2\r\n"
        "hold Jump 0.5\n"
        "key Escape\n"
        "walk 3\n"
        "walk 1e-1 left\n",
        "shop.visit");
    EXPECT_EQ(script.source(), "shop.visit");
    EXPECT_EQ(script.fps(), 60);
    const auto& s = script.steps();
    ASSERT_EQ(s.size(), 10u);
    EXPECT_EQ(s[0].kind, StepKind::Wait);
    EXPECT_EQ(s[0].line, 4);
    EXPECT_EQ(s[0].seconds, 1.5);
    EXPECT_EQ(s[1].kind, StepKind::Look);
    // The # inside quotes belongs to the name; on the fps line, outside quotes, it starts a
    // comment.
    EXPECT_EQ(s[1].path, "Store/Dairy Shelf/Milk #2");
    EXPECT_EQ(s[1].seconds, 0.25);
    EXPECT_EQ(s[2].path, "Store/Milk");
    // Left empty rather than set to zero, so a look without a time can be told from one of 0 s.
    EXPECT_FALSE(s[2].seconds);
    EXPECT_EQ(s[3].kind, StepKind::Turn);
    EXPECT_EQ(s[3].yaw, -30.0f);
    EXPECT_EQ(s[3].pitch, 12.5f);
    EXPECT_FALSE(s[3].seconds);
    EXPECT_EQ(s[4].seconds, 2.0);
    EXPECT_EQ(s[5].kind, StepKind::Press);
    // The tab before the step and the carriage return after it are dropped, so the name below is
    // plain Fire2.
    EXPECT_EQ(s[5].line, 9);
    EXPECT_EQ(s[5].name, "Fire2");
    EXPECT_EQ(s[6].kind, StepKind::Hold);
    EXPECT_EQ(s[6].name, "Jump");
    EXPECT_EQ(s[6].seconds, 0.5);
    EXPECT_EQ(s[7].kind, StepKind::Key);
    EXPECT_EQ(s[7].key, engine::Key::Escape);
    EXPECT_EQ(s[8].kind, StepKind::Walk);
    // Without a direction, walk goes forward, which is Vertical at 1; left is Horizontal at -1.
    EXPECT_EQ(s[8].name, "Vertical");
    EXPECT_EQ(s[8].axisValue, 1.0f);
    EXPECT_EQ(s[9].name, "Horizontal");
    EXPECT_EQ(s[9].axisValue, -1.0f);
    EXPECT_EQ(s[9].seconds, 0.1);
}

TEST(VisitScript, ReadsARecordedFrameWithEveryPart) {
    const VisitScript script = VisitScript::parse(
        "frame 0.016666666666666666 0.5 -0.5 0.5 -0.5 button Fire1 axis \"Mouse X\" -0.25 key W key Escape "
        "mouse 12.5 700 mousebutton 2",
        "rec.visit");
    ASSERT_EQ(script.steps().size(), 1u);
    const session::visit::RecordedFrame& f = script.steps()[0].frame;
    EXPECT_EQ(f.seconds, 0.016666666666666666);
    // The four numbers are w, x, y and z. Their squares add up to 4 * 0.25 = 1, so the pose
    // already has unit length and can be compared exactly.
    EXPECT_EQ(f.state.headPose, engine::Quat(0.5f, -0.5f, 0.5f, -0.5f));
    EXPECT_TRUE(f.state.buttons.at("Fire1"));
    EXPECT_EQ(f.state.axes.at("Mouse X"), -0.25f);
    EXPECT_TRUE(f.state.keys[static_cast<size_t>(engine::Key::W)]);
    EXPECT_TRUE(f.state.keys[static_cast<size_t>(engine::Key::Escape)]);
    EXPECT_EQ(f.state.mousePosition, engine::Vec2(12.5f, 700.0f));
    // Mouse buttons count from zero, so mousebutton 2 sets the third entry.
    EXPECT_EQ(f.state.mouseButtons, (std::array<bool, 3>{false, false, true}));
}

TEST(VisitScript, ABadLineIsOneErrorNamingTheFileAndLine) {
    // The cases pin the limits: fps from 1 to 1000, a step's time up to 1000000 s, a recorded
    // frame's up to 10 s. A value out of range is repeated as written, 1e7 and not 10000000.
    // Button names match by case, so fire1 is not Fire1.
    const struct {
        const char* name;
        // A std::string because one text is built at run time: its word has 100000 letters, of
        // which the message keeps 80.
        std::string text;
        std::string error;
    } cases[] = {
        {"unknown step", "wait 1\n\nstroll 2",
         "shop.visit:3: unknown step \"stroll\" (fps, wait, look, turn, press, "
         "hold, key, walk or frame)"},
        {"missing seconds", "wait", "shop.visit:1: wait: missing the seconds"},
        {"extra value", "# start\npress Fire1 twice",
         "shop.visit:2: press: unexpected \"twice\" at the end of the line"},
        {"not a number", "wait 1,5", "shop.visit:1: wait: the seconds \"1,5\" are not a finite number"},
        {"negative seconds", "hold Fire1 -0.5", "shop.visit:1: hold: the seconds -0.5 are negative"},
        {"infinite seconds", "walk inf", "shop.visit:1: walk: the seconds \"inf\" are not a finite number"},
        {"nan seconds", "look Milk nan", "shop.visit:1: look: the seconds \"nan\" are not a finite number"},
        {"too many seconds", "wait 1e7", "shop.visit:1: wait: the seconds 1e7 are more than 1000000"},
        {"missing look path", "look", "shop.visit:1: look: missing the object's path"},
        {"missing pitch", "turn 10", "shop.visit:1: turn: missing the pitch"},
        {"bad yaw", "turn left 0", "shop.visit:1: turn: the yaw \"left\" is not a finite number"},
        {"unknown key", "key Esc", "shop.visit:1: key: unknown key \"Esc\""},
        {"unknown button", "press fire1", "shop.visit:1: press: unknown button \"fire1\" (Fire1, Fire2 or Jump)"},
        {"unknown direction", "walk 1 up",
         "shop.visit:1: walk: unknown direction \"up\" (forward, back, left or right)"},
        {"hold without seconds", "hold Fire1", "shop.visit:1: hold: missing the seconds"},
        {"second fps", "fps 30\nfps 60", "shop.visit:2: a second fps line (the first is on line 1)"},
        {"fps after a step", "wait 1\nfps 60", "shop.visit:2: fps must come before the first step"},
        {"fps zero", "fps 0", "shop.visit:1: fps: 0 is outside 1..1000"},
        {"fps too high", "fps 1001", "shop.visit:1: fps: 1001 is outside 1..1000"},
        {"fps not whole", "fps 29.97", "shop.visit:1: fps: \"29.97\" is not a whole number"},
        {"open quote", "look \"Store/Milk", "shop.visit:1: a quote is not closed"},
        {"frame short", "frame 0.1 1 0 0", "shop.visit:1: frame: missing the head pose's z"},
        {"frame negative time", "frame -0.1 1 0 0 0", "shop.visit:1: frame: the seconds -0.1 are negative"},
        {"frame zero pose", "frame 0.1 0 0 0 0", "shop.visit:1: frame: the head pose 0 0 0 0 is not a rotation"},
        {"frame unknown part", "frame 0.1 1 0 0 0 wheel 3",
         "shop.visit:1: frame: unknown part \"wheel\" (button, axis, key, mouse or mousebutton)"},
        {"frame axis without value", "frame 0.1 1 0 0 0 axis Vertical",
         "shop.visit:1: frame: missing the axis's value"},
        {"frame mouse button", "frame 0.1 1 0 0 0 mousebutton 3",
         "shop.visit:1: frame: mouse button \"3\" is not 0, 1 or 2"},
        {"frame beyond the longest frame", "frame 0.1 1 0 0 0\nframe 1e12 1 0 0 0",
         "shop.visit:2: frame: the seconds 1e12 are more than 10"},
        {"frame unknown button", "frame 0.1 1 0 0 0 button Fire3",
         "shop.visit:1: frame: unknown button \"Fire3\" (Fire1, Fire2 or Jump)"},
        {"terminal codes are escaped", "\x1b[2J",
         "shop.visit:1: unknown step \"\\u001b[2J\" (fps, wait, look, turn, press, "
         "hold, key, walk or frame)"},
        {"a long word is cut", "press " + std::string(100000, 'F'),
         "shop.visit:1: press: unknown button \"" + std::string(80, 'F') + "\"... (Fire1, Fire2 or Jump)"},
    };
    for (const auto& c : cases) EXPECT_EQ(parseError(c.text), c.error) << c.name;
}

TEST(VisitScript, AnEmptyScriptHasNoStepsAndNoRate) {
    const VisitScript script = VisitScript::parse("# nothing yet\n\n   \n", "empty.visit");
    EXPECT_TRUE(script.steps().empty());
    // Empty rather than a default rate, so the choice is left to the caller.
    EXPECT_FALSE(script.fps());
}

TEST(VisitScript, LoadNamesAnUnreadableFileAndItsLinesByTheFileName) {
    ScratchFolder folder("visit-script");
    const auto missing = folder.path() / "missing.visit";
    try {
        VisitScript::load(missing);
        ADD_FAILURE() << "a missing file loaded";
    } catch (const VisitScriptError& e) {
        EXPECT_NE(std::string(e.what()).find(missing.string()), std::string::npos) << e.what();
    }
    const auto bad = folder.path() / "bad.visit";
    // The temporary stream is flushed and closed at the end of this statement, before load() opens
    // the file.
    std::ofstream(bad) << "wait 1\nwait x\n";
    try {
        VisitScript::load(bad);
        ADD_FAILURE() << "a bad file loaded";
    } catch (const VisitScriptError& e) {
        EXPECT_EQ(std::string(e.what()), bad.string() + ":2: wait: the seconds \"x\" are not a finite number");
    }
}

TEST(VisitScript, LoadReadsAPipeToItsEndAndRefusesAFolderOrAHugeFileBeforeReadingIt) {
    ScratchFolder folder("visit-script-inputs");
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const std::string text = "fps 10\nwait 1\npress Fire1\n";
    // These few bytes fit the pipe's buffer, so the write returns although nobody is reading yet.
    ASSERT_EQ(::write(ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(ends[1]);
    // The write end must be closed by now: a pipe reports its end only when no writer is left, and
    // load() would go on waiting. The fps line is no step, hence two.
    EXPECT_EQ(VisitScript::load("/dev/fd/" + std::to_string(ends[0])).steps().size(), 2u) << "as --visit <(...)";
    ::close(ends[0]);

    const auto huge = folder.path() / "huge.visit";
    // resize_file needs an existing file, so an empty one is created and closed first.
    std::ofstream(huge).close();
    // One byte over the limit is the smallest size that must be refused.
    std::filesystem::resize_file(huge, VisitScript::kMaxFileBytes + 1);  // sparse: costs no disk
    const struct {
        const char* name;
        std::filesystem::path file;
        std::string message;
    } refused[] = {
        {"a folder", folder.path(), folder.path().string() + ": cannot read: Is a directory"},
        {"a file beyond the limit", huge, huge.string() + ": larger than the 128 MiB it may have"},
        {"a device", "/dev/null", "/dev/null: neither a regular file nor a pipe"},
    };
    for (const auto& c : refused) {
        try {
            VisitScript::load(c.file);
            ADD_FAILURE() << c.name << " loaded";
        } catch (const VisitScriptError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.name;
        }
    }
}

TEST(VisitScript, CheckObjectsNamesTheFirstLookTargetTheSceneLacks) {
    engine::World world({.consoleLog = false});
    engine::SceneObject& store = world.scene().createObject("Store");
    world.scene().createObject("Milk", &store);
    // An inactive object still counts as present, so a script may name a target that is switched
    // off when the check runs.
    world.scene().createObject("Closed Till", &store).setActive(false);
    const VisitScript good = VisitScript::parse("look Store/Milk\nlook \"Store/Closed Till\"", "shop.visit");
    EXPECT_NO_THROW(good.checkObjects(world.scene()));
    const VisitScript bad =
        VisitScript::parse("look Store/Milk\nwait 1\nlook Store/Bread\nlook Store/Cheese", "shop.visit");
    try {
        bad.checkObjects(world.scene());
        ADD_FAILURE() << "a missing target passed";
    } catch (const VisitScriptError& e) {
        EXPECT_STREQ(e.what(), "shop.visit:3: no object \"Store/Bread\" in the scene");
    }
}

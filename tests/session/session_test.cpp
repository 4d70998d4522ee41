/*
 * Opens sessions on a small scene written to a scratch folder and checks what they print, keep and
 * create. The fixture writes the scene file and collects both output streams; a test adjusts the
 * options, opens a session, loads a scene and reads the streams afterwards. One test compares the
 * two verbosities, one looks at the renderer and audio of a headless session, and one loads a
 * scene that has no file.
 */
#include "session/Session.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/ScratchFolder.h"

namespace {

// A scene of the test's own: a heartbeat every 0.5 s, and a warning as the scene starts.
struct SessionTest : ::testing::Test {
    ScratchFolder folder{"session-scenes"};
    // The streams belong to the fixture, so they outlive the session that is opened with them
    // inside a test.
    std::ostringstream out;
    std::ostringstream err;

    SessionTest() {
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before a session reads it. The interval of 0 is there to draw the warning.
        std::ofstream(folder.path() / "Beats.json") << R"({"objects": [
            {"name": "Heart", "components": [{"type": "Heartbeat", "interval": 0.5}]},
            {"name": "Flat", "components": [{"type": "Heartbeat", "interval": 0}]}]})";
    }
    session::SessionOptions options(session::Graphics graphics) {
        return {.scenesDirectory = folder.path(), .graphics = graphics, .keepLog = true};
    }
};

}  // namespace

TEST_F(SessionTest, PrintsCountsAndKeepsTheLogOfItsScene) {
    const std::string info = "[info] Heartbeat 1 (Heart)\n[info] Heartbeat 2 (Heart)\n";
    const std::string warning = "[warning] Heartbeat interval must be above 0 s, found 0 (Flat)\n";
    for (const session::Verbosity verbosity : {session::Verbosity::Normal, session::Verbosity::Verbose}) {
        const bool verbose = verbosity == session::Verbosity::Verbose;
        SCOPED_TRACE(verbose ? "verbose" : "normal");
        // Both passes share the fixture's streams, so the text of the first must go before the
        // second is compared.
        out.str("");
        err.str("");
        session::SessionOptions chosen = options(session::Graphics::None);
        chosen.verbosity = verbosity;
        const auto session = session::Session::open(chosen, out, err);
        ASSERT_NE(session, nullptr);
        EXPECT_EQ(session->context(), nullptr);
        EXPECT_EQ(session->renderer(), nullptr);
        ASSERT_TRUE(session->loadScene("Beats"));
        // 12 steps of 0.1 s make 1.2 s: beats fall at 0.5 s and 1.0 s, the third would come at 1.5
        // s. The spare 0.2 s keeps rounding in the summed time from costing a beat.
        for (int frame = 0; frame < 12; ++frame) session->world().step(0.1);
        session->close();
        EXPECT_EQ(out.str(), verbose ? info : "") << "information is printed when verbose only";
        EXPECT_EQ(err.str(), warning);
        EXPECT_EQ(session->printer().warnings(), 1);
        EXPECT_EQ(session->log().text(), warning + info) << "every line kept, in the order logged, whatever is printed";
    }
}

TEST_F(SessionTest, AHeadlessSessionHasARendererThatDrawsOnlyWhenAsked) {
    session::SessionOptions headless = options(session::Graphics::Headless);
    // Set against the default on purpose, to see the option arrive at the renderer.
    headless.drawFrames = false;
    headless.audio = session::Audio::Lockstep;
    const auto session = session::Session::open(headless, out, err);
    ASSERT_NE(session, nullptr) << err.str();
    ASSERT_NE(session->renderer(), nullptr);
    EXPECT_FALSE(session->renderer()->drawFrames);
    ASSERT_NE(session->audio(), nullptr);
    EXPECT_TRUE(session->audio()->followingClock());
    EXPECT_TRUE(session->loadScene("Beats"));
}

TEST_F(SessionTest, AMissingSceneIsTheLoadersOneError) {
    const auto session = session::Session::open(options(session::Graphics::None), out, err);
    EXPECT_FALSE(session->loadScene("Missing"));
    // Exactly one, so a failed load is not reported again by a caller further up.
    EXPECT_EQ(session->printer().errors(), 1);
    EXPECT_NE(err.str().find("Missing.json"), std::string::npos) << err.str();
}

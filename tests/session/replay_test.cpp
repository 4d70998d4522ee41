// A live visit replayed from its results folder (session/replay): the folder refused when it cannot be
// replayed, the replayed frame the one the live visit drew, seeking back the same as playing on, the pictures
// and the video at the visit's frame rate, and the folder left as it was.

#include "session/replay/ReplayRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/World.h"
#include "engine/render/Texture.h"
#include "session/PlayRun.h"
#include "session/replay/RecordedVisit.h"
#include "session/replay/Replay.h"
#include "session/replay/ReplayPictures.h"
#include "session/visit/VisitPlayer.h"
#include "session/visit/VisitScript.h"
#include "tests/FileText.h"
#include "tests/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using session::visit::VisitPlayer;
using session::visit::VisitScript;

// The live visit and its replays are both drawn at this size, since the frame test compares their
// pictures pixel for pixel. The video test expects the same 320 by 180 back from ffprobe.
constexpr int kWidth = 320;
constexpr int kHeight = 180;
// Counted from one, as `ScriptedFrames` counts. `Replay::playTo` takes an index from zero, so this
// frame is index `kShownFrame - 1` there.
constexpr uint64_t kShownFrame = 40;  // a frame of the walk into the store

using Pixels = std::vector<engine::render::Color32>;

// Copies the pixels out, so that a picture kept from the live visit can be compared after its
// session has ended.
Pixels packed(const engine::render::Texture& texture) {
    return {texture.getPixels().begin(), texture.getPixels().end()};
}

// The participant of a live visit played from a script, its frame `kShownFrame` kept as the window showed it.
class ScriptedFrames final : public session::LiveFrames {
public:
    // The script is taken by value, but the session and `shown` are held by reference and must
    // outlive this object.
    ScriptedFrames(session::Session& session, VisitScript script, Pixels& shown)
        : session_(session), script_(std::move(script)), shown_(shown) {}
    // Must run before `nextFrame`, which uses the player set here without checking it. A script
    // that names no frame rate is played at 30 frames a second.
    void attach(engine::World& world) override {
        player_ = &VisitPlayer::playInto(world, script_, script_.fps().value_or(30));
    }
    // Returns nothing once the player has finished. The count goes up only for a frame that is
    // handed out, so when `frameDone` runs it is the number of the frame just drawn, starting at
    // 1.
    std::optional<double> nextFrame(engine::World&) override {
        if (player_->finished()) return std::nullopt;
        ++frames_;
        return player_->nextFrameSeconds();
    }
    void frameDone() override {
        // Only the one frame is read back from the renderer. A visit of fewer than 40 frames would
        // leave `shown_` empty, which the frame test checks for before it compares.
        if (frames_ != kShownFrame) return;
        shown_ = packed(session_.renderer()->readScreen());
    }

private:
    session::Session& session_;
    VisitScript script_;
    Pixels& shown_;
    VisitPlayer* player_ = nullptr;
    uint64_t frames_ = 0;
};

// Every file of the folder and its bytes.
std::map<std::string, std::string> contents(const fs::path& folder) {
    // Keyed by file name alone and sorted by the map, so two snapshots compare equal whatever
    // order the directory is iterated in.
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = fileText(entry.path());
    return files;
}

// One live visit (a walk to the milk shelf by the cart's section panel) recorded into a results folder, shared by the
// tests.
class ReplayTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the tests share one recording and must
    // leave its folder unchanged.
    static void SetUpTestSuite() {
        // Comes first because `folder()` and `scratch()` both reach through this pointer.
        sharedScratch = std::make_unique<ScratchFolder>("replay");
        session::PlayOptions options;
        options.scene = "Store";
        options.out = folder();
        const VisitScript script = VisitScript::load("visits/milk-shelf.visit");
        const session::PlayDriver driver{
            .session = {.purpose = "visit", .width = kWidth, .height = kHeight, .audio = session::Audio::Lockstep},
            .frames = [&](session::Session& session) -> std::unique_ptr<session::LiveFrames> {
                return std::make_unique<ScriptedFrames>(session, script, liveShown);
            }};
        std::ostringstream out;
        std::ostringstream err;
        ASSERT_EQ(session::runPlay(options, driver, out, err), session::ExitCode::Ok) << err.str();
    }
    static void TearDownTestSuite() { sharedScratch.reset(); }
    static fs::path folder() { return sharedScratch->path() / "visit"; }
    // The parent of the visit's folder. Tests put their copies, pictures and videos here, beside
    // the recording, so that its contents stay comparable.
    static fs::path scratch() { return sharedScratch->path(); }

    struct Ran {
        session::ExitCode code;
        std::string out;
        std::string err;
    };
    // Overrides whatever size the options carry with the live visit's, and gathers both streams so
    // that a test can check the messages as well as the exit code.
    static Ran replay(session::ReplayOptions options) {
        options.width = kWidth;
        options.height = kHeight;
        std::ostringstream out;
        std::ostringstream err;
        const session::ExitCode code = session::runReplay(options, out, err);
        return {code, out.str(), err.str()};
    }

    static std::unique_ptr<ScratchFolder> sharedScratch;
    // Filled while the suite is set up, through the reference `ScriptedFrames` holds, and only
    // read by the tests.
    static Pixels liveShown;
};

std::unique_ptr<ScratchFolder> ReplayTest::sharedScratch;
Pixels ReplayTest::liveShown;

// A copy of the visit's folder with one file's text changed by `edit`, or the file removed when it gives none.
template <class Edit>
fs::path damagedCopy(const fs::path& from, const fs::path& into, const std::string& file, Edit edit) {
    // The cases reuse one path, and `fs::copy` with its default options reports an error for a
    // file that already exists, so the previous case's copy has to go first.
    fs::remove_all(into);
    fs::copy(from, into);
    // The whole text is read before the file is opened again, because opening it with `trunc`
    // empties it.
    const std::optional<std::string> text = edit(fileText(into / file));
    if (!text) {
        fs::remove(into / file);
    } else {
        // Binary mode keeps the line ends as they were. The temporary stream closes at the end of
        // the statement, so the file is complete when the path is returned.
        std::ofstream(into / file, std::ios::binary | std::ios::trunc) << *text;
    }
    return into;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST_F(ReplayTest, AFolderThatCannotBeReplayedIsRefusedInOneLineAndLeftAsItIs) {
    const struct {
        const char* name;
        const char* file;
        std::optional<std::string> (*edit)(const std::string&);
        const char* says;
    } cases[] = {
        {"no recording", "recording.visit", [](const std::string&) -> std::optional<std::string> { return {}; },
         "holds no recording to replay"},
        {"no summary", "visit.json", [](const std::string&) -> std::optional<std::string> { return {}; },
         "is not the results folder of a visit"},
        {"a corrupt line", "recording.visit",
         [](const std::string& t) -> std::optional<std::string> { return replaced(t, "\nframe ", "\nframe x "); },
         "recording.visit:4:"},
        {"a script, not a recording", "recording.visit",
         [](const std::string& t) -> std::optional<std::string> { return t + "wait 1\n"; }, "not a recorded frame"},
        {"the scene changed since", "visit.json",
         [](const std::string& t) -> std::optional<std::string> {
             // 16 is the length of the searched text, `"sceneSha256": "`, so `at` is the first
             // digit of the hash. Swapping 0 for 1, or anything else for 0, gives a different
             // digit whatever was there.
             const size_t at = t.find("\"sceneSha256\": \"") + 16;
             std::string changed = t;
             changed[at] = changed[at] == '0' ? '1' : '0';
             return changed;
         },
         "has changed since the visit was recorded"},
        {"another scene", "visit.json",
         [](const std::string& t) -> std::optional<std::string> {
             // The hash gets two extra digits along with the new scene name, so it cannot match
             // either. The expected message is still the one about the scene the visit was
             // recorded in.
             return replaced(replaced(t, "\"scene\": \"Store\"", "\"scene\": \"Shelf\""), "\"sceneSha256\": \"",
                             "\"sceneSha256\": \"00");
         },
         "the visit was recorded in"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path copy = damagedCopy(folder(), scratch() / "damaged", c.file, c.edit);
        // Taken after the damage is done, so the later comparison shows only what the replay
        // itself changed.
        const auto before = contents(copy);
        const Ran ran = replay({.folder = copy, .frames = scratch() / "damaged-frames"});
        EXPECT_NE(ran.code, session::ExitCode::Ok);
        EXPECT_NE(ran.err.find(c.says), std::string::npos) << ran.err;
        // One newline in all: the refusal is a single finished line with nothing before or after
        // it.
        EXPECT_EQ(std::count(ran.err.begin(), ran.err.end(), '\n'), 1) << ran.err;
        EXPECT_EQ(contents(copy), before);
        EXPECT_FALSE(fs::exists(scratch() / "damaged-frames" / session::framePngName(1)));
    }
}

TEST_F(ReplayTest, TheReplayedFrameIsTheOneTheLiveVisitDrewAndSeekingBackGivesItAgain) {
    std::ostringstream out;
    std::ostringstream err;
    session::RunResult<session::RecordedVisit> visit = session::RecordedVisit::read(folder(), err);
    ASSERT_TRUE(visit) << visit.error().message;
    // The test plays on to index `kShownFrame + 20`, so the recording needs at least 61 frames.
    ASSERT_GT(visit.value().frameEnds.size(), kShownFrame + 20);
    auto opened = session::Replay::open(visit.value(), {.width = kWidth, .height = kHeight}, out, err);
    ASSERT_TRUE(opened) << opened.error().message;
    session::Replay& replay = *opened.value();
    ASSERT_TRUE(replay.playTo(kShownFrame - 1, true));
    ASSERT_FALSE(liveShown.empty());
    EXPECT_EQ(packed(replay.session().renderer()->readScreen()), liveShown);
    // Playing on must change the picture. If it did not, the match after seeking back would prove
    // nothing.
    ASSERT_TRUE(replay.playTo(kShownFrame + 20, true));
    EXPECT_NE(packed(replay.session().renderer()->readScreen()), liveShown);
    ASSERT_TRUE(replay.playTo(kShownFrame - 1, true));
    // After going back to index 39 the count is 40 again, so it gives the position in the visit
    // and not the sum of all frames played.
    EXPECT_EQ(replay.played(), kShownFrame);
    EXPECT_EQ(packed(replay.session().renderer()->readScreen()), liveShown);
    EXPECT_EQ(err.str(), "");
}

TEST_F(ReplayTest, PicturesComeAtTheVisitsFrameRateAndTheFolderStaysAsItWas) {
    const auto before = contents(folder());
    const fs::path frames = scratch() / "frames";
    const Ran ran = replay({.folder = folder(), .frames = frames, .from = 1.0, .to = 1.5});
    ASSERT_EQ(ran.code, session::ExitCode::Ok) << ran.err;
    // visit.json names the recording's 60 frames a second: half a second is 30 pictures.
    size_t count = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(frames)) count += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(count, 30u);
    // Pictures are numbered from 1 within the span, so the last of the 30 is number 30 even though
    // the span starts a second into the visit.
    EXPECT_TRUE(fs::exists(frames / session::framePngName(30)));
    EXPECT_EQ(contents(folder()), before);

    // The same folder again, now holding the 30 pictures: the run is refused as a failed output.
    const Ran again = replay({.folder = folder(), .frames = frames});
    EXPECT_EQ(again.code, session::ExitCode::OutputFailed);
    EXPECT_NE(again.err.find("is not empty"), std::string::npos) << again.err;
    // An output folder inside the visit's own folder is refused as a bad command line, and it must
    // not have been created by then.
    const Ran inside = replay({.folder = folder(), .frames = folder() / "frames"});
    EXPECT_EQ(inside.code, session::ExitCode::BadCommandLine);
    EXPECT_FALSE(fs::exists(folder() / "frames"));
    EXPECT_EQ(contents(folder()), before);
}

TEST_F(ReplayTest, AVideoHoldsAPictureForEveryFrameOfItsSpan) {
    // The check reads the video back with ffprobe, so the test is skipped on a machine where that
    // cannot be run.
    if (std::system("ffprobe -version > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "ffprobe (Debian's ffmpeg) is not installed";
    const fs::path video = scratch() / "visit.mp4";
    const Ran ran =
        replay({.folder = folder(), .video = video, .view = session::ReplayView::Overview, .from = 2.0, .to = 3.0});
    ASSERT_EQ(ran.code, session::ExitCode::Ok) << ran.err;
    const std::string probe = fmt::format(
        "ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=width,height,nb_read_frames,duration "
        "-of default=noprint_wrappers=1 {} > {}",
        video.string(), (scratch() / "probe.txt").string());
    ASSERT_EQ(std::system(probe.c_str()), 0);
    const std::string seen = fileText(scratch() / "probe.txt");
    // The newline at the end of each searched text closes the number, so 600 frames would not pass
    // for 60. One second from 2.0 to 3.0 at 60 frames a second gives the 60 frames.
    EXPECT_NE(seen.find("width=320\nheight=180\n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("duration=1.000000\n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("nb_read_frames=60\n"), std::string::npos) << seen;
}

TEST(RecordedVisitTest, AMomentShowsTheLastFrameEndedByThenAndTheNextEventAfterIt) {
    session::RecordedVisit visit;
    visit.frameEnds = {0.0, 0.5, 1.0};
    visit.events = {{.time = 0.0, .event = "scene_entered"}, {.time = 0.75, .event = "bought"}};
    // Frame 0 is also the answer before any frame has ended, and the last frame the answer past
    // the end. A moment 1e-12 short of 0.5 counts as 0.5 and gives frame 1, while 0.49 stays on
    // frame 0. The next event lies strictly later: at 0.0 it is the one at 0.75, and at 0.75 there
    // is none.
    const struct {
        const char* name;
        double seconds;
        size_t frame;
        std::optional<double> next;
    } cases[] = {
        {"before the first frame's end", -1.0, 0, 0.0},
        {"on the first frame's end", 0.0, 0, 0.75},
        {"between two ends", 0.49, 0, 0.75},
        {"on an end, whatever the sum's rounding", 0.5 - 1e-12, 1, 0.75},
        {"on the last event", 0.75, 1, std::nullopt},
        {"past the end", 2.0, 2, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(visit.frameAt(c.seconds), c.frame);
        EXPECT_EQ(visit.nextEvent(c.seconds), c.next);
    }
}

}  // namespace

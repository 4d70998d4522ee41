// A live visit (session/PlayRun.h) played headless, its participant a visit script (ScriptedFrames):
// what it records equals its recording's replay, and a visit killed outright resumes from its results
// folder to the records of a visit that was never killed.

#include "session/PlayRun.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/World.h"
#include "session/visit/VisitPlayer.h"
#include "session/visit/VisitRun.h"
#include "session/visit/VisitScript.h"
#include "tests/EnvironmentSetting.h"
#include "tests/FileText.h"
#include "tests/Sanitizers.h"
#include "tests/ScratchFolder.h"
#include "tests/session/ScriptedFrames.h"
#include "tests/study/CsvTable.h"

namespace {

namespace fs = std::filesystem;
using session::visit::VisitPlayer;
using session::visit::VisitScript;

constexpr const char* kScene = "Store";
constexpr const char* kScript = "visits/demo-store.visit";

// The outcome of one runPlay call: its exit code as a number, and all that it wrote to its output
// and error streams.
struct Played {
    int code = 0;
    std::string out;
    std::string err;
};

using FramesFactory = std::function<std::unique_ptr<session::LiveFrames>(session::Session&)>;

// Runs the visit inside the test's own process, without drawing. A signal raised by the frames
// therefore reaches the test program itself, which is why a SIGKILL has to be wrapped in
// EXPECT_EXIT.
Played play(const session::PlayOptions& options, const FramesFactory& frames) {
    const session::PlayDriver driver{
        .session = {.purpose = "visit", .drawFrames = false, .audio = session::Audio::Lockstep}, .frames = frames};
    std::ostringstream out;
    std::ostringstream err;
    const session::ExitCode code = session::runPlay(options, driver, out, err);
    return {static_cast<int>(code), out.str(), err.str()};
}

// Plays a script as the participant. The factory refers to the arguments by reference, which holds
// because runPlay returns before they go out of scope, and ScriptedFrames keeps its own copy of
// the script. Without `signalAfter` no signal is raised, whatever `signal` says.
Played play(const session::PlayOptions& options, const VisitScript& script, std::optional<uint64_t> signalAfter = {},
            int signal = SIGKILL) {
    return play(options, [&](session::Session&) -> std::unique_ptr<session::LiveFrames> {
        return std::make_unique<ScriptedFrames>(script, signalAfter, signal);
    });
}

session::PlayOptions newVisit(const fs::path& out) {
    session::PlayOptions options;
    options.scene = kScene;
    options.out = out;
    return options;
}

// Sets `resume` and leaves `out` alone: the resumed visit goes on in the folder it is given, and
// the tests read its records there.
session::PlayOptions resumed(const fs::path& folder) {
    session::PlayOptions options;
    options.scene = kScene;
    options.resume = folder;
    return options;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> found;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) found.push_back(line);
    return found;
}

// The recording's frame lines; a cut last line is none.
std::vector<std::string> frameLines(const fs::path& recording) {
    // Cuts the text behind its last newline, so "frame a\nframe b" keeps only "frame a\n". With no
    // newline at all, rfind gives npos, npos + 1 wraps to 0, and the text becomes empty.
    std::string text = fileText(recording);
    text.resize(text.rfind('\n') + 1);
    std::vector<std::string> frames;
    for (const std::string& line : lines(text))
        if (line.starts_with("frame ")) frames.push_back(line);
    return frames;
}

// Turns recorded frame lines back into a script that can be played. The header's 60 frames a
// second differ from the 30 the visit was played at, so a player that timed these frames by the
// header would not reach the expected records.
VisitScript scriptOf(const std::vector<std::string>& frames) {
    std::string text = "fps 60\n";
    for (const std::string& frame : frames) text += frame + "\n";
    return VisitScript::parse(text, "frames");
}

// A malformed file makes the parser throw, which fails the test that asked for it.
nlohmann::json jsonOf(const fs::path& file) { return nlohmann::json::parse(fileText(file)); }

// Works on its own copy of the rows, so the caller's table stays whole. The event's name is the
// third column; a row too short to have one is kept.
CsvRows withoutEvent(CsvRows rows, const std::string& event) {
    std::erase_if(rows, [&](const std::vector<std::string>& row) { return row.size() > 2 && row[2] == event; });
    return rows;
}

// The clock is pinned through the environment for the whole test, so that the records of two
// visits can be compared byte for byte and the time noted by a resume is known beforehand.
class PlayRun : public ::testing::Test {
protected:
    ScratchFolder scratch{"play-run"};
    EnvironmentSetting fixedTime{"AISLE_FIXED_TIME", "2026-12-24T14:05:09.042+01:00"};
    VisitScript script = VisitScript::load(kScript);
};

// Makes two visits from one script, one killed and one whole, then feeds the killed one the frames
// it lacks. After the marks of the resume itself are taken out, both folders must hold the same
// records.
TEST_F(PlayRun, AVisitKilledHalfwayResumesToTheRecordsOfOneNeverKilled) {
    const fs::path killed = scratch.path() / "killed";
    const fs::path whole = scratch.path() / "whole";
    constexpr uint64_t kKillAfter = 700;  // frames at 30 a second: about half the visit
    // The kill comes first, before this process has a graphics context for the child to inherit.
    EXPECT_EXIT(play(newVisit(killed), script, kKillAfter), ::testing::KilledBySignal(SIGKILL), "");

    // SIGKILL cannot be caught, so the visit had no chance to write how it ended. The summary
    // still says what it said while the visit ran, and this is the state a resume accepts.
    EXPECT_EQ(jsonOf(killed / "visit.json")["end"], "running");
    // 700 frames at 30 a second are about 23.33 seconds. The last row of each table must then be
    // later than about 22.23 seconds: one second of loss is allowed, with a tenth to spare.
    const double killedAt = kKillAfter / 30.0;
    for (const char* table : {"events.csv", "samples.csv"}) {
        SCOPED_TRACE(table);
        const std::vector<std::string> times = column(readCsv(killed / table), "time");
        ASSERT_FALSE(times.empty());
        EXPECT_GT(std::stod(times.back()), killedAt - 1.1) << "no more than the last second is lost";
    }
    // The same bound in frames: about 667 of the 700 must have reached the recording.
    const std::vector<std::string> recorded = frameLines(killed / "recording.visit");
    EXPECT_GT(static_cast<double>(recorded.size()) / 30.0, killedAt - 1.1);

    const Played uninterrupted = play(newVisit(whole), script);
    ASSERT_EQ(uninterrupted.code, 0) << uninterrupted.err;
    const std::vector<std::string> all = frameLines(whole / "recording.visit");
    // Besides showing that the kill came early, this guards the comparison below: std::equal with
    // three iterators reads as many elements from `all` as `recorded` has, and would run past the
    // end of a shorter list.
    ASSERT_GT(all.size(), recorded.size());
    EXPECT_TRUE(std::equal(recorded.begin(), recorded.end(), all.begin())) << "the kill kept a prefix of the frames";

    // As a kill while the results were being written would leave them: the faces' pictures drawn, the
    // visit still running.
    fs::create_directories(killed / "faces");
    std::ofstream(killed / "faces" / "heatmap-aisle-9-left.png") << "half written";
    // The cut is at the number of frames recorded, not at 700. Frames that were played but never
    // reached the file are lost to the replay, so the participant has to supply them again;
    // starting at 700 would leave a hole.
    const std::vector<std::string> rest(all.begin() + static_cast<std::ptrdiff_t>(recorded.size()), all.end());
    const Played resume = play(resumed(killed), scriptOf(rest));
    ASSERT_EQ(resume.code, 0) << resume.err;
    // Compares names alone. A leftover picture that the whole visit does not have would show as an
    // extra name; the set makes the order in which the directory is read irrelevant.
    const auto listing = [](const fs::path& folder) {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
        return names;
    };
    EXPECT_EQ(listing(killed / "faces"), listing(whole / "faces")) << "the resume draws the faces afresh";

    const CsvRows events = readCsv(killed / "events.csv");
    // Collects the rows that the resume added to mark where it took over. By the checks below,
    // column 1 holds the frame and column 7 the detail.
    const CsvRows gaps = [&] {
        CsvRows found;
        for (const auto& row : events)
            if (row[2] == "resumed") found.push_back(row);
        return found;
    }();
    ASSERT_EQ(gaps.size(), 1u);
    EXPECT_EQ(gaps[0][1], std::to_string(recorded.size()));
    // Searching backwards from position 0 can match only at the start, so this tests a prefix. The
    // text after " at " is left open.
    EXPECT_EQ(gaps[0][7].rfind("after frame " + std::to_string(recorded.size()) + " at ", 0), 0u) << gaps[0][7];
    EXPECT_EQ(withoutEvent(events, "resumed"), readCsv(whole / "events.csv"));
    for (const char* file : {"samples.csv", "products.csv", "points.txt", "shelf-faces.csv"})
        EXPECT_EQ(fileText(killed / file), fileText(whole / file)) << file;

    // The summary counts the resume as well, with the frame it went on from and the pinned time.
    nlohmann::json summary = jsonOf(killed / "visit.json");
    ASSERT_EQ(summary["resumed"].size(), 1u);
    EXPECT_EQ(summary["resumed"][0]["frame"], recorded.size());
    EXPECT_EQ(summary["resumed"][0]["at"], "2026-12-24T14:05:09.042+01:00");
    nlohmann::json expected = jsonOf(whole / "visit.json");
    EXPECT_EQ(summary["end"], "quit");
    // Both keys must differ between the folders: only the killed visit was resumed, and `script`
    // holds the path of each folder's own recording. With them gone, the rest has to be equal.
    for (nlohmann::json* json : {&summary, &expected}) {
        json->erase("resumed");
        json->erase("script");
    }
    EXPECT_EQ(summary, expected);

    // The recording carries the resume as one comment line. Asserting that exactly one was erased
    // proves that the mark is there before the remaining lines are compared.
    std::vector<std::string> recording = lines(fileText(killed / "recording.visit"));
    ASSERT_EQ(std::erase_if(recording, [](const std::string& line) { return line.starts_with("# resumed on "); }), 1u);
    EXPECT_EQ(recording, lines(fileText(whole / "recording.visit")));
}

// Plays the script live, then runs the recording it left through runVisit, and compares the two
// results folders.
TEST_F(PlayRun, ALiveVisitRecordsWhatItsRecordingsReplayRecords) {
    const fs::path live = scratch.path() / "live";
    const fs::path replay = scratch.path() / "replay";
    const Played played = play(newVisit(live), script);
    ASSERT_EQ(played.code, 0) << played.err;
    // The recording is listed once, by its frames, when it is whole.
    const size_t listed = played.out.find("  recording.visit  ");
    ASSERT_NE(listed, std::string::npos) << played.out;
    EXPECT_EQ(played.out.find("  recording.visit  ", listed + 1), std::string::npos) << played.out;
    // " frames\n" is eight characters long, so its newline lies 7 behind the position found. The
    // equality holds only when the first such text after the listing ends that very line, not a
    // later one.
    EXPECT_EQ(played.out.find(" frames\n", listed), played.out.find('\n', listed) - 7) << played.out;
    std::ostringstream out;
    std::ostringstream err;
    session::VisitRunOptions options;
    options.scene = kScene;
    options.script = live / "recording.visit";
    options.out = replay;
    const session::ExitCode code = session::runVisit(options, out, err);
    ASSERT_EQ(code, session::ExitCode::Ok) << err.str();

    // The last rows differ by design: the live visit ends with its window closing, the replay with
    // its script running out. They are checked on their own and then dropped, and the assertion
    // keeps back() and pop_back() from an empty table.
    CsvRows liveEvents = readCsv(live / "events.csv");
    CsvRows replayEvents = readCsv(replay / "events.csv");
    ASSERT_FALSE(liveEvents.empty() || replayEvents.empty());
    EXPECT_EQ(liveEvents.back()[2], "quit");
    EXPECT_EQ(liveEvents.back()[7], "window");
    EXPECT_EQ(replayEvents.back()[2], "end");
    liveEvents.pop_back();
    replayEvents.pop_back();
    EXPECT_EQ(liveEvents, replayEvents);
    for (const char* file : {"samples.csv", "products.csv", "points.txt", "shelf-faces.csv"})
        EXPECT_EQ(fileText(live / file), fileText(replay / file)) << file;
    EXPECT_EQ(jsonOf(live / "visit.json")["cartEvents"], jsonOf(replay / "visit.json")["cartEvents"]);
}

// The names of the files in a folder, the lock of a run that holds it aside.
std::vector<std::string> fileNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // A directory is read in no particular order, so the names are sorted to make two lists
    // comparable.
    std::sort(names.begin(), names.end());
    return names;
}

// The same script played headless by a visit run and, as its participant, by a live visit leaves the same
// folder, file by file. Only what says where the frames came from differs: the live visit's recording, and in
// visit.json the script named, the frame rate, the sample rate and how the visit ended; and the last event,
// which for the live visit is the window closing when the participant has played every frame.
TEST_F(PlayRun, AVisitRunAndAScriptedPlayOfTheSameScriptLeaveTheSameFolder) {
    const fs::path ran = scratch.path() / "run";
    const fs::path live = scratch.path() / "play";
    session::VisitRunOptions options;
    options.scene = kScene;
    options.script = kScript;
    options.out = ran;
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(session::runVisit(options, out, err), session::ExitCode::Ok) << err.str();
    const Played played = play(newVisit(live), script);
    ASSERT_EQ(played.code, 0) << played.err;

    std::vector<std::string> names = fileNames(live);
    // Only the live visit leaves a recording. Erasing exactly one name proves that it is there,
    // and the remaining lists must then agree before the files are compared one by one.
    ASSERT_EQ(std::erase(names, "recording.visit"), 1u);
    ASSERT_EQ(names, fileNames(ran));
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        if (name == "events.csv") {
            CsvRows runEvents = readCsv(ran / name);
            CsvRows liveEvents = readCsv(live / name);
            ASSERT_FALSE(runEvents.empty() || liveEvents.empty());
            EXPECT_EQ(runEvents.back()[2], "end");
            EXPECT_EQ(liveEvents.back()[2], "quit");
            EXPECT_EQ(liveEvents.back()[7], "window");
            // Blanks the event and its detail in both last rows, after each was checked. The rows
            // stay in place, so their other columns, such as the frame, are still compared.
            runEvents.back()[2] = liveEvents.back()[2] = runEvents.back()[7] = liveEvents.back()[7] = "";
            EXPECT_EQ(liveEvents, runEvents);
        } else if (name == "visit.json") {
            nlohmann::json runSummary = jsonOf(ran / name);
            nlohmann::json liveSummary = jsonOf(live / name);
            EXPECT_EQ(runSummary["script"], kScript);
            EXPECT_EQ(liveSummary["script"], (live / "recording.visit").string());
            EXPECT_EQ(runSummary["end"], "finished");
            EXPECT_EQ(liveSummary["end"], "quit");
            // A visit run writes no sample rate, while the live visit writes the default of its
            // options. The key therefore has to be erased along with the other three before the
            // summaries can be equal.
            EXPECT_FALSE(runSummary.contains("sampleRate"));
            EXPECT_EQ(liveSummary["sampleRate"], session::PlayOptions().study.sampleRate);
            for (nlohmann::json* summary : {&runSummary, &liveSummary})
                for (const char* key : {"script", "fps", "end", "sampleRate"}) summary->erase(key);
            EXPECT_EQ(liveSummary, runSummary);
        } else {
            EXPECT_EQ(fileText(live / name), fileText(ran / name));
        }
    }
}

// Ctrl+C ends a live visit after its frame, as it ends a headless one: the records are whole and say so.
TEST_F(PlayRun, CtrlCEndsTheVisitAfterItsFrameAsKilled) {
    const fs::path folder = scratch.path() / "interrupted";
    // The signal is raised when 90 frames have been handed out, at the request for the next one.
    // ScriptedFrames still returns that frame, so the visit ends after frame 91 and the recording
    // holds 91 frames.
    const Played played = play(newVisit(folder), script, 90, SIGINT);
    EXPECT_EQ(played.code, 0) << played.err;
    EXPECT_NE(played.err.find("[warning] interrupted after frame 91: the visit ends here"), std::string::npos)
        << played.err;
    EXPECT_EQ(jsonOf(folder / "visit.json")["end"], "killed");
    const CsvRows events = readCsv(folder / "events.csv");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()[2], "end");
    EXPECT_EQ(events.back()[7], "killed");
    EXPECT_EQ(frameLines(folder / "recording.visit").size(), 91u);
}

// A results folder as a visit left it, its visit.json's end set to `end`.
void setEnd(const fs::path& folder, const std::string& end) {
    // Rewrites the file with one value changed, which lets a test turn a visit that ended into one
    // that looks as if it were still running, without killing a process.
    nlohmann::json summary = jsonOf(folder / "visit.json");
    summary["end"] = end;
    std::ofstream(folder / "visit.json") << summary.dump(2) << "\n";
}

// SIGTERM during a resume's replay ends the visit at once, after the frame in hand, as killed, with its
// recording as it was: it can be resumed again, to the end a resume never stopped reaches.
TEST_F(PlayRun, ASignalDuringAResumesReplayEndsItKilledAndResumableAgain) {
    const fs::path folder = scratch.path() / "replayed";
    ASSERT_EQ(play(newVisit(folder), script, 90, SIGINT).code, 0);
    const std::vector<std::string> recorded = frameLines(folder / "recording.visit");
    // The signal comes as the resume opens the participant's frames, before its replay.
    const Played stopped = play(resumed(folder), [&](session::Session&) -> std::unique_ptr<session::LiveFrames> {
        // Raising the signal in the factory makes it pending before the first replayed frame. The
        // replay then stops after frame 1 of the 91 recorded, and the participant's own script is
        // never reached.
        std::raise(SIGTERM);
        return std::make_unique<ScriptedFrames>(script, std::nullopt, 0);
    });
    EXPECT_EQ(stopped.code, 0) << stopped.err;
    EXPECT_NE(stopped.err.find("[warning] terminated after frame 1: the visit ends here"), std::string::npos)
        << stopped.err;
    const nlohmann::json summary = jsonOf(folder / "visit.json");
    EXPECT_EQ(summary["end"], "killed");
    // The key may be absent, so an empty array stands in for it. A resume that was stopped within
    // its replay is not counted as one.
    EXPECT_EQ(summary.value("resumed", nlohmann::json::array()).size(), 0u);
    EXPECT_EQ(frameLines(folder / "recording.visit"), recorded);
    EXPECT_EQ(readCsv(folder / "events.csv").back()[7], "killed");

    // The second resume replays the full recording and then plays half a second more. The summary
    // lists one resume, not two, since the stopped one left no entry.
    const Played again = play(resumed(folder), VisitScript::parse("fps 30\nwait 0.5\n", "rest"));
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(jsonOf(folder / "visit.json")["end"], "quit");
    EXPECT_EQ(jsonOf(folder / "visit.json")["resumed"].size(), 1u);
}

// With too few file descriptors the start fails after some of its files were made: the folder is left as
// the start found it, so the same run once the limit is raised takes it.
TEST_F(PlayRun, AStartThatFailsLeavesNothingThatRefusesTheRetry) {
    // The sanitizers' runtime opens files of its own to report, and fails in its checks with none left.
    if (kAddressSanitizer) GTEST_SKIP() << "the sanitizers need file descriptors of their own";
    const fs::path folder = scratch.path() / "retried";
    rlimit was{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &was), 0);
    // Room for two more descriptors: the folder's lock and the first study file.
    std::vector<int> probes{dup(0), dup(0)};
    rlimit few = was;
    // dup takes the lowest free numbers, so everything below the higher probe is in use. If the
    // probes get 5 and 6, the limit becomes 7, descriptors 0 to 6 are allowed, and closing the
    // probes frees exactly two. Only the soft limit is lowered, so the process may raise it again.
    few.rlim_cur = static_cast<rlim_t>(std::max(probes[0], probes[1]) + 1);
    for (const int probe : probes) close(probe);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &few), 0);
    const Played failed = play(newVisit(folder), script);
    // The limit is put back before anything is checked, because the checks and the rest of the
    // test open files too.
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &was), 0);
    EXPECT_EQ(failed.code, 2);
    EXPECT_NE(failed.err.find("Too many open files"), std::string::npos) << failed.err;
    EXPECT_FALSE(fs::exists(folder)) << "the folder the start made goes with it";

    // The second round starts with a folder that already exists. A failed start may remove only
    // what it made, so here the folder has to survive and be empty.
    fs::create_directories(folder);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &few), 0);
    const Played failedInGiven = play(newVisit(folder), script);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &was), 0);
    EXPECT_EQ(failedInGiven.code, 2);
    EXPECT_TRUE(fs::is_empty(folder)) << "a folder given empty is left empty";

    const Played retried = play(newVisit(folder), VisitScript::parse("fps 30\nwait 0.5\n", "short"));
    EXPECT_EQ(retried.code, 0) << retried.err;
    EXPECT_EQ(jsonOf(folder / "visit.json")["end"], "quit");
}

// Each case copies one short, ended visit and changes what the case needs. The resume must then
// fail with code 2 and a single line of error, before it writes to the events or the recording.
TEST_F(PlayRun, AResumeThatCannotBeIsOneErrorAndLeavesTheFolderAsItWas) {
    const fs::path ended = scratch.path() / "ended";
    const Played played = play(newVisit(ended), VisitScript::parse("fps 30\nwait 0.5\n", "short"));
    ASSERT_EQ(played.code, 0) << played.err;
    const struct {
        const char* name;
        const char* scene;
        const char* end;                       // visit.json's, or null for no visit.json
        std::optional<std::string> recording;  // recording.visit's text; none for no file
        const char* error;
    } cases[] = {
        {"not a visit's folder", kScene, nullptr, std::nullopt, "is not the results folder of a visit"},
        {"a visit that ended", kScene, "quit", std::nullopt, "the visit has ended (\"quit\")"},
        {"a failed visit", kScene, "failed", std::nullopt, "the visit has ended (\"failed\")"},
        {"no recording", kScene, "running", std::string(), "holds no recording to resume from"},
        {"not a recording", kScene, "killed", "fps 30\nwait 1\n", "recording.visit:2: not a recorded frame"},
        {"another scene", "Shelf", "running", std::nullopt, "the visit was recorded in "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = scratch.path() / c.name;
        fs::copy(ended, folder);
        if (c.end)
            setEnd(folder, c.end);
        else
            fs::remove(folder / "visit.json");
        // An empty text removes the recording, while no text keeps the one copied from the ended
        // visit. That is how the case of another scene still has a real recording of Store to be
        // refused for.
        if (c.recording && c.recording->empty()) fs::remove(folder / "recording.visit");
        // "wait 1" is a valid line of a script, but a recording holds finished frames. It stands
        // on the second line of the text, hence the 2 in the expected error.
        if (c.recording && !c.recording->empty()) std::ofstream(folder / "recording.visit") << *c.recording;
        // Read after the case has been set up and just before the resume, so that a difference
        // later can only come from the resume.
        const std::string events = fileText(folder / "events.csv");
        const std::string recording = fileText(folder / "recording.visit");

        session::PlayOptions options = resumed(folder);
        options.scene = c.scene;
        const Played resume = play(options, script);
        EXPECT_EQ(resume.code, 2);
        EXPECT_EQ(std::count(resume.err.begin(), resume.err.end(), '\n'), 1) << resume.err;
        EXPECT_NE(resume.err.find(c.error), std::string::npos) << resume.err;
        EXPECT_EQ(fileText(folder / "events.csv"), events);
        EXPECT_EQ(fileText(folder / "recording.visit"), recording);
    }
}

// A resume reads and goes on with files of the folder itself: a pipe there would read as an empty recording, and
// a link would take the replay's appends to wherever it points.
TEST_F(PlayRun, AResumeRefusesAFolderFileThatIsALinkOrAPipeAndLeavesEverythingAsItWas) {
    const fs::path died = scratch.path() / "died";
    ASSERT_EQ(play(newVisit(died), VisitScript::parse("fps 30\nwait 0.5\n", "short")).code, 0);
    // Without this the resume would be refused because the visit had ended, and the kind of file
    // would never be put to the test.
    setEnd(died, "running");
    const fs::path outside = scratch.path() / "outside";
    const struct {
        const char* name;
        const char* file;
        bool link;  // a link to a copy outside the folder; else a named pipe
        const char* error;
    } cases[] = {
        {"a piped recording", "recording.visit", false, "recording.visit: not a regular file"},
        {"a linked recording", "recording.visit", true, "recording.visit: a symbolic link, which is not followed"},
        {"a piped summary", "visit.json", false, "visit.json: not a regular file"},
        {"a linked summary", "visit.json", true, "visit.json: a symbolic link, which is not followed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = scratch.path() / c.name;
        fs::copy(died, folder);
        fs::create_directories(outside);
        // The case's name is part of the file's name, because the four cases share one outside
        // folder and two of them move a file of the same name.
        const fs::path target = outside / (std::string(c.name) + "-" + c.file);
        // Moves the real file out instead of writing a dummy, so a link leads to contents that a
        // resume could use. The refusal then comes from the link itself and not from what it
        // points to.
        fs::rename(folder / c.file, target);
        if (c.link)
            fs::create_symlink(target, folder / c.file);
        else
            ASSERT_EQ(::mkfifo((folder / c.file).c_str(), 0600), 0);
        const std::string events = fileText(folder / "events.csv");
        const std::string samples = fileText(folder / "samples.csv");
        // Reads the moved file and not the entry in the folder: opening a named pipe for reading
        // waits for a writer, and there is none, so the test would hang.
        const std::string outsideText = fileText(target);

        const Played resume = play(resumed(folder), script);
        EXPECT_EQ(resume.code, 2);
        EXPECT_EQ(std::count(resume.err.begin(), resume.err.end(), '\n'), 1) << resume.err;
        EXPECT_NE(resume.err.find(c.error), std::string::npos) << resume.err;
        EXPECT_EQ(fileText(folder / "events.csv"), events);
        EXPECT_EQ(fileText(folder / "samples.csv"), samples);
        EXPECT_EQ(fileText(target), outsideText) << "nothing is written outside the folder";
        // The entry itself must be left as well: a link is still a link, and a pipe was not
        // replaced by one.
        EXPECT_EQ(fs::is_symlink(folder / c.file), c.link);
    }
}

// The first visit is the opening part of the second, leaving Store for the menu. Its points are
// thus what the longer visit must have kept from its first store, even after Store is entered
// again.
TEST_F(PlayRun, AVisitThroughTwoStoresKeepsTheSamplesOfBoth) {
    const std::string firstStore = "fps 20\nwalk 1 left\nkey Escape\nwait 1\n";
    const fs::path first = scratch.path() / "first-store";
    const fs::path both = scratch.path() / "both-stores";
    ASSERT_EQ(play(newVisit(first), VisitScript::parse(firstStore, "first")).code, 0);
    const Played played =
        play(newVisit(both),
             VisitScript::parse(firstStore + "look StoreEntry 0.5\npress Fire1\nwait 3\nwalk 1 right\n", "both"));
    ASSERT_EQ(played.code, 0) << played.err;
    // The route is checked first. If the gaze on the menu's entry had not opened the store, the
    // comparison of samples below would say nothing about two stores.
    std::vector<std::string> scenes;
    for (const auto& row : readCsv(both / "events.csv"))
        if (row[2] == "scene_entered") scenes.push_back(row[3]);
    EXPECT_EQ(scenes, (std::vector<std::string>{"Store", "MainMenu", "Store"}));

    const std::vector<std::string> before = lines(fileText(first / "points.txt"));
    const std::vector<std::string> points = lines(fileText(both / "points.txt"));
    ASSERT_FALSE(before.empty());
    ASSERT_GT(points.size(), before.size());
    EXPECT_TRUE(std::equal(before.begin(), before.end(), points.begin())) << "the first store's samples come first";
    EXPECT_EQ(jsonOf(both / "visit.json")["samples"], points.size());

    // Its replay keeps the samples of both stores too.
    std::ostringstream out;
    std::ostringstream err;
    session::VisitRunOptions options;
    options.scene = kScene;
    // One recording covers both stores and the menu between them, so the replay starts in the
    // first scene and has to make the same way through the others.
    options.script = both / "recording.visit";
    options.out = scratch.path() / "replay";
    ASSERT_EQ(session::runVisit(options, out, err), session::ExitCode::Ok) << err.str();
    EXPECT_EQ(fileText(options.out / "points.txt"), fileText(both / "points.txt"));
    for (const char* key : {"samples", "cart", "cartEvents"})
        EXPECT_EQ(jsonOf(options.out / "visit.json")[key], jsonOf(both / "visit.json")[key]) << key;
}

TEST_F(PlayRun, AVisitThatChecksOutInTwoStoresWritesOnePointFileOfBoth) {
    // Used once in each store: it opens the checkout from the cart, waits, confirms at the till
    // and waits again. Both runs need the same steps, since the store is entered afresh.
    const std::string checkout =
        "look Player/Cart/Buttons/Checkout\npress Fire1\nturn 0 -30\nwait 2.5\n"
        "look Till/Confirm\npress Fire1\nturn 0 -30\nwait 3\n";
    const fs::path folder = scratch.path() / "two-checkouts";
    const Played played = play(newVisit(folder), VisitScript::parse("fps 20\nwalk 1 left\n" + checkout +
                                                                        "key Escape\nwait 1\nlook StoreEntry 0.5\n"
                                                                        "press Fire1\nwait 3\nwalk 1 right\n" +
                                                                        checkout,
                                                                    "two"));
    ASSERT_EQ(played.code, 0) << played.err;
    // Gathers by prefix instead of asking for points.txt, so a second file under a numbered or
    // otherwise extended name would be found and fail the comparison.
    std::vector<std::string> points;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("points")) points.push_back(entry.path().filename());
    EXPECT_EQ(points, (std::vector<std::string>{"points.txt"}));
    const nlohmann::json json = jsonOf(folder / "visit.json");
    EXPECT_EQ(json["checkout"], "finished");
    // The summary, the lines of the file and the printed listing must all give the same number of
    // samples, which ties the count to both stores and not just the last.
    EXPECT_EQ(json["samples"], lines(fileText(folder / "points.txt")).size());
    EXPECT_NE(played.out.find("points.txt   " + std::to_string(json["samples"].get<size_t>()) + " samples"),
              std::string::npos)
        << played.out;
}

}  // namespace

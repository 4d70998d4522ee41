// `aisle study play` (app/StudyPlay.h) with its participant played from the trials' visit scripts, headless:
// the participant's trials in their order, the status line, and Ctrl+C in the second trial resumed there.

#include "app/StudyPlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "session/visit/VisitRun.h"
#include "tests/EnvironmentSetting.h"
#include "tests/FileText.h"
#include "tests/ScratchFolder.h"
#include "tests/session/ScriptedFrames.h"
#include "tests/study/CsvTable.h"

namespace {

namespace fs = std::filesystem;

// Plays a small two-condition study for one participant, headless, and checks the messages, tables
// and trial folders it leaves. The fixture writes the study and its visit script into a scratch
// folder; play() hands app::playParticipant a driver that feeds scripted frames to a trial and can
// send a signal partway, then packs the exit code and both streams into this struct. Two play()
// calls in one test share the same output folder, which is how the resume is reached. The replay
// test gives the recorded visit to session::runVisit and compares the tables.
struct Played {
    session::ExitCode code;
    std::string out;
    std::string err;
};

class StudyPlay : public ::testing::Test {
protected:
    // Both streams are temporaries, so the files are flushed and closed at the end of their
    // statements, before a test reads them. The script lies in the same folder as the study that
    // names it.
    StudyPlay() : folder_("study-play") {
        std::ofstream(folder_.path() / "stay.visit") << "fps 30\nturn 0 -30\nwait 1\nwalk 0.5\nwait 1\n";
        std::ofstream(study()) << R"({
          "format": "aisle-study/1", "scene": "Store", "participants": ["P1", "P2"],
          "conditions": [{"id": "A"}, {"id": "B"}], "order": "latin square",
          "trials": [{"id": "look", "task": {"budget": 2, "timeLimit": 60, "instruction": "Look around."},
                      "visit": "stay.visit"}]})";
    }
    fs::path study() const { return folder_.path() / "pilot.study.json"; }
    fs::path out() const { return folder_.path() / "study"; }
    fs::path scratch() const { return folder_.path(); }

    // P2's trials; SIGINT (Ctrl+C) after `interruptAfter` frames of the trial of condition `interrupted`.
    Played play(const std::string& interrupted = "", uint64_t interruptAfter = 0) const {
        app::StudyPlayOptions options;
        options.study = study();
        options.participant = "P2";
        options.out = out();
        options.scenes = "scenes";
        options.driver = [=](const session::PlayOptions&, const protocol::ParticipantTrial& trial) {
            // Spelled out as an optional because a plain number and std::nullopt have no common
            // type for the conditional operator. Trials of the other condition get no signal and
            // play to their end.
            const std::optional<uint64_t> signalAfter =
                trial.condition->id == interrupted ? std::optional<uint64_t>(interruptAfter) : std::nullopt;
            // The script path and the signal's frame are copied into the inner lambda, since
            // `trial` is a reference that need not outlive the driver call.
            return session::PlayDriver{
                .session = {.purpose = "visit", .drawFrames = false, .audio = session::Audio::Lockstep},
                .frames = [=, script = trial.visit](session::Session&) -> std::unique_ptr<session::LiveFrames> {
                    return std::make_unique<ScriptedFrames>(session::visit::VisitScript::load(script), signalAfter,
                                                            SIGINT);
                }};
        };
        std::ostringstream printed;
        std::ostringstream errors;
        const session::ExitCode code = app::playParticipant(options, printed, errors);
        return {code, printed.str(), errors.str()};
    }

private:
    EnvironmentSetting fixedTime_{"AISLE_FIXED_TIME", "2026-12-24T14:05:09.042+01:00"};
    ScratchFolder folder_;
};

// P2 plays B before A, so interrupting condition A hits the second trial with the first complete.
// The script's two one-second waits alone come to 60 frames at 30 a second, so a signal after 20
// falls before its end.
TEST_F(StudyPlay, PlaysTheParticipantsTrialsInOrderAndResumesTheOneCutShort) {
    const Played stopped = play("A", 20);
    EXPECT_EQ(stopped.code, session::ExitCode::RunErrors) << stopped.err;
    EXPECT_NE(stopped.err.find("[study] P2 trial 1 of 2 (B-look): starts: Look around."), std::string::npos)
        << stopped.err;
    EXPECT_NE(stopped.err.find("[study] P2 trial 1 of 2 (B-look): 0s, 0 items, spent 0.00, budget left 2.00, time "
                               "left 1m 00s"),
              std::string::npos)
        << stopped.err;
    EXPECT_NE(stopped.err.find("[study] P2 stopped at trial 2 of 2: `aisle study play` again resumes it"),
              std::string::npos)
        << stopped.err;
    // The trial cut short has no row yet; it gains one after the resumed play below.
    EXPECT_EQ(column(readCsv(out() / "P2" / "trials.csv"), "condition"), std::vector<std::string>{"B"});

    const Played again = play();
    EXPECT_EQ(again.code, session::ExitCode::Ok) << again.err;
    EXPECT_NE(again.err.find("[study] P2 trial 1 of 2 (B-look): played already"), std::string::npos) << again.err;
    EXPECT_NE(again.err.find("[study] P2 trial 2 of 2 (A-look): resumed where it stopped"), std::string::npos)
        << again.err;
    const CsvRows trials = readCsv(out() / "P2" / "trials.csv");
    EXPECT_EQ(column(trials, "condition"), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(column(trials, "order"), (std::vector<std::string>{"1", "2"}));
    const nlohmann::json visit = nlohmann::json::parse(fileText(out() / "P2" / "ses-A-look" / "visit.json"));
    EXPECT_EQ(visit["resumed"].size(), 1u);
    EXPECT_EQ(visit["participant"], "P2");
    EXPECT_EQ(visit["condition"], "A");
    // The study's list covers both participants: 2 participants x 2 conditions x 1 trial is 4
    // visits, though P1 has played nothing.
    EXPECT_EQ(nlohmann::json::parse(fileText(out() / "study.json"))["visits"].size(), 4u);
}

// The instruction panel stands before the participant until its OK button is pressed by gaze; the press is
// in the trial's events, and the recording replayed with the trial's file builds the panel again and gives
// the same records.
TEST_F(StudyPlay, TheInstructionIsDismissedByGazeAndItsTrialReplaysToTheSameRecords) {
    // Opening the file again truncates it, so this script replaces the fixture's while the study
    // file stays as it was.
    std::ofstream(study().parent_path() / "stay.visit") << "fps 30\nwait 0.5\nlook TrialInstruction/OK 0.5\n"
                                                           "wait 0.2\npress Fire1\nwait 0.5\nturn 40 0 1\nwait 0.5\n";
    const Played played = play();
    ASSERT_EQ(played.code, session::ExitCode::Ok) << played.err;
    const fs::path live = out() / "P2" / "ses-B-look";
    const fs::path trial = out() / "P2" / "ses-B-look.trial.json";
    const nlohmann::json written = nlohmann::json::parse(fileText(trial));
    EXPECT_EQ(written["task"]["instruction"], "Look around.");
    EXPECT_EQ(written["task"]["budgetCents"], 200);

    CsvRows liveEvents = readCsv(live / "events.csv");
    // Cells are read by position: 2 is the event, 3 the object and 7 the detail.
    const auto dismissed = std::find_if(liveEvents.begin(), liveEvents.end(), [](const std::vector<std::string>& row) {
        return row[2] == "panel_dismissed";
    });
    ASSERT_NE(dismissed, liveEvents.end()) << fileText(live / "events.csv");
    EXPECT_EQ((*dismissed)[3], "TrialInstruction");
    EXPECT_EQ((*dismissed)[7], "instruction");
    EXPECT_EQ(std::count_if(liveEvents.begin(), liveEvents.end(),
                            [](const std::vector<std::string>& row) { return row[2] == "panel_dismissed"; }),
              1);

    session::VisitRunOptions replay;
    replay.scene = "Store";
    replay.script = live / "recording.visit";
    replay.trial = trial;
    replay.out = scratch() / "replay";
    std::ostringstream printed;
    std::ostringstream errors;
    ASSERT_EQ(session::runVisit(replay, printed, errors), session::ExitCode::Ok) << errors.str();
    CsvRows replayEvents = readCsv(replay.out / "events.csv");
    // pop_back on an empty vector is undefined, so both tables must have rows first.
    ASSERT_FALSE(liveEvents.empty() || replayEvents.empty());
    // The closing row of each table is left out of the comparison; the rows before it must match
    // cell for cell, times and frame numbers included.
    liveEvents.pop_back();
    replayEvents.pop_back();
    EXPECT_EQ(liveEvents, replayEvents);
    EXPECT_EQ(fileText(live / "samples.csv"), fileText(replay.out / "samples.csv"));
}

// No driver is set, as the name is refused before a trial could need one. The error text is
// compared whole, so a second message would fail the test, and the output folder must not appear.
TEST_F(StudyPlay, RefusesAParticipantTheStudyDoesNotHave) {
    app::StudyPlayOptions options;
    options.study = study();
    options.participant = "P9";
    options.out = out();
    options.scenes = "scenes";
    std::ostringstream printed;
    std::ostringstream errors;
    EXPECT_EQ(app::playParticipant(options, printed, errors), session::ExitCode::BadCommandLine);
    EXPECT_EQ(errors.str(), "[error] " + study().string() + ": the study has no participant \"P9\"\n");
    EXPECT_FALSE(fs::exists(out()));
}

}  // namespace

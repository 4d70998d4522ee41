// `aisle study run` in a process of its own, signalled while a visit plays: a polite signal starts no more
// visits and ends the running one as a killed visit with its records whole, a visit that finished stays
// finished, and a parent killed outright takes no visit's record with it.

#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/wait.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/ChildProcess.h"
#include "tests/FileText.h"
#include "tests/FolderWatch.h"
#include "tests/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kResults{"points.txt", "heatmap.png", "visit.json",  "log.txt",
                                        "events.csv", "samples.csv", "products.csv"};

class StudySignals : public ::testing::Test {
protected:
    ScratchFolder scratch{"study-signals"};
    fs::path out = scratch.path() / "study";

    fs::path script(const std::string& name, const std::string& text) {
        fs::path file = scratch.path() / (name + ".visit");
        std::ofstream(file) << text;
        return file;
    }
    // `study run` of the scripts one at a time, its output in study.txt.
    std::vector<std::string> studyRun(const std::vector<fs::path>& scripts) {
        std::vector<std::string> args{"study", "run", "--scene", "Store", "--out", out.string(), "--jobs", "1"};
        for (const fs::path& s : scripts) args.push_back(s.string());
        return args;
    }
    std::string endOf(const std::string& participant) {
        return nlohmann::json::parse(fileText(out / participant / "visit.json"))["end"];
    }
    void expectWhole(const std::string& participant) {
        for (const std::string& file : kResults)
            EXPECT_TRUE(fs::is_regular_file(out / participant / file)) << participant << "/" << file;
        EXPECT_FALSE(fs::exists(out / participant / ".aisle-run.lock")) << participant;
    }
};

constexpr const char* kShort = "fps 30\nwait 0.5\n";
constexpr const char* kLong = "fps 30\nwait 100000\n";  // an hour of frames: only a signal ends it in a test

TEST_F(StudySignals, ASigtermStartsNoMoreVisitsAndEndsTheRunningOneAsKilledWithItsRecordsWhole) {
    const std::vector<fs::path> scripts{script("a", kShort), script("b", kLong), script("c", kShort)};
    fs::create_directories(out);
    FolderWatch watch(out);
    ChildProcess study(AISLE_PROGRAM, studyRun(scripts), scratch.path() / "study.txt");
    watch.await("b");  // a has ended, and b's visit has claimed its folder
    study.signal(SIGTERM);
    const int status = study.wait();
    const std::string output = fileText(scratch.path() / "study.txt");
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 3) << output;
    EXPECT_EQ(endOf("a"), "finished");
    EXPECT_EQ(endOf("b"), "killed");
    expectWhole("a");
    expectWhole("b");
    EXPECT_FALSE(fs::exists(out / "c"));
    EXPECT_NE(output.find("[study] interrupted: no more visits start"), std::string::npos) << output;
    EXPECT_NE(output.find("b: the visit failed: stopped: the study run was interrupted"), std::string::npos) << output;
    EXPECT_NE(output.find("c: the visit failed: not played: the study run was interrupted"), std::string::npos)
        << output;
    EXPECT_EQ(output.find("a: the visit failed"), std::string::npos) << output;
    EXPECT_NE(output.find("1 played, 2 failed"), std::string::npos) << output;
}

TEST_F(StudySignals, AParentKilledOutrightLeavesItsRunningVisitKilledWithItsRecordsWhole) {
    // The visit outlives its parent: this process takes it in, so that it can wait for it.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    fs::create_directories(out);
    FolderWatch watch(out);
    ChildProcess study(AISLE_PROGRAM, studyRun({script("b", kLong)}), scratch.path() / "study.txt");
    watch.await("b");
    study.signal(SIGKILL);
    ASSERT_TRUE(WIFSIGNALED(study.wait()));
    int status = 0;
    const pid_t orphan = waitpid(-1, &status, 0);
    prctl(PR_SET_CHILD_SUBREAPER, 0);
    ASSERT_GT(orphan, 0) << "the visit went on after its parent's end";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(endOf("b"), "killed");
    expectWhole("b");
}

}  // namespace

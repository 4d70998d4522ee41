// `aisle study run STUDY.json` as its user runs it: a study file of two conditions in a Latin square's
// orders, played headless for four scripted participants through the bundled store, the tables read back
// with Python's csv module.

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/CommandOutput.h"
#include "tests/EnvironmentSetting.h"
#include "tests/FileText.h"
#include "tests/ScratchFolder.h"
#include "tests/analysis/AisleProgram.h"
#include "tests/study/CsvTable.h"

namespace {

namespace fs = std::filesystem;

// Into the milk section by the cart's section panel; the same to the cheese.
std::string toSection(const std::string& section) {
    return "look Player/Cart/Buttons/Sections\npress Fire1\nwait 1.1\nlook Player/SectionButtons/" + section +
           "\npress Fire1\nturn 0 -30\nwait 3\n";
}
std::string buy(const std::string& product) {
    return "look Shelves/" + product + " 0.6\nlook Shelves/" + product + "/Buy\nhold Fire2 0.3\nturn 0 -30\nwait 1.2\n";
}
// The instruction dismissed by its OK button, then a step towards the shelves.
const std::string kStart = "fps 30\nlook TrialInstruction/OK 0.5\npress Fire1\nwait 1.5\nwalk 1\nwait 0.5\n";

// The list asks for a whole milk and a cheese, within 1.40: under B's planogram the milk costs 1.49.
const std::map<std::string, std::string> kScripts{
    {"P01", kStart + toSection("Milk") + buy("Milk/WholeMilk")},
    {"P02", kStart + toSection("Milk") + buy("Milk/WholeMilk") + toSection("Cheese") + buy("Cheese/Feta")},
    {"P03", "fps 30\nturn 0 -30\nwait 1\n"},
    {"P04", kStart + toSection("Milk") + buy("Milk/WholeMilk") + buy("Milk/OatDrink")},
};

std::map<std::string, std::string> rowAt(const CsvRows& rows, size_t r) {
    std::map<std::string, std::string> row;
    for (size_t c = 0; c < rows[0].size(); ++c) row[rows[0][c]] = rows[r][c];
    return row;
}

class ProtocolRun : public ::testing::Test {
protected:
    ProtocolRun() : folder_("protocol-run") {
        for (const auto& [participant, script] : kScripts) std::ofstream(path(participant + ".visit")) << script;
        std::ifstream store("scenes/planograms/Store.csv");
        std::ofstream dearer(path("B.csv"));
        for (std::string line; std::getline(store, line);)
            dearer << (line.rfind("Milk,1,right,1,1,", 0) == 0 ? replaced(line, ",1.29,", ",1.49,") : line) << '\n';
        std::ofstream(study()) << R"({
          "format": "aisle-study/1", "study": "pilot", "scene": "Store",
          "participants": {"count": 4, "id": "P##"},
          "conditions": [{"id": "A"}, {"id": "B", "planogram": "B.csv"}],
          "order": "latin square",
          "trials": [{"id": "shop",
                      "task": {"id": "milk-cheese", "budget": 1.40, "instruction": "Buy a milk and a cheese.",
                               "list": [{"product": "Shelves/Milk/WholeMilk"}, {"category": "Cheese"}]},
                      "questions": [{"id": "sure", "type": "rating", "text": "How sure?", "scale": [1, 7]},
                                    {"id": "price", "type": "choice", "text": "The milk cost",
                                     "options": ["1.29", "1.49"]}],
                      "visit": "{participant}.visit",
                      "answers": {"sure": {"answer": 6, "seconds": 2.5}, "price": "1.49"}}]})";
    }

    fs::path path(const std::string& name) const { return folder_.path() / name; }
    fs::path study() const { return path("pilot.study.json"); }
    Ran play(const fs::path& out) const {
        return aisle({"study", "run", study().string(), "--out", out.string(), "--jobs", "4", "--sample-rate", "5"});
    }

private:
    static std::string replaced(std::string line, const std::string& from, const std::string& to) {
        return line.replace(line.find(from), from.size(), to);
    }

    EnvironmentSetting fixedTime_{"AISLE_FIXED_TIME", "2026-12-24T14:05:09.042+01:00"};
    ScratchFolder folder_;
};

TEST_F(ProtocolRun, PlaysEveryParticipantsTrialsInTheirOrderAndCountsTheirLists) {
    const fs::path out = path("study");
    const Ran run = play(out);
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_NE(run.out.find("study: 8 of 8 visits (shard 0/1) into " + out.string() + ": 8 played"), std::string::npos)
        << run.out;

    const struct {
        const char* participant;
        const char* first;  // the condition of the first trial: the Latin square's row
        int bought, missing, extra;
        const char* spentA;
        const char* spentB;
    } cases[] = {
        {"P01", "A", 1, 1, 0, "1.29", "1.49"},
        {"P02", "B", 2, 0, 0, "3.18", "3.38"},
        {"P03", "A", 0, 2, 0, "0.00", "0.00"},
        {"P04", "B", 1, 1, 1, "3.28", "3.48"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.participant);
        const CsvRows trials = readCsv(out / c.participant / "trials.csv");
        ASSERT_EQ(trials.size(), 3u);
        for (size_t r = 1; r <= 2; ++r) {
            std::map<std::string, std::string> row = rowAt(trials, r);
            const bool inA = (row["condition"] == "A");
            EXPECT_EQ(row["condition"] == c.first, r == 1);
            EXPECT_EQ(row["participant"], c.participant);
            EXPECT_EQ(row["order"], std::to_string(r));
            EXPECT_EQ(row["trial"], "shop");
            EXPECT_EQ(row["task"], "milk-cheese");
            EXPECT_EQ(row["budget"], "1.40");
            EXPECT_EQ(row["spent"], inA ? c.spentA : c.spentB);
            EXPECT_EQ(row["over_budget"], std::stod(row["spent"]) > 1.40 ? "true" : "false");
            EXPECT_EQ(row["bought"], std::to_string(c.bought));
            EXPECT_EQ(row["missing"], std::to_string(c.missing));
            EXPECT_EQ(row["extra"], std::to_string(c.extra));
            EXPECT_EQ(row["end"], "finished");
            const nlohmann::json visit = nlohmann::json::parse(
                fileText(out / c.participant / ("ses-" + row["condition"] + "-shop") / "visit.json"));
            EXPECT_EQ(visit["condition"], row["condition"]);
            EXPECT_EQ(visit["participant"], c.participant);
            EXPECT_EQ(row["time"].substr(0, row["time"].find('.')),
                      std::to_string(static_cast<int>(visit["seconds"].get<double>())));
            // Every trial's scene has its instruction panel, built from the trial's file; P03 leaves it standing.
            const fs::path trialFile = out / c.participant / ("ses-" + row["condition"] + "-shop.trial.json");
            EXPECT_EQ(nlohmann::json::parse(fileText(trialFile))["task"]["instruction"], "Buy a milk and a cheese.");
            EXPECT_EQ(visit["sceneSources"].back()["file"], trialFile.string()) << visit["sceneSources"];
            const std::vector<std::string> events =
                column(readCsv(out / c.participant / ("ses-" + row["condition"] + "-shop") / "events.csv"), "event");
            EXPECT_EQ(std::count(events.begin(), events.end(), "panel_dismissed"),
                      std::string(c.participant) == "P03" ? 0 : 1);
        }
        const CsvRows responses = readCsv(out / c.participant / "responses.csv");
        ASSERT_EQ(responses.size(), 5u);
        EXPECT_EQ(column(responses, "question"), (std::vector<std::string>{"sure", "price", "sure", "price"}));
        EXPECT_EQ(column(responses, "answer"), (std::vector<std::string>{"6", "1.49", "6", "1.49"}));
        EXPECT_EQ(column(responses, "time_to_answer"), (std::vector<std::string>{"2.500", "", "2.500", ""}));
        EXPECT_EQ(column(responses, "order"), (std::vector<std::string>{"1", "1", "2", "2"}));
    }

    const nlohmann::json manifest = nlohmann::json::parse(fileText(out / "study.json"));
    EXPECT_EQ(manifest["protocol"], study().string());
    EXPECT_EQ(manifest["protocolSha256"].get<std::string>().size(), 64u);
    ASSERT_EQ(manifest["visits"].size(), 8u);
    EXPECT_EQ(manifest["visits"][1]["folder"], "P01/ses-B-shop");
    EXPECT_EQ(manifest["visits"][1]["session"], "B-shop");
    EXPECT_EQ(manifest["visits"][1]["planogram"], path("B.csv").string());

    // The aggregate puts everyone's trials together, by trial and condition.
    const fs::path aggregate = path("aggregate");
    const Ran put = aisle({"study", "aggregate", out.string(), "--out", aggregate.string()});
    ASSERT_EQ(put.code, 0) << put.out;
    const CsvRows all = readCsv(aggregate / "trials.csv");
    EXPECT_EQ(column(all, "condition"), (std::vector<std::string>{"A", "A", "A", "A", "B", "B", "B", "B"}));
    EXPECT_EQ(column(all, "participant"),
              (std::vector<std::string>{"P01", "P02", "P03", "P04", "P01", "P02", "P03", "P04"}));
    EXPECT_EQ(readCsv(aggregate / "responses.csv").size(), 17u);
}

TEST_F(ProtocolRun, AParticipantStoppedAfterTheFirstTrialResumesAtTheSecond) {
    const fs::path out = path("study");
    ASSERT_EQ(play(out).code, 0);
    // As a crash in P01's second trial leaves it: its visit.json still says "running", no tables written since.
    const fs::path second = out / "P01" / "ses-B-shop";
    nlohmann::ordered_json visit = nlohmann::ordered_json::parse(fileText(second / "visit.json"));
    visit["end"] = "running";
    std::ofstream(second / "visit.json") << visit.dump(2);
    fs::remove(out / "P01" / "trials.csv");
    fs::remove(out / "P01" / "responses.csv");
    const std::string first = fileText(out / "P01" / "ses-A-shop" / "events.csv");

    const Ran again = play(out);
    ASSERT_EQ(again.code, 0) << again.out;
    EXPECT_NE(again.out.find("1 played, 0 failed, 0 with warnings, 7 there already"), std::string::npos) << again.out;
    EXPECT_EQ(fileText(out / "P01" / "ses-A-shop" / "events.csv"), first);
    EXPECT_EQ(nlohmann::json::parse(fileText(second / "visit.json"))["end"], "finished");
    EXPECT_TRUE(fs::exists(out / "logs" / "replaced" / "P01-ses-B-shop.1" / "visit.json"));
    const CsvRows trials = readCsv(out / "P01" / "trials.csv");
    EXPECT_EQ(column(trials, "condition"), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(column(trials, "end"), (std::vector<std::string>{"finished", "finished"}));

    // A study file changed since is another study: its trials are not mixed into this folder.
    std::string text = fileText(study());
    text.replace(text.find("Buy a milk"), 10, "Buy a milk quickly");
    std::ofstream(study()) << text;
    const Ran changed = play(out);
    EXPECT_EQ(changed.code, 2);
    EXPECT_NE(changed.out.find("the study was played from the study file " + study().string()), std::string::npos)
        << changed.out;
}

TEST_F(ProtocolRun, RefusesABadStudyFileBeforeAnythingStarts) {
    std::string text = fileText(study());
    text.replace(text.find("Shelves/Milk/WholeMilk"), 22, "Shelves/Milk/GoatMilk");
    std::ofstream(study()) << text;
    const fs::path out = path("study");
    const Ran run = play(out);
    EXPECT_EQ(run.code, 2) << run.out;
    EXPECT_NE(run.out.find("[error] " + study().string() +
                           ": trials[0].task.list[0].product: \"Shelves/Milk/GoatMilk\" is not a product of the "
                           "planogram scenes/planograms/Store.csv (condition A)"),
              std::string::npos)
        << run.out;
    EXPECT_FALSE(fs::exists(out));

    ASSERT_EQ(aisle({"study", "run", study().string(), "--scene", "Store"}).code, 2);
}

TEST_F(ProtocolRun, RefusesAMissingVisitScript) {
    fs::rename(path("P03.visit"), path("P03.away"));
    const fs::path out = path("study");
    const Ran missing = play(out);
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.out.find(": trials[0].visit: no visit script " + path("P03.visit").string() +
                               " for participant P03 in condition A"),
              std::string::npos)
        << missing.out;
    EXPECT_FALSE(fs::exists(out));
}

}  // namespace

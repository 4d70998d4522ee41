// The study file read and checked: a whole study as its user writes it, and every kind of fault refused with
// the file, the key path and why, before anything runs.

#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "protocol/StudyProtocolFile.h"
#include "tests/ScratchFolder.h"

namespace {

using Json = nlohmann::ordered_json;

// Two conditions, each with a planogram of its own (the bundled store's, and a copy without the oat drink),
// and two trials with a task and questions.
Json goodStudy() {
    // The valid study that the tests change one part at a time. It mixes full and short forms: a
    // task with and without an id, a list line with and without a quantity, an answer as a bare
    // value and as an object with seconds. The ordered JSON type keeps keys as written, so "sure"
    // is passed on before "price"; the default type would sort them the other way.
    return Json::parse(R"({
      "format": "aisle-study/1", "study": "pilot", "scene": "Store",
      "participants": {"count": 4, "id": "P##"},
      "conditions": [{"id": "A"}, {"id": "B", "planogram": "B.csv"}],
      "order": "latin square",
      "trials": [
        {"id": "milk",
         "task": {"list": [{"product": "Shelves/Milk/WholeMilk", "quantity": 2}, {"category": "Cheese"}],
                  "budget": 10.5, "timeLimit": 120, "instruction": "Buy two milks and a cheese."},
         "questions": [{"id": "sure", "type": "rating", "text": "How sure?", "scale": [1, 7],
                        "labels": ["Not at all", "Completely"]},
                       {"id": "price", "type": "choice", "text": "The milk cost", "options": ["1.19", "1.29"]}],
         "visit": "{participant}.visit",
         "answers": {"sure": 5, "price": {"answer": "1.29", "seconds": 2.5}}},
        {"id": "browse", "scene": "Shelf", "task": {"id": "look", "instruction": "Look around."}}
      ]})");
}

class StudyProtocolFile : public ::testing::Test {
protected:
    StudyProtocolFile() : folder_("study-protocol-file") {
        // Condition B names this planogram and parsing checks products against it, so it has to
        // exist first. The temporary stream closes at the end of the statement, which puts the
        // rows on disk before a test reads them.
        std::ofstream(folder_.path() / "B.csv")
            << "section,aisle,side,shelf,position,facings,brand,name,amount,price,kind,width,height,depth,colour,"
               "object\n"
               "Milk,1,right,1,1,9,Dairy Hill,Whole Milk,1 L,1.39,box,0.09,0.24,0.09,#1f5fb4,WholeMilk\n"
               "Cheese,2,right,1,1,4,Hill,Feta,200 g,2.10,box,0.1,0.05,0.1,#eeeeee,Feta\n";
    }
    // The study file itself is not written. Its path serves as the start of error messages and as
    // the folder that relative paths in the study resolve against.
    std::filesystem::path file() const { return folder_.path() / "pilot.study.json"; }
    codec::Result<protocol::StudyProtocol, protocol::ProtocolErrors> parse(const Json& json) const {
        // "scenes" is relative, so the tests need a working directory that holds the scenes
        // folder.
        return protocol::parseStudyProtocol(json.dump(), file(), "scenes");
    }

private:
    ScratchFolder folder_;
};

TEST_F(StudyProtocolFile, ReadsAWholeStudy) {
    const auto read = parse(goodStudy());
    ASSERT_TRUE(read) << testing::PrintToString(read.error());
    const protocol::StudyProtocol& study = read.value();
    EXPECT_EQ(study.participants, (std::vector<std::string>{"P01", "P02", "P03", "P04"}));
    // Each row is one order, as indices into conditions: A then B, and B then A.
    EXPECT_EQ(study.orders, (std::vector<std::vector<size_t>>{{0, 1}, {1, 0}}));
    const protocol::Task& task = study.trials[0].task;
    EXPECT_EQ(task.id, "milk");  // a task without an id takes its trial's
    // Money is held in whole cents: 10.5 becomes 1050.
    EXPECT_EQ(task.budgetCents, 1050);
    EXPECT_EQ(task.timeLimit, 120.0);
    ASSERT_EQ(task.list.size(), 2u);
    EXPECT_EQ(task.list[0].quantity, 2);
    EXPECT_EQ(task.list[1].category, "Cheese");
    // The cheese line gives no quantity, which means one.
    EXPECT_EQ(task.list[1].quantity, 1);
    const protocol::Question& sure = study.trials[0].questions[0];
    EXPECT_EQ(std::tie(sure.min, sure.max, sure.minLabel, sure.maxLabel),
              std::make_tuple(1, 7, "Not at all", "Completely"));
    EXPECT_EQ(study.trials[0].questions[1].options, (std::vector<std::string>{"1.19", "1.29"}));
    ASSERT_EQ(study.trials[0].answers.size(), 2u);
    // Answers are kept as text, so the number 5 reads back as "5". Seconds stay unset unless the
    // answer is written as an object that gives them.
    EXPECT_EQ(study.trials[0].answers[0].answer, "5");
    EXPECT_FALSE(study.trials[0].answers[0].seconds);
    EXPECT_EQ(study.trials[0].answers[1].seconds, 2.5);
    EXPECT_EQ(study.conditions[1].planogram, file().parent_path() / "B.csv");

    // The second participant takes B first, and within each condition the trials in the file's order.
    const std::vector<protocol::ParticipantTrial> trials = protocol::participantTrials(study, 1);
    // Index 1 is P02, whose order is orders[1] = {1, 0}. Two conditions with two trials each make
    // 4.
    ASSERT_EQ(trials.size(), 4u);
    const char* expected[][3] = {{"B", "milk", "Store"},
                                 {"B", "browse", "Shelf"},
                                 {"A", "milk", "Store"},
                                 {"A", "browse", "Shelf"}};
    for (size_t i = 0; i < trials.size(); ++i) {
        SCOPED_TRACE(i);
        // order counts from 1 and runs on across the conditions.
        EXPECT_EQ(trials[i].order, static_cast<int>(i) + 1);
        EXPECT_EQ(trials[i].condition->id, expected[i][0]);
        EXPECT_EQ(trials[i].trial->id, expected[i][1]);
        // The browse trial's own scene, Shelf, wins over the study's Store.
        EXPECT_EQ(trials[i].scene, expected[i][2]);
        EXPECT_EQ(trials[i].session, std::string(expected[i][0]) + "-" + expected[i][1]);
    }
    EXPECT_EQ(trials[0].planogram, file().parent_path() / "B.csv");
    // Condition A names no planogram, so the field stays empty.
    EXPECT_EQ(trials[2].planogram, "");
    // {participant} is replaced by the id, and the result is resolved against the study file's
    // folder.
    EXPECT_EQ(trials[0].visit, file().parent_path() / "P02.visit");
    EXPECT_EQ(trials[1].visit, "");
}

TEST_F(StudyProtocolFile, RefusesEachFaultWithItsKeyPath) {
    // Each row breaks one thing in the good study and gives the start of the message it must
    // cause. Key paths count from 0, so trials[1] is the browse trial. The oat drink is refused
    // because B.csv lacks it. Without a study scene only trials[0] is left with none, as browse
    // names its own. A budget of 1.255 would be 125.5 cents.
    const struct {
        const char* name;
        std::function<void(Json&)> change;
        const char* message;  // after "FILE: "
    } cases[] = {
        {"not a study file", [](Json& j) { j["format"] = "aisle-study/2"; },
         "format: \"aisle-study/2\" is not a study file's format: \"aisle-study/1\""},
        {"a key misspelt", [](Json& j) { j["trials"][0]["task"]["timelimit"] = 60; },
         "trials[0].task.timelimit: no such key here"},
        {"a key missing", [](Json& j) { j.erase("trials"); }, "trials: missing"},
        {"a quantity of the wrong type", [](Json& j) { j["trials"][0]["task"]["list"][0]["quantity"] = "2"; },
         "trials[0].task.list[0].quantity: expected a whole number, found string"},
        {"a budget in fractions of a cent", [](Json& j) { j["trials"][0]["task"]["budget"] = 1.255; },
         "trials[0].task.budget: 1.255 is not an amount of money such as 12.50"},
        {"an unknown scene", [](Json& j) { j["trials"][1]["scene"] = "Shelve"; },
         "trials[1].scene: \"Shelve\" is not a scene: there is no scenes/Shelve.json"},
        {"an unknown scene of a condition", [](Json& j) { j["conditions"][1]["scene"] = "Stroe"; },
         "conditions[1].scene: \"Stroe\" is not a scene: there is no scenes/Stroe.json"},
        {"a product not in a condition's planogram",
         [](Json& j) { j["trials"][0]["task"]["list"][0]["product"] = "Shelves/Milk/OatDrink"; },
         "trials[0].task.list[0].product: \"Shelves/Milk/OatDrink\" is not a product of the planogram "},
        {"a product not in the scene's planogram",
         [](Json& j) { j["trials"][1]["task"]["list"] = Json::parse(R"([{"product": "Shelves/Milk/WholeMilk"}])"); },
         "trials[1].task.list[0].product: \"Shelves/Milk/WholeMilk\" is not a product of the planogram "
         "scenes/planograms/Shelf.csv (condition A)"},
        {"a category that is no section", [](Json& j) { j["trials"][0]["task"]["list"][1]["category"] = "Wine"; },
         "trials[0].task.list[1].category: \"Wine\" is not a section of the planogram"},
        {"a line with a product and a category",
         [](Json& j) { j["trials"][0]["task"]["list"][1]["product"] = "Shelves/Milk/WholeMilk"; },
         "trials[0].task.list[1]: needs either a product or a category"},
        {"an order that repeats a condition", [](Json& j) { j["order"] = Json::parse(R"([["A", "B"], ["A", "A"]])"); },
         "order[1]: [\"A\",\"A\"] is not an order of the conditions: each of A, B once"},
        {"an order that leaves a condition out", [](Json& j) { j["order"] = Json::parse(R"([["B"]])"); },
         "order[0]: [\"B\"] is not an order of the conditions: each of A, B once"},
        {"an order naming no condition", [](Json& j) { j["order"] = Json::parse(R"([["A", "C"]])"); },
         "order[0]: \"C\" is not a condition's id"},
        {"two conditions of one id", [](Json& j) { j["conditions"][1]["id"] = "A"; },
         "conditions[1].id: the condition \"A\" twice"},
        {"two trials of one id", [](Json& j) { j["trials"][1]["id"] = "milk"; },
         "trials[1].id: the trial \"milk\" twice"},
        {"two participants of one id", [](Json& j) { j["participants"] = Json::parse(R"(["P1", "P2", "P1"])"); },
         "participants[2]: the participant \"P1\" twice"},
        {"two questions of one id", [](Json& j) { j["trials"][0]["questions"][1]["id"] = "sure"; },
         "trials[0].questions[1].id: the question \"sure\" twice"},
        {"an id that is no folder name", [](Json& j) { j["conditions"][0]["id"] = "A/B"; },
         "conditions[0].id: \"A/B\" is not an id of letters, digits, '-' and '.'"},
        {"a rating off its scale", [](Json& j) { j["trials"][0]["answers"]["sure"] = 8; },
         "trials[0].answers.sure: 8 is not a rating from 1 to 7"},
        {"a choice not offered", [](Json& j) { j["trials"][0]["answers"]["price"] = "1.99"; },
         "trials[0].answers.price: \"1.99\" is not one of the question's options"},
        {"an answer to no question", [](Json& j) { j["trials"][0]["answers"]["how"] = 1; },
         "trials[0].answers.how: the trial asks no such question"},
        {"a question of no type", [](Json& j) { j["trials"][0]["questions"][0]["type"] = "slider"; },
         "trials[0].questions[0].type: \"slider\" is not a question type: rating or choice"},
        {"a scale upside down", [](Json& j) { j["trials"][0]["questions"][0]["scale"] = Json::parse("[7, 1]"); },
         "trials[0].questions[0].scale: [7,1] is not a scale [LOWEST, HIGHEST] of whole numbers from -100 to 100"},
        {"a choice of one option",
         [](Json& j) { j["trials"][0]["questions"][1]["options"] = Json::parse(R"(["1.29"])"); },
         "trials[0].questions[1].options: a choice needs two options or more"},
        {"no participants", [](Json& j) { j["participants"]["count"] = 0; },
         "participants.count: 0 is not a count of participants from 1 to 100000"},
        {"no scene for a trial", [](Json& j) { j.erase("scene"); },
         "trials[0]: no scene: neither the trial, condition A nor the study names one"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so changes do not add up.
        Json study = goodStudy();
        c.change(study);
        const auto read = parse(study);
        ASSERT_FALSE(read);
        const std::string expected = file().string() + ": " + c.message;
        bool found = false;
        // rfind with position 0 tests whether the error starts with the expected text, so a row
        // may leave out an ending that varies, such as a path. One match is enough, since a single
        // change can cause several errors.
        for (const std::string& error : read.error()) found = found || error.rfind(expected, 0) == 0;
        EXPECT_TRUE(found) << "expected " << expected << "\nfound " << testing::PrintToString(read.error());
    }
}

TEST_F(StudyProtocolFile, ReportsEveryFaultAtOnce) {
    Json study = goodStudy();
    // 0 lies below the scale of 1 to 7, and "colour" is not a key of a condition. The faults sit
    // in separate parts, so reading has to go on after the first one; exactly two errors also
    // means that neither causes a further one.
    study["trials"][0]["answers"]["sure"] = 0;
    study["conditions"][0]["colour"] = "red";
    const auto read = parse(study);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().size(), 2u) << testing::PrintToString(read.error());
}

TEST_F(StudyProtocolFile, NamesMissingVisitScriptsPerParticipant) {
    const auto read = parse(goodStudy());
    // Parsing succeeds although no visit script exists yet: missing scripts are looked for
    // separately.
    ASSERT_TRUE(read);
    std::ofstream(file().parent_path() / "P01.visit") << "wait 1\n";
    const protocol::ProtocolErrors missing = protocol::missingVisitScripts(read.value());
    // Four participants in two conditions use 8 scripts, and P01's single file covers two of them,
    // leaving 6. A path is reported once for each condition that uses it.
    ASSERT_EQ(missing.size(), 6u);  // P02 to P04, each in both conditions; the browsing trial names none
    // P02 takes condition B first, so B comes first in the report.
    EXPECT_EQ(missing[0], file().string() + ": trials[0].visit: no visit script " +
                              (file().parent_path() / "P02.visit").string() + " for participant P02 in condition B");
}

TEST(StudyProtocol, LatinSquaresAreBalanced) {
    for (size_t n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        const std::vector<std::vector<size_t>> rows = protocol::latinSquare(n);
        // An even number of conditions can be balanced in n rows; an odd one takes twice as many,
        // so 3 conditions need 6 rows.
        ASSERT_EQ(rows.size(), n % 2 == 0 ? n : 2 * n);
        // inPlace[a][p] counts how often condition a stands at place p, and follows[a][b] how
        // often b comes directly after a.
        std::vector<std::vector<int>> inPlace(n, std::vector<int>(n, 0));
        std::vector<std::vector<int>> follows(n, std::vector<int>(n, 0));
        for (const std::vector<size_t>& row : rows) {
            // A row of another length would make the loop below read past its end or miss places.
            ASSERT_EQ(row.size(), n);
            for (size_t place = 0; place < n; ++place) {
                ++inPlace[row[place]][place];
                // The first place has no condition before it.
                if (place > 0) ++follows[row[place - 1]][row[place]];
            }
        }
        // The count that balance demands of each cell: 1 for even n, 2 for odd. With n = 3, 6 rows
        // of 2 neighbouring pairs give 12, spread over 6 ordered pairs: 2 each.
        const int each = static_cast<int>(rows.size() / n);
        for (size_t a = 0; a < n; ++a)
            for (size_t b = 0; b < n; ++b) {
                EXPECT_EQ(inPlace[a][b], each) << "condition " << a << " in place " << b;
                // A condition is not expected to follow itself, so those cells are left out.
                if (a != b) {
                    EXPECT_EQ(follows[a][b], each) << a << " before " << b;
                }
            }
    }
}

TEST(StudyProtocol, PatternIdsCountWithTheirDigits) {
    // The run of # marks sets the least number of digits, filled up with zeros, and counting
    // starts at 1.
    EXPECT_EQ(protocol::patternIds("P##", 3), (std::vector<std::string>{"P01", "P02", "P03"}));
    EXPECT_EQ(protocol::patternIds("s#-x", 2), (std::vector<std::string>{"s1-x", "s2-x"}));
    // A pattern without # gets the number at its end.
    EXPECT_EQ(protocol::patternIds("p", 2), (std::vector<std::string>{"p1", "p2"}));
    // A number longer than its marks is written in full, not cut: 100 in two places gives P100.
    EXPECT_EQ(protocol::patternIds("P##", 100).back(), "P100");
}

}  // namespace

namespace {

TEST(StudyProtocolExample, TheBundledPilotReadsWithAllItsScripts) {
    // Reads the real file by a relative path, so the working directory must hold both studies and
    // scenes.
    const auto read = protocol::readStudyProtocol("studies/pilot.study.json", "scenes");
    ASSERT_TRUE(read) << testing::PrintToString(read.error());
    // A SHA-256 digest is 32 bytes, which makes 64 hexadecimal digits.
    EXPECT_EQ(read.value().sha256.size(), 64u);
    // An empty list means that each participant's script was found for each condition that names
    // one.
    EXPECT_EQ(protocol::missingVisitScripts(read.value()), protocol::ProtocolErrors{});
}

}  // namespace

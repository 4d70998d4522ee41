// The trial panels' scene addition (store/TrialPanelSource.h): a trial file with an instruction makes the
// instruction panel and its OK button, one without makes none, and a file that is no trial's is one error
// naming the file, so the scene does not load. Either way the file is among the scene's sources.

#include "store/TrialPanelSource.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/ScratchFolder.h"

namespace {

// Writes the text to the file and runs the panels' source on it, with an empty JSON value and a
// fixed scene description.
engine::SceneSourceResult madeFrom(const std::filesystem::path& file, const std::string& text) {
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the source reads it. Opening also truncates, which lets one file serve several cases
    // in turn.
    std::ofstream(file) << text;
    return store::trialPanelsSource(file)(engine::Json(), {"scene.json", ".", "scenes"});
}

TEST(TrialPanelSource, AnInstructionMakesItsPanelWithTheTextWrappedAndAnOkButton) {
    const ScratchFolder folder("trial-panels");
    const std::filesystem::path file = folder.path() / "trial.json";
    const engine::SceneSourceResult made =
        madeFrom(file,
                 R"({"format": "aisle-trial/1", "trial": "t", "task": {"instruction": "Buy a litre of whole milk and )"
                 R"(a box of cereals for breakfast."}, "questions": []})");
    // Stops here on failure, since the panel is read by index below. The message is evaluated only
    // when the list has an error, so front() is valid.
    ASSERT_TRUE(made.errors.empty()) << made.errors.front();
    EXPECT_EQ(made.files, std::vector<std::filesystem::path>{file});
    ASSERT_EQ(made.objects.size(), 1u);
    const engine::Json& panel = made.objects[0];
    EXPECT_EQ(panel["name"], store::kInstructionPanel);
    EXPECT_EQ(panel["components"][0]["type"], "TrialPanel");
    // The line break takes the place of a space. The first line has 35 characters, and adding "
    // of" would make it 38. Children and components are found by position, so reordering them in
    // the panel breaks these checks.
    EXPECT_EQ(panel["children"][1]["components"][0]["text"],
              "Buy a litre of whole milk and a box\nof cereals for breakfast.");
    const engine::Json& ok = panel["children"][2];
    EXPECT_EQ(ok["name"], "OK");
    // The button names the panel it belongs to, and that must be the same name the panel object
    // carries above.
    EXPECT_EQ(ok["components"][2], (engine::Json{{"type", "TrialPanelButton"}, {"Panel", store::kInstructionPanel}}));
}

TEST(TrialPanelSource, WithoutAnInstructionThereIsNoPanelAndAFileThatIsNoTrialsIsRefused) {
    const ScratchFolder folder("trial-panels-refused");
    const std::filesystem::path file = folder.path() / "trial.json";
    // An instruction that is blank and a task that is absent both count as no panel without an
    // error; a wrong type, a foreign format and broken JSON each have their own message.
    const struct {
        const char* text;
        const char* error;  // after "FILE: "; empty: none
    } cases[] = {
        {R"({"format": "aisle-trial/1", "task": {"instruction": ""}})", ""},
        {R"({"format": "aisle-trial/1"})", ""},
        {R"({"format": "aisle-trial/1", "task": {"instruction": 3}})", "task.instruction: expected text, found 3"},
        {R"({"format": "aisle-study/1"})", "not a trial file: \"format\" is not \"aisle-trial/1\""},
        {"[1, 2", "not JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const engine::SceneSourceResult made = madeFrom(file, c.text);
        EXPECT_TRUE(made.objects.empty());
        EXPECT_EQ(made.files, std::vector<std::filesystem::path>{file});
        // Comparing the whole list also fails if a second error is reported beside the expected
        // one.
        if (*c.error)
            EXPECT_EQ(made.errors, std::vector<std::string>{file.string() + ": " + c.error});
        else
            EXPECT_TRUE(made.errors.empty());
    }
    // Calls the source directly, because madeFrom would create the file that has to be absent
    // here.
    const engine::SceneSourceResult missing =
        store::trialPanelsSource(folder.path() / "none.json")(engine::Json(), {"scene.json", ".", "scenes"});
    ASSERT_EQ(missing.errors.size(), 1u);
    EXPECT_NE(missing.errors[0].find((folder.path() / "none.json").string()), std::string::npos) << missing.errors[0];
}

}  // namespace

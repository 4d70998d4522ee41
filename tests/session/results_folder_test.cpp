/*
 * Checks when a claim on a results folder is granted, when it is refused, and what is left on disk
 * once it ends. A claim comes back as a variant of the live claim or a problem, and problemOf
 * reduces that to an optional, so an empty value means the folder was taken. A claim lasts as long
 * as the variant that holds it, which is why the tests put claims in inner blocks and look at the
 * folder again after the closing brace.
 */
#include "session/run/ResultsFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <variant>

#include "tests/ScratchFolder.h"

namespace fs = std::filesystem;
using session::ExitCode;
using session::FolderProblem;
using session::ResultsFolder;

namespace {

// Returns a copy of the problem, so the result stays valid when the claim passed in is a temporary
// that dies with the statement.
std::optional<FolderProblem> problemOf(const std::variant<ResultsFolder, FolderProblem>& claim) {
    if (const auto* problem = std::get_if<FolderProblem>(&claim)) return *problem;
    return std::nullopt;
}

// Counts direct children, hidden files included. The iterator throws when the folder does not
// exist, so call it on a folder that is there.
size_t entries(const fs::path& folder) {
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

}  // namespace

TEST(ResultsFolder, ASecondClaimOfAFolderInUseIsRefusedAtOnceUntilTheFirstEnds) {
    ScratchFolder scratch("results-folder-claim");
    const fs::path folder = scratch.path() / "visit";
    {
        // Has to be a named variable: it keeps the folder held while the second claim is tried.
        const auto first = ResultsFolder::claim(folder);
        ASSERT_FALSE(problemOf(first)) << problemOf(first)->message;
        const auto second = ResultsFolder::claim(folder);
        const auto problem = problemOf(second);
        ASSERT_TRUE(problem) << "the folder is still empty, but a run holds it";
        EXPECT_EQ(problem->code, ExitCode::BadCommandLine);
        EXPECT_EQ(problem->message, folder.string() + ": another run is writing its results into this folder now");
        // Written while the claim is held, so the later claim is refused for this file and not for
        // a lock.
        std::ofstream(folder / "visit.json") << "{}";
    }
    EXPECT_EQ(entries(folder), 1u) << "the lock file goes with the claim";
    const auto later = problemOf(ResultsFolder::claim(folder));
    ASSERT_TRUE(later);
    EXPECT_NE(later->message.find("holds files already"), std::string::npos) << later->message;
}

TEST(ResultsFolder, ADeadRunsTemporaryFilesAndLockAreNoResultsAndAreRemoved) {
    ScratchFolder scratch("results-folder-leftovers");
    const struct {
        const char* name;
        const char* file;
        bool taken;
    } cases[] = {
        {"a killed run's heatmap", ".heatmap.png.4242-0.tmp", true},
        {"a killed run's lock", ResultsFolder::kLockFile, true},
        {"a hidden file of someone else's", ".notes", false},
        {"a name that only looks temporary", ".heatmap.png.x-0.tmp", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = scratch.path() / c.name;
        fs::create_directories(folder);
        std::ofstream(folder / c.file) << "half";
        {
            const auto claim = ResultsFolder::claim(folder);
            // No problem means the claim was granted, so the negation is compared with taken.
            EXPECT_EQ(!problemOf(claim), c.taken);
            if (c.taken) {
                EXPECT_EQ(entries(folder), 1u) << "only the claim's lock is left";
            }
        }
        EXPECT_EQ(fs::exists(folder / c.file), !c.taken);
    }
}

TEST(ResultsFolder, AClaimThatEndsBeforeAnythingIsWrittenLeavesNoFolderItMade) {
    ScratchFolder scratch("results-folder-made");
    // Three levels are missing here, and the check on the topmost one shows that the whole chain
    // goes again, not just the last folder.
    const fs::path folder = scratch.path() / "results" / "Store" / "visit";
    { ASSERT_FALSE(problemOf(ResultsFolder::claim(folder))); }
    EXPECT_FALSE(fs::exists(scratch.path() / "results"));

    const fs::path given = scratch.path() / "given";
    fs::create_directories(given);
    { ASSERT_FALSE(problemOf(ResultsFolder::claim(given))); }
    EXPECT_TRUE(fs::exists(given)) << "an empty folder it was given stays";
    EXPECT_EQ(entries(given), 0u);
}

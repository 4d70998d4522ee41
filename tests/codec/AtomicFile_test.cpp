/*
 * Checks that an AtomicFile changes its target on commit and not before. Written bytes go to a
 * temporary file in the target's folder, commit puts that file in the target's place, and the
 * destructor removes it if no commit came. Moving hands the temporary file on, so one owner is
 * left to clean up.
 */
#include "codec/AtomicFile.h"

#include "tests/codec/TestImages.h"

#include <gtest/gtest.h>

namespace codec::test {
namespace {

const std::vector<uint8_t> kOldBytes{'o', 'l', 'd'};
const std::vector<uint8_t> kNewBytes{'n', 'e', 'w'};

TEST(AtomicFile, ADroppedFileLeavesTheTargetAsItWasAndNoTemporary) {
    const ScratchFolder folder;
    writeBytes(folder / "visit.json", kOldBytes);
    {
        Result<AtomicFile> file = AtomicFile::create(folder / "visit.json");
        ASSERT_TRUE(file) << file.error().message();
        ASSERT_TRUE(succeeded(file.value().write(kNewBytes)));
        EXPECT_EQ(folder.entries().size(), 2u) << "the temporary file lies beside the target";
    }
    // The new bytes were written without a commit, so the old content has to survive the drop.
    EXPECT_EQ(readBytes(folder / "visit.json"), kOldBytes);
    EXPECT_EQ(folder.entries(), std::set<std::string>{"visit.json"});
}

// The moved-from files own nothing, and the one assigned over drops its own temporary file.
TEST(AtomicFile, AMovedFileCommitsAndLeavesNoTemporaryBehind) {
    const ScratchFolder folder;
    Result<AtomicFile> first = AtomicFile::create(folder / "a.txt");
    Result<AtomicFile> second = AtomicFile::create(folder / "b.txt");
    ASSERT_TRUE(first && second);
    {
        AtomicFile kept = std::move(first).value();
        // The object being assigned to still owns the temporary file for a.txt. It has to delete
        // that one before taking over the one for b.txt.
        kept = std::move(second).value();
        ASSERT_TRUE(succeeded(kept.write(kNewBytes)));
        ASSERT_TRUE(succeeded(kept.commit()));
        EXPECT_EQ(kept.target(), folder / "b.txt");
    }
    EXPECT_EQ(readBytes(folder / "b.txt"), kNewBytes);
    EXPECT_EQ(folder.entries(), std::set<std::string>{"b.txt"});
}

}  // namespace
}  // namespace codec::test

// The study's manifest as the runs of several shards extend it.

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/StudyManifestFile.h"
#include "records/StudyManifest.h"
#include "tests/ScratchFolder.h"

namespace {

using records::StudyManifest;

// Checks how visits added to a study's manifest merge with those already on disk. The helper
// derives participant and script from the folder, so two calls with the same arguments compare
// equal and another hash alone makes a visit planned otherwise. Both tests add through
// addToStudyManifest, where an empty result means success, and then read the file back to see what
// was kept.
StudyManifest::Visit visit(const std::string& folder, const std::string& sha = std::string(64, 'a')) {
    StudyManifest::Visit v;
    v.folder = folder;
    v.participant = folder;
    v.script = "scripts/" + folder + ".visit";
    v.scriptSha256 = sha;
    v.scene = "Store";
    return v;
}

TEST(StudyManifestFile, TwoWritersAtOnceLoseNoVisit) {
    const ScratchFolder folder("study-manifest");
    constexpr int kEach = 40;
    const auto writer = [&](const std::string& prefix) {
        // Counting from 100 gives each number three digits (100 to 139), so bytes order is also
        // number order, which the front and back checks need.
        for (int i = 0; i < kEach; ++i)
            EXPECT_FALSE(analysis::addToStudyManifest(folder.path(), {visit(prefix + std::to_string(100 + i))}));
    };
    std::thread other(writer, "a");
    writer("b");
    // Joined before the read, so the file must by then hold the visits of both writers.
    other.join();
    const codec::Result<StudyManifest> read = records::readStudyManifest(folder.path());
    ASSERT_TRUE(read) << read.error().message();
    ASSERT_EQ(read.value().visits.size(), 2u * kEach);
    EXPECT_EQ(read.value().visits.front().folder, "a100");  // in the bytes order of their folders
    EXPECT_EQ(read.value().visits.back().folder, "b139");
}

TEST(StudyManifestFile, KeepsAVisitPlannedAlikeAndRefusesOnePlannedOtherwise) {
    const ScratchFolder folder("study-manifest");
    ASSERT_FALSE(analysis::addToStudyManifest(folder.path(), {visit("P01"), visit("P02")}));
    StudyManifest::Visit reshard = visit("P01");
    reshard.shard = 1;
    reshard.shards = 4;
    // Only the shard fields differ, so the add succeeds and the stored P01 takes the new ones, as
    // visits[0] shows below.
    EXPECT_FALSE(analysis::addToStudyManifest(folder.path(), {reshard}));
    const std::optional<session::FolderProblem> conflict =
        analysis::addToStudyManifest(folder.path(), {visit("P02", std::string(64, 'b'))});
    ASSERT_TRUE(conflict);
    EXPECT_EQ(conflict->code, session::ExitCode::BadCommandLine);
    EXPECT_NE(conflict->message.find("P02"), std::string::npos) << conflict->message;
    const StudyManifest read = records::readStudyManifest(folder.path()).value();
    ASSERT_EQ(read.visits.size(), 2u);
    EXPECT_EQ(read.visits[0], reshard);
    EXPECT_EQ(read.visits[1], visit("P02"));
}

}  // namespace

// study.json as its declaration writes and reads it.

#include <string>

#include <gtest/gtest.h>

#include "records/StudyManifest.h"

namespace {

using records::StudyManifest;

// Fills the keys both visits share and leaves session, condition and planogram unset. The digest
// is 64 letters long, a length the cut further down relies on.
StudyManifest::Visit visit(const std::string& folder) {
    StudyManifest::Visit v;
    v.folder = folder;
    v.participant = folder;
    v.script = "scripts/" + folder + ".visit";
    v.scriptSha256 = std::string(64, 'a');
    v.scene = "Store";
    return v;
}

TEST(StudyManifest, ReadsBackWhatItWritesAndNamesAMissingKey) {
    StudyManifest manifest;
    StudyManifest::Visit labelled = visit("P01/ses-A");
    labelled.session = "A";
    labelled.condition = "B";
    labelled.planogram = "plans/b.csv";
    labelled.planogramSha256 = std::string(64, 'c');
    // One visit with the optional keys and one without, so both a value and null are written and
    // read back.
    manifest.visits = {labelled, visit("P02")};
    const std::string text = records::studyManifestText(manifest);
    EXPECT_NE(text.find("\"session\": null"), std::string::npos) << text;
    EXPECT_EQ(records::parseStudyManifest(text, "study.json").value(), manifest);
    std::string broken = text;
    // Cuts the first visit's entry: the key up to its value's opening quote, the 64 letters, then
    // 3 characters for the closing quote and what follows it. The count holds only while the
    // writer puts one space after the colon.
    broken.erase(broken.find("\"scriptSha256\""), std::string("\"scriptSha256\": \"").size() + 64 + 3);
    const codec::Result<StudyManifest> refused = records::parseStudyManifest(broken, "study.json");
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().message().find("scriptSha256"), std::string::npos) << refused.error().message();
}

}  // namespace

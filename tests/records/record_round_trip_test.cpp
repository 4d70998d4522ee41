// records/: a visit written by the real writers (`run --visit` with the bundled store's demo visit) comes
// back whole through the records' declared readers, and the aggregate's reader (analysis/Participant.h)
// and the resume's (session/visit/VisitResume.h) read from it what it holds.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/Participant.h"
#include "records/AoisCsv.h"
#include "records/EventsCsv.h"
#include "records/FixationsCsv.h"
#include "records/ProductsCsv.h"
#include "records/SamplesCsv.h"
#include "records/ShelfFacesCsv.h"
#include "records/VisitJson.h"
#include "session/visit/VisitResume.h"
#include "session/visit/VisitRun.h"
#include "study/CsvWriter.h"
#include "tests/FileText.h"
#include "tests/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// Plays the demo visit once into the folder visit, which the tests then read through the record
// readers. That folder is shared, so tests must leave it as it is: those that write files use the
// sibling folders again and killed.
class RecordRoundTrip : public ::testing::Test {
protected:
    // One visit for every test: it takes seconds to play.
    static void SetUpTestSuite() {
        sharedScratch = std::make_unique<ScratchFolder>("record-round-trip");
        session::VisitRunOptions options;
        options.scene = "Store";
        options.script = "visits/demo-store.visit";
        options.out = visit();
        // The comma and quotes in the participant's label must survive the escaping in visit.json;
        // a later test looks for this exact name.
        options.labels = {"P, \"one\"", "shelf B", "pilot"};
        std::ostringstream out, err;
        ASSERT_EQ(session::runVisit(options, out, err), session::ExitCode::Ok) << err.str();
    }
    static void TearDownTestSuite() { sharedScratch.reset(); }

    static fs::path visit() { return sharedScratch->path() / "visit"; }
    static fs::path scratch() { return sharedScratch->path(); }

    // The rows read through the record's declaration, written again by the study's writer into `folder`.
    template <class Row, size_t N>
    static std::vector<Row> rewrite(const records::CsvRecord<Row, N>& record, const fs::path& folder) {
        // A record that cannot be read, or a writer that does not open, is recorded as a failure
        // and gives the caller an empty vector. ASSERT cannot be used for this, as it returns from
        // the function without a value.
        codec::Result<std::vector<Row>> rows = records::readRecord(visit(), record);
        EXPECT_TRUE(rows) << (rows ? "" : rows.error().message());
        if (!rows) return {};
        fs::create_directories(folder);
        // The header and the file name come from the declaration, so they are compared with the
        // visit's file along with the rows.
        codec::Result<study::CsvWriter> writer = study::CsvWriter::open(folder / record.file, records::header(record));
        EXPECT_TRUE(writer);
        if (!writer) return {};
        for (const Row& row : rows.value()) EXPECT_TRUE(writer.value().row(records::fields(record, row)));
        EXPECT_TRUE(writer.value().flush());
        return rows.value();
    }

    // Whether some row of the record has a field in every column: a column no row fills proves nothing.
    template <class Row, size_t N>
    static void expectEveryColumnFilled(const records::CsvRecord<Row, N>& record, const std::vector<Row>& rows) {
        // Each column is looked for across all rows, as different rows may leave different columns
        // empty. A record with no rows fails for every column.
        for (const records::Column<Row>& column : record.columns) {
            bool filled = false;
            for (const Row& row : rows) filled = filled || !column.write(row).empty();
            EXPECT_TRUE(filled) << record.file << ": no row fills " << column.name;
        }
    }

    // Read anew from the file on each call, so a test can change its copy freely. If the read
    // fails, the test is marked failed and goes on with a default record.
    static records::VisitJson visitJson() {
        codec::Result<records::VisitJson> read = records::readVisitJson(visit());
        EXPECT_TRUE(read) << (read ? "" : read.error().message());
        return read ? read.value() : records::VisitJson{};
    }

private:
    static inline std::unique_ptr<ScratchFolder> sharedScratch;
};

TEST_F(RecordRoundTrip, EveryCsvRecordReadsBackToTheBytesItWasWrittenWith) {
    const fs::path again = scratch() / "again";
    // The rows pass through the declared types on the way, so equal bytes mean that no field lost
    // digits, quoting or its place. They are kept for the check on filled columns below.
    const std::vector<records::EventRow> events = rewrite(records::kEvents, again);
    const std::vector<records::SampleRow> samples = rewrite(records::kSamples, again);
    const std::vector<records::ProductRow> products = rewrite(records::kProducts, again);
    const std::vector<records::AoiRow> aois = rewrite(records::kAois, again);
    const std::vector<records::FixationRow> fixations = rewrite(records::kFixations, again);
    const std::vector<records::ShelfFaceRow> faces = rewrite(records::kShelfFaces, again);
    for (const char* file : {records::kEvents.file, records::kSamples.file, records::kProducts.file,
                             records::kAois.file, records::kFixations.file, records::kShelfFaces.file})
        EXPECT_EQ(fileText(again / file), fileText(visit() / file)) << file;
    expectEveryColumnFilled(records::kEvents, events);
    expectEveryColumnFilled(records::kSamples, samples);
    expectEveryColumnFilled(records::kProducts, products);
    expectEveryColumnFilled(records::kAois, aois);
    expectEveryColumnFilled(records::kFixations, fixations);
    expectEveryColumnFilled(records::kShelfFaces, faces);
}

TEST_F(RecordRoundTrip, VisitJsonReadsBackToTheBytesItWasWrittenWith) {
    const records::VisitJson read = visitJson();
    // Comparing text with text also covers what comparing records would miss: key order, number
    // formatting and keys the reader does not take.
    EXPECT_EQ(records::visitJsonText(read), fileText(visit() / records::VisitJson::kFile));
    EXPECT_EQ(read.participant, "P, \"one\"");
    EXPECT_EQ(read.end, "finished");
    EXPECT_FALSE(read.items.empty());
    EXPECT_FALSE(read.cartEvents.empty());
    EXPECT_FALSE(read.sceneSources.empty()) << "the store is built from its planogram";
}

TEST_F(RecordRoundTrip, AnEyeTrackersAccountInVisitJsonReadsBack) {
    records::VisitJson visit = visitJson();
    // This part is put into the demo visit's record by hand, in memory; no file is changed. The
    // whole record is compared for equality below, so a time such as 6.333 must come back from the
    // text as the same double.
    visit.eyeGaze = records::VisitJson::EyeGaze{.file = "eyes.csv",
                                                .sha256 = "",
                                                .offset = -12.5,
                                                .samples = 900,
                                                .framesWithoutGaze = 9,
                                                .gaps = {{6.333, 6.633}, {7.5, 7.9}}};
    const std::string text = records::visitJsonText(visit);
    const codec::Result<records::VisitJson> read = records::parseVisitJson(text, "visit.json");
    ASSERT_TRUE(read) << read.error().message();
    EXPECT_EQ(read.value(), visit);
    EXPECT_NE(text.find("\"sha256\": null"), std::string::npos) << "a digest not known is null";
}

TEST_F(RecordRoundTrip, TheAggregateReadsWhatTheRecordsHold) {
    const codec::Result<analysis::Participant> read = analysis::readParticipant(visit());
    ASSERT_TRUE(read) << read.error().message();
    const analysis::Participant& p = read.value();
    const records::VisitJson summary = visitJson();
    EXPECT_EQ(p.name, summary.participant);
    EXPECT_EQ(p.condition, summary.condition);
    EXPECT_EQ(p.study, summary.study);
    EXPECT_EQ(p.mode, analysis::VisitMode::Store);
    // Compared exactly, without a tolerance: both sides are read from the same visit folder.
    EXPECT_EQ(p.seconds, summary.seconds);
    EXPECT_EQ(p.items, static_cast<int>(summary.itemCount));
    EXPECT_EQ(p.totalCents, summary.totalCents);

    const auto products = records::readRecord(visit(), records::kProducts);
    const auto events = records::readRecord(visit(), records::kEvents);
    const auto samples = records::readRecord(visit(), records::kSamples);
    const auto aois = records::readRecord(visit(), records::kAois);
    ASSERT_TRUE(products && events && samples && aois);
    EXPECT_EQ(p.products, products.value());
    EXPECT_EQ(p.aois, aois.value());
    // The expected purchases are rebuilt here from the event rows: the times of those named
    // "bought", in file order.
    std::vector<double> bought;
    for (const records::EventRow& event : events.value())
        if (event.event == "bought") bought.push_back(event.time);
    EXPECT_EQ(p.purchases, bought);
    ASSERT_TRUE(p.placeTimes);
    EXPECT_FALSE(p.placeTimes->empty());
    // The sizes are asserted first, since the loop indexes both lists by the length of p.track.
    ASSERT_EQ(p.track.size(), samples.value().size());
    for (size_t i = 0; i < p.track.size(); ++i) EXPECT_EQ(p.track[i].time, samples.value()[i].time) << "row " << i;
    const auto faces = records::readRecord(visit(), records::kShelfFaces);
    ASSERT_TRUE(faces);
    ASSERT_EQ(p.faces.size(), faces.value().size());
    for (size_t i = 0; i < p.faces.size(); ++i) EXPECT_EQ(p.faces[i].face, faces.value()[i]);
}

// A visit that was killed is resumed from what visit.json said at its start: every key the resume keeps
// comes back, and the outcome's keys, which the resumed visit writes anew, are not taken.
TEST_F(RecordRoundTrip, TheResumeReadsTheStartOfVisitJson) {
    // Starts from a finished visit, so the outcome's keys hold real values, and a resume that took
    // them would differ from the record expected below. The end, sample rate and resumed list get
    // values of this test's own, which have to come back.
    records::VisitJson killed = visitJson();
    killed.end = "killed";
    killed.sampleRate = 30.0;
    killed.resumed = {{120, 4.0, "2027-01-03T05:00:00.000+00:00"}};
    const fs::path folder = scratch() / "killed";
    fs::create_directories(folder);
    std::ofstream(folder / records::VisitJson::kFile, std::ios::binary) << records::visitJsonText(killed);
    // The recording exists but is empty, so the keys compared below have to come from visit.json.
    std::ofstream(folder / session::kRecordingFile, std::ios::binary) << "";

    const session::RunResult<session::ResumePoint> point =
        session::readResumePoint(folder, folder / session::kRecordingFile);
    ASSERT_TRUE(point) << point.error().message;
    // The expectation is a copy of the written record with the outcome's keys put back to empty or
    // zero. Whatever is not listed here, end and resumed included, must be kept by the resume, so
    // a new outcome key has to be cleared here as well.
    records::VisitJson started = killed;
    started.frames = 0;
    started.seconds = 0.0;
    started.mode.clear();
    started.items.clear();
    started.itemCount = 0;
    started.totalCents = 0;
    started.checkout.clear();
    started.samples = 0;
    started.warnings = 0;
    started.errors = 0;
    started.cartEvents.clear();
    // visitRecord turns the resume's start back into a VisitJson, so one comparison covers the
    // whole record.
    EXPECT_EQ(session::visitRecord(point.value().started), started);
}

}  // namespace

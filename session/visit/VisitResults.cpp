/*
 * Gathers what a played visit leaves in the world and its cart record into one VisitOutcome, then
 * writes that as files and prints a list of them. takeOutcome() needs the world alive; the later
 * steps work from the outcome, the log and the folder alone. It leaves `faces` empty, so a caller
 * that has shelf faces adds them before writeResults(). The summary file is written twice under
 * one name: by writeStartedJson() at the start, and at the end from the text endedJson() makes.
 */
#include "session/visit/VisitResults.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>

#include <fmt/format.h>
#include <fmt/ostream.h>

#include "codec/AtomicFile.h"
#include "codec/EchoText.h"
#include "codec/ImageFile.h"
#include "engine/World.h"
#include "engine/render/Texture.h"
#include "heatmap/StringUtility.h"
#include "platform/TextureImage.h"
#include "records/AoisCsv.h"
#include "records/Cents.h"
#include "records/EventsCsv.h"
#include "records/FixationsCsv.h"
#include "records/ProductsCsv.h"
#include "records/SamplesCsv.h"
#include "records/ShelfFacesCsv.h"
#include "session/LogFile.h"
#include "session/LogPrinter.h"
#include "session/run/OutOfMemory.h"
#include "session/visit/CartRecord.h"
#include "session/visit/VisitFigure.h"
#include "session/visit/VisitHeatmap.h"
#include "session/visit/VisitPlayback.h"
#include "session/visit/VisitResume.h"

namespace session {

namespace {

// The lines of a file the visit wrote; none when it is not there.
std::optional<size_t> lineCount(const std::filesystem::path& file) {
    // Counts newline bytes, so a last line without a newline is not counted.
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return static_cast<size_t>(std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n'));
}

// The purchases and removals the cart logged by bare texts ("Buy", an index), counted for a reader.
std::string cartStory(const std::vector<CartEvent>& events) {
    // The text opens with a blank because it is printed straight after the checkout state: three
    // events, two of them purchases, give " (2 bought, 1 removed)".
    if (events.empty()) return {};
    const auto bought = std::count_if(events.begin(), events.end(), [](const CartEvent& e) { return e.bought; });
    const auto removed = static_cast<long>(events.size()) - bought;
    return fmt::format(" ({} bought, {} removed)", bought, removed);
}

// `attempt` is the helper of writeResults(): it takes a name relative to the results folder and a
// function that writes the file, and notes a failure without stopping the rest.
template <class Attempt>
void writeFaces(const std::filesystem::path& folder, const std::vector<ShelfFace>& faces, const Attempt& attempt) {
    // A failure to make the folder is not reported by itself; only the writes that go through
    // `attempt` add to the list of failures.
    std::error_code error;
    std::filesystem::create_directories(folder / records::kFacesFolder, error);
    std::string table = records::csvLine(records::header(records::kShelfFaces));
    for (const ShelfFace& face : faces) {
        // The row goes into the table whether or not its pictures can be written, and the table
        // itself is written after all of them.
        table += records::csvLine(records::fields(records::kShelfFaces, face.row));
        attempt(face.row.picture.c_str(),
                [&](const std::filesystem::path& file) { return codec::writeImage(face.picture, file); });
        attempt(face.row.heatmap.c_str(), [&](const std::filesystem::path& file) {
            return face.heatmap.empty() ? codec::Status() : codec::writeImage(face.heatmap, file);
        });
    }
    attempt(records::kShelfFaces.file,
            [&](const std::filesystem::path& file) { return codec::AtomicFile::writeText(file, table); });
}

}  // namespace

// Runs in a fixed order: the run and cart figures first, then the background and the heatmap, and
// last the figure, which is handed the result filled so far. `playback.seconds` must hold a value.
VisitOutcome takeOutcome(engine::World& world, const Playback& playback, const CartRecord& record,
                         engine::render::PixelSize size) {
    VisitOutcome result;
    result.run = reportRun(world, playback.frames, playback.seconds.value());
    result.cart = record.summary();
    result.cartEvents = record.events();
    result.end = playback.end;
    result.points = record.points();
    try {
        store::shoppingCart* cart = record.cart();
        // `under` owns the cart's texture while the raw `background` pointer is in use, so it must
        // stay in scope until the picture is copied out. Without a cart the record's own
        // background and points are used instead.
        const std::shared_ptr<engine::render::Texture> under = cart ? heatmapBackground(*cart) : nullptr;
        const engine::render::Texture* background = cart ? under.get() : record.background();
        if (background) result.background = platform::imageFromTexture(*background);
        result.heatmap =
            cart ? visitHeatmap(world, *cart, size)
                 : heatmapOver(record.points(), heatmapSize(world, size), record.pointRadius(), record.background());
    } catch (const std::exception& e) {
        // A failed drawing costs the visit its heatmap and nothing else. The background is
        // converted first, so it survives when only the heatmap fails. The error must be logged
        // before endedJson() reads the counts if it is to be among them.
        world.log().error(fmt::format("{}: the heatmap could not be drawn: {}", kHeatmapFile, failureText(e)));
    }
    result.figure = visitFigure(world, record, result);
    return result;
}

codec::Status writeStartedJson(const std::filesystem::path& folder, const VisitSummary& started) {
    return codec::AtomicFile::writeText(folder / kSummaryFile, visitJson(started));
}

// Works on its own copy of the start's summary: fields not set here, such as the scene and the
// labels, stay as they were at the start. The warning and error counts are those at the moment of
// the call.
std::string endedJson(VisitSummary started, const VisitOutcome& visit, const LogPrinter& printer) {
    started.frames = visit.run.frames;
    started.seconds = visit.run.simulatedSeconds;
    started.cart = visit.cart;
    started.cartEvents = visit.cartEvents;
    started.end = visit.end;
    started.warnings = printer.warnings();
    started.errors = printer.errors();
    return visitJson(started);
}

std::vector<std::string> writeResults(const std::filesystem::path& folder, const VisitOutcome& visit,
                                      const std::string& json, const LogFile& log) {
    std::vector<std::string> failures;
    // Runs one write and keeps its message if it fails, so that the next file is still tried.
    const auto attempt = [&](const char* name, const auto& write) {
        if (const codec::Status written = write(folder / name); !written) failures.push_back(written.error().message());
    };
    attempt(kPointsFile, [&](const std::filesystem::path& file) {
        // Turning the points into text can throw. The exception becomes a Status here, or it would
        // leave writeResults() with the remaining files unwritten.
        try {
            return codec::AtomicFile::writeText(file, heatmap::StringUtility::StringWithVector3Array(visit.points));
        } catch (const heatmap::PointFileError& e) {
            return codec::Status(codec::FileError{file.string(), e.what()});
        }
    });
    attempt(kHeatmapFile, [&](const std::filesystem::path& file) {
        // An empty image counts as success and writes no file; the background and the figure below
        // follow the same rule.
        return visit.heatmap.empty() ? codec::Status() : codec::writeImage(visit.heatmap, file);
    });
    attempt(kBackgroundFile, [&](const std::filesystem::path& file) {
        return visit.background.empty() ? codec::Status() : codec::writeImage(visit.background, file);
    });
    attempt(kFigureFile, [&](const std::filesystem::path& file) {
        return visit.figure.empty() ? codec::Status() : codec::writeImage(visit.figure, file);
    });
    if (!visit.faces.empty()) writeFaces(folder, visit.faces, attempt);
    // The text was made before this call, so failures met here reach the caller through the
    // returned list and are not counted in the summary.
    attempt(kSummaryFile, [&](const std::filesystem::path& file) { return codec::AtomicFile::writeText(file, json); });
    attempt(kLogFile, [&](const std::filesystem::path& file) { return log.save(file); });
    return failures;
}

// Image sizes and the sample count come from the outcome in memory, while the rows of the record
// tables are counted by reading their files back.
void printResults(std::ostream& out, const std::filesystem::path& folder, const VisitOutcome& visit,
                  const LogFile& log) {
    fmt::print(out, "results: {}\n", codec::echo(folder.string()));
    fmt::print(out, "  {}   {} samples\n", kPointsFile, visit.points.size());
    if (!visit.heatmap.empty())
        fmt::print(out, "  {}  {}x{}\n", kHeatmapFile, visit.heatmap.width, visit.heatmap.height);
    if (!visit.background.empty())
        fmt::print(out, "  {}  {}x{}\n", kBackgroundFile, visit.background.width, visit.background.height);
    if (!visit.figure.empty()) fmt::print(out, "  {}  {}x{}\n", kFigureFile, visit.figure.width, visit.figure.height);
    if (!visit.faces.empty()) fmt::print(out, "  {}  {} faces\n", records::kShelfFaces.file, visit.faces.size());
    for (const ShelfFace& face : visit.faces) {
        fmt::print(out, "  {}  {}x{}\n", face.row.picture, face.picture.width, face.picture.height);
        if (!face.heatmap.empty())
            fmt::print(out, "  {}  {}x{}\n", face.row.heatmap, face.heatmap.width, face.heatmap.height);
    }
    if (visit.cart)
        fmt::print(out, "  {}   {} {}, total {}, {}{}\n", kSummaryFile, visit.cart->items.size(),
                   visit.cart->items.size() == 1 ? "item" : "items", records::centsAmount(visit.cart->totalCents),
                   checkoutName(visit.cart->checkout), cartStory(visit.cartEvents));
    else
        fmt::print(out, "  {}   no cart in the scene\n", kSummaryFile);
    fmt::print(out, "  {}      {} lines\n", kLogFile, log.lines());
    // One line is taken off for the table's header: 11 lines print as 10 rows. A file without any
    // newline prints 0, since subtracting from an unsigned zero would wrap round. A table that
    // cannot be opened is skipped.
    for (const char* name : {records::kEvents.file, records::kSamples.file, records::kProducts.file,
                             records::kAois.file, records::kFixations.file})
        if (const std::optional<size_t> lines = lineCount(folder / name))
            fmt::print(out, "  {:<12} {} rows\n", name, *lines > 0 ? *lines - 1 : 0);
}

}  // namespace session

/*
 * Builds one Participant from a results folder and stops at the first record that fails. The
 * readers fill one shared visit in a fixed order: readSummary sets the mode and the length, which
 * readEvents needs to close a carry still open at the end, and readFloorTrack needs those carries
 * to tell walked metres from carried ones. The mode then picks the track: readFloorTrack also adds
 * place times and face tracks, while readShelfTrack places the points and lets timeShelfTrack move
 * them onto the visit's clock.
 */
#include "analysis/Participant.h"

#include <algorithm>
#include <cmath>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "analysis/SessionFolder.h"
#include "codec/FileBytes.h"
#include "records/CsvFields.h"
#include "records/EventsCsv.h"
#include "records/ResultsFiles.h"
#include "records/SampleMapping.h"
#include "records/SamplesCsv.h"
#include "records/ShelfFacesCsv.h"
#include "records/VisitJson.h"

namespace analysis {

namespace {

using codec::FileError;

std::string text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

std::optional<double> number(const std::string& field) {
    double value = 0.0;
    if (!records::readDecimal(field, value)) return std::nullopt;
    return value;
}

codec::Status readSummary(const std::filesystem::path& folder, Participant& visit) {
    const std::filesystem::path file = folder / records::VisitJson::kFile;
    codec::Result<records::VisitJson> read = records::readVisitJson(folder);
    if (!read) return read.error();
    const records::VisitJson& summary = read.value();
    if (summary.end != "finished" && summary.end != "quit" && summary.end != "back key")
        return FileError{file.string(), fmt::format("the visit did not end (end \"{}\")", summary.end)};
    if (summary.mode != "store" && summary.mode != "shelf")
        return FileError{file.string(), "the visit had no cart (mode null)"};
    visit.mode = summary.mode == "shelf" ? VisitMode::Shelf : VisitMode::Store;
    visit.seconds = summary.seconds;
    visit.items = static_cast<int>(summary.itemCount);
    visit.totalCents = summary.totalCents;
    visit.session = sessionOf(folder);
    // With a session the visit lies one level below the participant's folder, so the parent gives
    // the fallback name; without one the folder itself does.
    const std::filesystem::path participantFolder = visit.session.empty() ? folder : folder.parent_path();
    visit.name = summary.participant.empty() ? participantFolder.filename().string() : summary.participant;
    visit.warnings = summary.warnings;
    visit.condition = summary.condition;
    visit.study = summary.study;
    visit.version = summary.version;
    return {};
}

codec::Status readProducts(const std::filesystem::path& folder, Participant& visit) {
    codec::Result<std::vector<records::ProductRow>> read = records::readRecord(folder, records::kProducts);
    if (!read) return read.error();
    visit.products = std::move(read).value();
    return {};
}

codec::Status readAois(const std::filesystem::path& folder, Participant& visit) {
    std::error_code ignored;
    // Absence is no error and leaves aois unset, which stays distinct from a file that is there
    // and lists no areas.
    if (!std::filesystem::exists(folder / records::kAois.file, ignored)) return {};
    codec::Result<std::vector<records::AoiRow>> read = records::readRecord(folder, records::kAois);
    if (!read) return read.error();
    visit.aois = std::move(read).value();
    return {};
}

// Purchases, and when the visit was carried: section jumps' glides, the ride to the till (from each
// checkout to its cancel or the end) and scene entries.
codec::Status readEvents(const std::filesystem::path& folder, Participant& visit) {
    codec::Result<std::vector<records::EventRow>> read = records::readRecord(folder, records::kEvents);
    if (!read) return read.error();
    const std::vector<records::EventRow>& rows = read.value();
    // The empty test comes first because back() on an empty vector is undefined.
    if (rows.empty() || std::ranges::find(records::kLastEvents, rows.back().event) == records::kLastEvents.end())
        return FileError{(folder / records::kEvents.file).string(),
                         "it ends without the visit's last event (\"end\" or \"quit\"): the file is cut short"};
    std::optional<double> carriedSince;
    // Closes the open carry, if there is one, and forgets it, so a "cancel" with no carry open
    // adds no span.
    const auto land = [&](double now) {
        if (carriedSince) visit.carried.push_back({*carriedSince, now});
        carriedSince.reset();
    };
    for (const records::EventRow& row : rows) {
        if (row.event == "bought") visit.purchases.push_back(row.time);
        // A jump glides to its section, the checkout rides to the till and stays there until a cancel.
        if (row.event == "section_jump_start" || row.event == "checkout") carriedSince = row.time;
        if (row.event == "section_jump_end" || row.event == "cancel") land(row.time);
        // A scene entry is a span of no length: it marks only the step that ends in a sample of
        // exactly that time. At time 0 there is no earlier sample to step from.
        if (row.event == "scene_entered" && row.time > 0.0) visit.carried.push_back({row.time, row.time});
    }
    // A checkout without a cancel lasts to the end: checkout at 80 in a visit of 95 seconds gives
    // the span 80 to 95.
    land(visit.seconds);
    return {};
}

// Each sample's time over its floor place, up to the next sample or the visit's end.
std::optional<std::vector<PlaceTime>> placeTimes(const std::vector<records::SampleRow>& samples, double end) {
    std::vector<PlaceTime> times;
    for (size_t row = 0; row < samples.size(); ++row) {
        const std::optional<std::string>& place = samples[row].place;
        // One row without a place value makes the whole result none, whereas an empty place only
        // leaves out that row's time.
        if (!place) return std::nullopt;
        if (place->empty()) continue;
        const double until = row + 1 < samples.size() ? samples[row + 1].time : end;
        // A linear search keeps the places in the order first stood on; coming back to a place
        // adds to its first entry.
        auto same = std::find_if(times.begin(), times.end(), [&](const PlaceTime& t) { return t.place == *place; });
        // insert may move the elements, so the iterator is taken anew from its result.
        if (same == times.end()) same = times.insert(same, {*place, 0.0});
        // The clamp keeps a last sample timed after the visit's end from taking seconds away.
        same->seconds += std::max(0.0, until - samples[row].time);
    }
    return times;
}

// samples.csv's rows; a visit samples its first frame, so a file without rows is cut short.
codec::Result<std::vector<records::SampleRow>> readSamples(const std::filesystem::path& folder) {
    codec::Result<std::vector<records::SampleRow>> read = records::readRecord(folder, records::kSamples);
    // Only a successful read is tested for rows; a failed one passes through with its own error.
    if (read && read.value().empty())
        return FileError{(folder / records::kSamples.file).string(),
                         "no rows, not even the first frame's: the file is cut short"};
    return read;
}

// A visit written before it had faces has no shelf-faces.csv, and so no face tracks.
codec::Status readFaceTracks(const std::filesystem::path& folder, const std::vector<records::SampleRow>& samples,
                             Participant& visit) {
    std::error_code ignored;
    if (!std::filesystem::exists(folder / records::kShelfFaces.file, ignored)) return {};
    codec::Result<std::vector<records::ShelfFaceRow>> read = records::readRecord(folder, records::kShelfFaces);
    if (!read) return read.error();
    for (records::ShelfFaceRow& face : read.value()) {
        // The row is moved into the new entry first, so the call below must use track.face and not
        // face. The reference holds for this turn only, as the next emplace_back may move the
        // entries.
        FaceTrack& track = visit.faces.emplace_back(FaceTrack{std::move(face), {}});
        for (const records::FacePoint& p : records::faceTrack(track.face, samples, visit.seconds))
            track.track.push_back({p.time, p.seconds, p.u, p.v});
    }
    return {};
}

codec::Status readFloorTrack(const std::filesystem::path& folder, Participant& visit) {
    codec::Result<std::vector<records::SampleRow>> read = readSamples(folder);
    if (!read) return read.error();
    const std::vector<records::SampleRow>& samples = read.value();
    for (size_t row = 0; row < samples.size(); ++row) {
        const records::SampleRow& sample = samples[row];
        // Reported rows count from 1 with the header as row 1, so index 0 is row 2.
        if (!sample.x || !sample.z)
            return FileError{(folder / records::kSamples.file).string(),
                             fmt::format("row {}: the head has no position", row + 2)};
        const engine::Vec2 f =
            records::planFraction({static_cast<float>(*sample.x), 0.0f, static_cast<float>(*sample.z)}, false);
        // Within a float's range the way between two places is a finite number of metres, however absurd.
        if (!std::isfinite(f.x) || !std::isfinite(f.y))
            return FileError{(folder / records::kSamples.file).string(),
                             fmt::format("row {}: the head is too far out to place on the floor plan (x {}, z {})",
                                         row + 2, *sample.x, *sample.z)};
        if (row > 0) {
            // How long a sample stands is known only once the next one is read, so each point is
            // pushed with 0 seconds and filled in one row later: samples at 1.0 and 1.5 give the
            // first 0.5.
            visit.track.back().seconds = sample.time - visit.track.back().time;
            const records::SampleRow& last = samples[row - 1];
            // Measured in metres from the recorded x and z, not from the plan fractions. With a
            // carry from 50 to 58, a step ending in the sample at 50 is carried and one ending at
            // 58 is walked, since a span leaves out its end.
            const double metres = std::hypot(*sample.x - *last.x, *sample.z - *last.z);
            // A step belongs to the time it ends in: the frame a carry starts in moves the head already.
            const bool carried = std::any_of(visit.carried.begin(), visit.carried.end(),
                                             [&](const TimeSpan& span) { return span.holds(sample.time); });
            (carried ? visit.carriedMetres : visit.walkedMetres) += metres;
        }
        visit.track.push_back({sample.time, 0.0, f.x, f.y});
    }
    // The last sample has no follower and stands until the visit's end, or for 0 seconds if it is
    // timed after that.
    if (!visit.track.empty()) visit.track.back().seconds = std::max(0.0, visit.seconds - visit.track.back().time);
    visit.placeTimes = placeTimes(samples, visit.seconds);
    return readFaceTracks(folder, samples, visit);
}

// The x and y of a point file's line "(x, y, z)", read without the locale.
std::optional<std::pair<float, float>> pointXY(const std::string& line) {
    const size_t open = line.find('(');
    const size_t first = line.find(',');
    // Without a first comma, first + 1 wraps round to 0 and the search merely starts over; the
    // test below still sees that first is npos.
    const size_t second = line.find(',', first + 1);
    if (open == std::string::npos || first == std::string::npos || second == std::string::npos) return std::nullopt;
    // A part made of spaces alone ends up empty: the first erase takes it all, and the second then
    // starts at position 0 of an empty string.
    const auto trimmed = [](std::string part) {
        part.erase(0, part.find_first_not_of(' '));
        part.erase(part.find_last_not_of(' ') + 1);
        return part;
    };
    // "(12, 40, 0)" gives 12 and 40; what follows the second comma is not looked at.
    const std::optional<double> x = number(trimmed(line.substr(open + 1, first - open - 1)));
    const std::optional<double> y = number(trimmed(line.substr(first + 1, second - first - 1)));
    if (!x || !y) return std::nullopt;
    return std::pair<float, float>{static_cast<float>(*x), static_cast<float>(*y)};
}

// The shelf sampler samples only while the gaze meets the shelf, so the k-th sample is taken once the gaze
// has rested on the shelves for k intervals: each sample's time is read off the gaze's time on them in
// samples.csv (rows whose gaze object lies under "Shelves/").
codec::Status timeShelfTrack(const std::filesystem::path& folder, Participant& visit) {
    codec::Result<std::vector<records::SampleRow>> read = readSamples(folder);
    if (!read) return read.error();
    const std::vector<records::SampleRow>& samples = read.value();
    // Gaze time on the shelves before the current row. The points come in with times on this same
    // clock, which stands still while the gaze is elsewhere.
    double onShelves = 0.0;
    size_t next = 0;
    for (size_t row = 0; row < samples.size() && next < visit.track.size(); ++row) {
        const double time = samples[row].time;
        const double following = row + 1 < samples.size() ? samples[row + 1].time : visit.seconds;
        if (samples[row].gazeObject.rfind("Shelves/", 0) != 0) continue;
        // Take a shelf row from 2.0 to 2.25 and the next from 5.0 to 5.2. The first covers shelf
        // time 0 to 0.25, so points at 0, 0.1 and 0.2 move to 2.0, 2.1 and 2.2. The second covers
        // 0.25 to 0.45, so the point at 0.3 moves to 5.0 + (0.3 - 0.25) = 5.05.
        const double until = onShelves + (following - time);
        for (; next < visit.track.size() && visit.track[next].time < until; ++next)
            visit.track[next].time = time + (visit.track[next].time - onShelves);
        onShelves = until;
    }
    // Points beyond the shelf time that samples.csv accounts for are put at the visit's end.
    for (; next < visit.track.size(); ++next) visit.track[next].time = visit.seconds;
    return {};
}

// The width and height of a PNG file, from its header.
codec::Result<std::pair<int, int>> pngSize(const std::filesystem::path& file) {
    codec::Result<std::vector<uint8_t>> bytes = codec::readFileBytes(file, codec::kMaxImageFileBytes);
    if (!bytes) return bytes.error();
    const std::vector<uint8_t>& b = bytes.value();
    // 24 bytes reach to the end of the height; the letters tested belong to the PNG signature and
    // the IHDR chunk's name.
    if (b.size() < 24 || b[1] != 'P' || b[12] != 'I' || b[15] != 'R') return FileError{file.string(), "not a PNG file"};
    // PNG stores numbers with the high byte first: 0, 0, 4, 0 is 1024. A set top bit makes the
    // result negative, which readShelfTrack refuses.
    const auto word = [&](size_t at) { return (b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3]; };
    return std::pair<int, int>{word(16), word(20)};
}

// points.txt's "(x, y, z)" lines; the shelf sampler's samples at its interval.
codec::Status readShelfTrack(const std::filesystem::path& folder, Participant& visit) {
    const auto size = pngSize(folder / records::kHeatmapFile);
    if (!size) return size.error();
    const auto [width, height] = size.value();
    // Both sizes are divisors further down.
    if (width <= 0 || height <= 0) return FileError{(folder / records::kHeatmapFile).string(), "an empty picture"};
    const std::filesystem::path file = folder / records::kPointsFile;
    codec::Result<std::vector<uint8_t>> bytes = codec::readFileBytes(file, records::kMaxPointsFileBytes);
    if (!bytes) return bytes.error();
    const std::string points = text(bytes.value());
    size_t start = 0;
    for (size_t line = 1; start < points.size(); ++line) {
        // A last line without its line end makes find return npos, which min turns into the text's
        // size.
        const size_t end = std::min(points.find('\n', start), points.size());
        const std::string one = points.substr(start, end - start);
        start = end + 1;
        // An empty line counts in the line number of an error but takes up no sample, so it does
        // not shift the times after it.
        if (one.empty()) continue;
        const std::optional<std::pair<float, float>> xy = pointXY(one);
        if (!xy) return FileError{file.string(), fmt::format("line {} is not a point", line)};
        const auto [x, y] = *xy;
        if (!std::isfinite(x) || !std::isfinite(y))
            return FileError{file.string(),
                             fmt::format("line {}: the point is too far out to place on the shelf picture", line)};
        // A provisional time on the shelf clock, 0, 0.1, 0.2 and so on by points read so far;
        // timeShelfTrack replaces it.
        const double time = static_cast<double>(visit.track.size()) * kShelfSampleSeconds;
        // The half moves a pixel's index to its centre: x 0 in a picture 200 wide gives u 0.0025.
        // y is not flipped, so it counts from the bottom as v does.
        visit.track.push_back({time, kShelfSampleSeconds, (x + 0.5f) / static_cast<float>(width),
                               (y + 0.5f) / static_cast<float>(height)});
    }
    return timeShelfTrack(folder, visit);
}

}  // namespace

bool isParticipantFolder(const std::filesystem::path& folder) {
    std::error_code ignored;
    // symlink_status does not follow links, so a visit.json that is a link to nothing still marks
    // a participant's folder.
    return std::filesystem::exists(std::filesystem::symlink_status(folder / records::VisitJson::kFile, ignored));
}

codec::Result<Participant> readParticipant(const std::filesystem::path& folder) {
    Participant visit;
    visit.folder = folder;
    // readSummary has to come first and readEvents before the track. The first error returns at
    // once, so a half-filled visit is not handed out.
    for (const auto read : {readSummary, readProducts, readAois, readEvents})
        if (const codec::Status done = read(folder, visit); !done) return done.error();
    const codec::Status track =
        visit.mode == VisitMode::Store ? readFloorTrack(folder, visit) : readShelfTrack(folder, visit);
    if (!track) return track.error();
    return visit;
}

}  // namespace analysis

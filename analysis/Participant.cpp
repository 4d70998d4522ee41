#include "analysis/Participant.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "analysis/CsvTable.h"
#include "codec/FileBytes.h"
#include "session/HeatmapRun.h"
#include "session/visit/VisitResults.h"
#include "store/SampleMapping.h"
#include "study/StudySettings.h"

namespace analysis {

namespace {

// A summary lists each purchase and removal; a larger file is no visit's and is refused unread.
constexpr uint64_t kMaxSummaryBytes = uint64_t{64} << 20;

using codec::FileError;
using nlohmann::json;

std::string text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

std::optional<double> number(const std::string& field) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc() || end != field.data() + field.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// A table read with the columns it must have, found by name, in the order asked.
struct Columns {
    CsvTable table;
    std::vector<size_t> at;
};

codec::Result<Columns> readColumns(const std::filesystem::path& file, std::initializer_list<const char*> names) {
    codec::Result<CsvTable> table = CsvTable::read(file);
    if (!table) return table.error();
    Columns read{std::move(table).value(), {}};
    for (const char* name : names) {
        const std::optional<size_t> at = read.table.column(name);
        if (!at) return FileError{file.string(), fmt::format("no column \"{}\"", name)};
        read.at.push_back(*at);
    }
    return read;
}

FileError badField(const std::filesystem::path& file, size_t row, const std::string& value) {
    return FileError{file.string(), fmt::format("row {}: \"{}\" is not a number", row + 2, value)};
}

std::string label(const json& summary, const char* key) {
    const auto at = summary.find(key);
    return at != summary.end() && at->is_string() ? at->get<std::string>() : std::string();
}

codec::Status readSummary(const std::filesystem::path& folder, Participant& visit) {
    const std::filesystem::path file = folder / session::kSummaryFile;
    codec::Result<std::vector<uint8_t>> bytes = codec::readFileBytes(file, kMaxSummaryBytes);
    if (!bytes) return bytes.error();
    const json summary = json::parse(text(bytes.value()), nullptr, false);
    if (summary.is_discarded() || !summary.is_object()) return FileError{file.string(), "not a JSON object"};
    const std::string end = label(summary, "end");
    if (end != "finished" && end != "quit" && end != "back key")
        return FileError{file.string(), fmt::format("the visit did not end (end \"{}\")", end)};
    const std::string mode = label(summary, "mode");
    if (mode != "store" && mode != "shelf") return FileError{file.string(), "the visit had no cart (mode null)"};
    try {
        visit.mode = mode == "shelf" ? VisitMode::Shelf : VisitMode::Store;
        visit.seconds = summary.at("seconds").get<double>();
        visit.items = summary.at("itemCount").get<int>();
        visit.totalCents = std::llround(summary.at("totalPrice").get<double>() * 100.0);
    } catch (const json::exception& e) {
        return FileError{file.string(), e.what()};
    }
    visit.name = label(summary, "participant");
    if (visit.name.empty()) visit.name = folder.filename().string();
    visit.condition = label(summary, "condition");
    visit.study = label(summary, "study");
    return {};
}

codec::Status readProducts(const std::filesystem::path& folder, Participant& visit) {
    const std::filesystem::path file = folder / study::kProductsFile;
    codec::Result<Columns> read = readColumns(file, {"product", "brand", "name", "amount", "section", "price", "looks",
                                                     "dwell", "first_look", "bought"});
    if (!read) return read.error();
    const CsvTable& t = read.value().table;
    const std::vector<size_t>& c = read.value().at;
    for (size_t row = 0; row < t.rows(); ++row) {
        ProductLooks p;
        p.product = t.at(row, c[0]);
        p.brand = t.at(row, c[1]);
        p.name = t.at(row, c[2]);
        p.amount = t.at(row, c[3]);
        p.section = t.at(row, c[4]);
        p.price = t.at(row, c[5]);
        const std::optional<double> looks = number(t.at(row, c[6]));
        const std::optional<double> dwell = number(t.at(row, c[7]));
        const std::optional<double> bought = number(t.at(row, c[9]));
        if (!looks) return badField(file, row, t.at(row, c[6]));
        if (!dwell) return badField(file, row, t.at(row, c[7]));
        if (!bought) return badField(file, row, t.at(row, c[9]));
        p.looks = static_cast<int>(*looks);
        p.dwell = *dwell;
        p.bought = static_cast<int>(*bought);
        if (!t.at(row, c[8]).empty()) {
            p.firstLook = number(t.at(row, c[8]));
            if (!p.firstLook) return badField(file, row, t.at(row, c[8]));
        }
        visit.products.push_back(std::move(p));
    }
    return {};
}

// Purchases, and the time from each landing in a section to the next jump's start or the visit's end.
codec::Status readEvents(const std::filesystem::path& folder, Participant& visit) {
    const std::filesystem::path file = folder / study::kEventsFile;
    codec::Result<Columns> read = readColumns(file, {"time", "event", "section"});
    if (!read) return read.error();
    const CsvTable& t = read.value().table;
    const std::vector<size_t>& c = read.value().at;
    std::optional<SectionTime> current;
    double since = 0.0;
    const auto leave = [&](double now) {
        if (!current) return;
        current->seconds = now - since;
        auto same = std::find_if(visit.sectionTimes.begin(), visit.sectionTimes.end(),
                                 [&](const SectionTime& s) { return s.section == current->section; });
        if (same == visit.sectionTimes.end())
            visit.sectionTimes.push_back(*current);
        else
            same->seconds += current->seconds;
        current.reset();
    };
    for (size_t row = 0; row < t.rows(); ++row) {
        const std::optional<double> time = number(t.at(row, c[0]));
        if (!time) return badField(file, row, t.at(row, c[0]));
        const std::string& event = t.at(row, c[1]);
        if (event == "bought") visit.purchases.push_back(*time);
        if (event == "section_jump_start") leave(*time);
        if (event == "section_jump_end") {
            leave(*time);
            current = SectionTime{t.at(row, c[2]), 0.0};
            since = *time;
        }
    }
    leave(visit.seconds);
    return {};
}

codec::Status readFloorTrack(const std::filesystem::path& folder, Participant& visit) {
    const std::filesystem::path file = folder / study::kSamplesFile;
    codec::Result<Columns> read = readColumns(file, {"time", "x", "z"});
    if (!read) return read.error();
    const CsvTable& t = read.value().table;
    const std::vector<size_t>& c = read.value().at;
    for (size_t row = 0; row < t.rows(); ++row) {
        const std::optional<double> time = number(t.at(row, c[0]));
        const std::optional<double> x = number(t.at(row, c[1]));
        const std::optional<double> z = number(t.at(row, c[2]));
        if (!time || !x || !z) return FileError{file.string(), fmt::format("row {}: a field is not a number", row + 2)};
        const engine::Vec2 f = store::planFraction({static_cast<float>(*x), 0.0f, static_cast<float>(*z)}, false);
        if (!visit.track.empty()) {
            TrackPoint& last = visit.track.back();
            last.seconds = *time - last.time;
            const double du = (f.x - last.u) * store::kPlanWidthMetres;
            const double dv = (f.y - last.v) * store::kPlanHeightMetres;
            visit.pathLength += std::sqrt(du * du + dv * dv);
        }
        visit.track.push_back({*time, 0.0, f.x, f.y});
    }
    if (!visit.track.empty()) visit.track.back().seconds = std::max(0.0, visit.seconds - visit.track.back().time);
    return {};
}

// The x and y of a point file's line "(x, y, z)", read without the locale.
std::optional<std::pair<float, float>> pointXY(const std::string& line) {
    const size_t open = line.find('(');
    const size_t first = line.find(',');
    const size_t second = line.find(',', first + 1);
    if (open == std::string::npos || first == std::string::npos || second == std::string::npos) return std::nullopt;
    const auto trimmed = [](std::string part) {
        part.erase(0, part.find_first_not_of(' '));
        part.erase(part.find_last_not_of(' ') + 1);
        return part;
    };
    const std::optional<double> x = number(trimmed(line.substr(open + 1, first - open - 1)));
    const std::optional<double> y = number(trimmed(line.substr(first + 1, second - first - 1)));
    if (!x || !y) return std::nullopt;
    return std::pair<float, float>{static_cast<float>(*x), static_cast<float>(*y)};
}

// The shelf sampler samples only while the gaze meets the shelf, so the k-th sample is taken once the gaze
// has rested on the shelves for k intervals: each sample's time is read off the gaze's time on them in
// samples.csv (rows whose gaze object lies under "Shelves/").
codec::Status timeShelfTrack(const std::filesystem::path& folder, Participant& visit) {
    const std::filesystem::path file = folder / study::kSamplesFile;
    codec::Result<Columns> read = readColumns(file, {"time", "gaze_object"});
    if (!read) return read.error();
    const CsvTable& t = read.value().table;
    const std::vector<size_t>& c = read.value().at;
    double onShelves = 0.0;
    size_t next = 0;
    for (size_t row = 0; row < t.rows() && next < visit.track.size(); ++row) {
        const std::optional<double> time = number(t.at(row, c[0]));
        if (!time) return badField(file, row, t.at(row, c[0]));
        const std::optional<double> following = row + 1 < t.rows() ? number(t.at(row + 1, c[0])) : visit.seconds;
        if (!following) return badField(file, row + 1, t.at(row + 1, c[0]));
        if (t.at(row, c[1]).rfind("Shelves/", 0) != 0) continue;
        const double until = onShelves + (*following - *time);
        for (; next < visit.track.size() && visit.track[next].time < until; ++next)
            visit.track[next].time = *time + (visit.track[next].time - onShelves);
        onShelves = until;
    }
    for (; next < visit.track.size(); ++next) visit.track[next].time = visit.seconds;
    return {};
}

// The width and height of a PNG file, from its header.
codec::Result<std::pair<int, int>> pngSize(const std::filesystem::path& file) {
    codec::Result<std::vector<uint8_t>> bytes = codec::readFileBytes(file, codec::kMaxImageFileBytes);
    if (!bytes) return bytes.error();
    const std::vector<uint8_t>& b = bytes.value();
    if (b.size() < 24 || b[1] != 'P' || b[12] != 'I' || b[15] != 'R') return FileError{file.string(), "not a PNG file"};
    const auto word = [&](size_t at) { return (b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3]; };
    return std::pair<int, int>{word(16), word(20)};
}

// points.txt's "(x, y, z)" lines; the shelf sampler's samples at its interval.
codec::Status readShelfTrack(const std::filesystem::path& folder, Participant& visit) {
    const auto size = pngSize(folder / session::kHeatmapFile);
    if (!size) return size.error();
    const auto [width, height] = size.value();
    if (width <= 0 || height <= 0) return FileError{(folder / session::kHeatmapFile).string(), "an empty picture"};
    const std::filesystem::path file = folder / session::kPointsFile;
    codec::Result<std::vector<uint8_t>> bytes = codec::readFileBytes(file, session::HeatmapOptions::kMaxPointFileBytes);
    if (!bytes) return bytes.error();
    const std::string points = text(bytes.value());
    size_t start = 0;
    for (size_t line = 1; start < points.size(); ++line) {
        const size_t end = std::min(points.find('\n', start), points.size());
        const std::string one = points.substr(start, end - start);
        start = end + 1;
        if (one.empty()) continue;
        const std::optional<std::pair<float, float>> xy = pointXY(one);
        if (!xy) return FileError{file.string(), fmt::format("line {} is not a point", line)};
        const auto [x, y] = *xy;
        const double time = static_cast<double>(visit.track.size()) * kShelfSampleSeconds;
        visit.track.push_back({time, kShelfSampleSeconds, (x + 0.5f) / static_cast<float>(width),
                               (y + 0.5f) / static_cast<float>(height)});
    }
    return timeShelfTrack(folder, visit);
}

}  // namespace

bool isParticipantFolder(const std::filesystem::path& folder) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(folder / session::kSummaryFile, ignored);
}

codec::Result<Participant> readParticipant(const std::filesystem::path& folder) {
    Participant visit;
    visit.folder = folder;
    for (const auto read : {readSummary, readProducts, readEvents})
        if (const codec::Status done = read(folder, visit); !done) return done.error();
    const codec::Status track =
        visit.mode == VisitMode::Store ? readFloorTrack(folder, visit) : readShelfTrack(folder, visit);
    if (!track) return track.error();
    return visit;
}

}  // namespace analysis

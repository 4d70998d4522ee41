/*
 * Writes input states as the lines of a visit script, and keeps the file usable while the visit is
 * still running. A frame's state is formatted in a fixed order, appended as one line and flushed
 * once enough frame time has gathered. A recording either starts a new file with a header or goes
 * on in an old one that is first cut back. The open output marks the recorder as active: finishing
 * drops it, and recording after that throws.
 */
#include "session/visit/VisitRecorder.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "codec/AppendFile.h"
#include "engine/World.h"

namespace session::visit {

namespace {

// A name as one word of a script line: quoted when it holds a blank or a comment sign.
std::string word(const std::string& name) {
    // A script's quoted word runs to the next quote and knows no escape, so such a name could not
    // be read back.
    if (name.find('"') != std::string::npos)
        throw std::invalid_argument(
            fmt::format("the input name {} holds a quote, which a visit script cannot hold", name));
    // An empty name needs the quotes as well, or it would vanish between the blanks and the next
    // word would be taken for the name.
    if (name.empty() || name.find_first_of(" \t\r#") != std::string::npos) return fmt::format("\"{}\"", name);
    return name;
}

// Sorting iterators instead of copied entries gives equal states the same line, whatever order the
// map itself keeps. They hold only while the map is unchanged.
template <class Map>
std::vector<typename Map::const_iterator> sortedByName(const Map& map) {
    std::vector<typename Map::const_iterator> entries;
    for (auto it = map.begin(); it != map.end(); ++it) entries.push_back(it);
    std::sort(entries.begin(), entries.end(), [](auto a, auto b) { return a->first < b->first; });
    return entries;
}

// Comparing bits tells -0.0 from 0.0, which == does not: negative zero has its sign bit set and is
// therefore written out.
bool isPositiveZero(float value) { return std::bit_cast<std::uint32_t>(value) == 0u; }

// The recorder reports its file's failures by throwing, as its callers expect.
std::unique_ptr<codec::AppendFile> opened(const std::filesystem::path& file) {
    codec::Result<codec::AppendFile> out = codec::AppendFile::open(file);
    if (!out) throw std::runtime_error(out.error().message());
    return std::make_unique<codec::AppendFile>(std::move(out).value());
}

}  // namespace

// Nine significant digits bring a float back to its own bits, seventeen a double; "-0" keeps its sign.
std::string formatFrame(double frameSeconds, const engine::InputState& state) {
    // Half a second with an unturned head and Fire1 held gives "frame 0.5 1 0 0 0 button Fire1".
    // Parts at rest are left out, which keeps most lines short.
    const engine::Quat& q = state.headPose;
    std::string line = fmt::format("frame {:.17g} {:.9g} {:.9g} {:.9g} {:.9g}", frameSeconds, q.w, q.x, q.y, q.z);
    for (auto it : sortedByName(state.buttons))
        if (it->second) line += fmt::format(" button {}", word(it->first));
    for (auto it : sortedByName(state.axes))
        if (!isPositiveZero(it->second)) line += fmt::format(" axis {} {:.9g}", word(it->first), it->second);
    for (size_t k = 1; k < state.keys.size(); ++k)
        if (state.keys[k]) line += fmt::format(" key {}", engine::keyName(static_cast<engine::Key>(k)));
    // Either coordinate being set writes both, since the script's mouse part takes a pair.
    if (!isPositiveZero(state.mousePosition.x) || !isPositiveZero(state.mousePosition.y))
        line += fmt::format(" mouse {:.9g} {:.9g}", state.mousePosition.x, state.mousePosition.y);
    for (size_t i = 0; i < state.mouseButtons.size(); ++i)
        if (state.mouseButtons[i]) line += fmt::format(" mousebutton {}", i);
    return line;
}

VisitRecorder::VisitRecorder(std::filesystem::path file, std::unique_ptr<codec::AppendFile> out)
    : file_(std::move(file)), out_(std::move(out)) {}

VisitRecorder::VisitRecorder(std::filesystem::path file, int fps) : file_(std::move(file)) {
    std::error_code ignored;
    // Output is appended, so an older recording under this name has to go first, or the new header
    // would land behind its frames.
    std::filesystem::remove(file_, ignored);
    out_ = opened(file_);
    write(
        fmt::format("# Aisle visit, recorded frame by frame: each frame's time in seconds, the head pose\n"
                    "# (w x y z) inside the rig, and the buttons, axes, keys and mouse of that frame.\n"
                    "fps {}\n",
                    fps));
    // The header is flushed at once, so that even a visit ending before the first timed flush
    // leaves its frame rate in the file.
    if (const codec::Status flushed = out_->flush(); !flushed) throw std::runtime_error(flushed.error().message());
}

std::unique_ptr<VisitRecorder> VisitRecorder::resume(std::filesystem::path file, std::uintmax_t keptBytes,
                                                     std::string_view mark) {
    std::error_code error;
    // The cut comes before the file is opened, so that appending starts right behind the kept
    // bytes. These have to end with a line feed, or the mark would be joined to an unfinished
    // line.
    std::filesystem::resize_file(file, keptBytes, error);
    if (error)
        throw std::runtime_error(
            fmt::format("{}: cannot cut to {} bytes: {}", file.string(), keptBytes, error.message()));
    std::unique_ptr<codec::AppendFile> out = opened(file);
    // The constructor used here is private, out of reach of std::make_unique.
    std::unique_ptr<VisitRecorder> recorder(new VisitRecorder(std::move(file), std::move(out)));
    recorder->write(fmt::format("# {}\n", mark));
    return recorder;
}

// Defined here because destroying the unique_ptr needs the complete AppendFile, which the header
// only declares.
VisitRecorder::~VisitRecorder() = default;

void VisitRecorder::write(std::string_view text) {
    const codec::Status written = out_->append(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    if (!written) throw std::runtime_error(written.error().message());
}

void VisitRecorder::record(double frameSeconds, const engine::InputState& state) {
    if (!out_)
        throw std::logic_error(fmt::format("session::visit::VisitRecorder::record(): {} is finished", file_.string()));
    std::string line;
    try {
        // The line is built in full before anything is written, so a name that cannot be written
        // leaves no partial frame behind. The error is thrown again with the file's name.
        line = formatFrame(frameSeconds, state);
    } catch (const std::invalid_argument& e) {
        throw std::runtime_error(fmt::format("{}: {}", file_.string(), e.what()));
    }
    line += '\n';
    write(line);
    // The count is of frame time, not of wall-clock time: with frames of 0.25 s, the fourth
    // reaches 1.0 and flushes.
    sinceFlush_ += frameSeconds;
    if (sinceFlush_ < kFlushSeconds) return;
    sinceFlush_ = 0.0;
    if (const codec::Status flushed = out_->flush(); !flushed) throw std::runtime_error(flushed.error().message());
}

void VisitRecorder::step(engine::World& world, double frameSeconds) {
    // The world steps first, so the state recorded is the one it holds after this frame.
    world.step(frameSeconds);
    record(frameSeconds, world.input().state());
}

void VisitRecorder::finish() {
    // A second call does nothing.
    if (!out_) return;
    const codec::Status flushed = out_->flush();
    // The output is dropped before the flush's result is looked at, so the recorder counts as
    // finished even when this throws.
    out_.reset();
    if (!flushed) throw std::runtime_error(flushed.error().message());
}

}  // namespace session::visit

/*
 * Turns the input state of each frame into one line of script text and appends it to a file that
 * can be played back. A recorder comes from start(), which begins a new file, or resume(), which
 * goes on with a cut one. After that, step() or record() sends each frame through formatFrame()
 * and write(), and flushes by recorded time, not wall-clock time. finish() flushes the rest and
 * drops the output, after which no frame may be recorded.
 */
#include "session/visit/VisitRecorder.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>
#include <optional>
#include <span>
#include <system_error>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "codec/AppendFile.h"
#include "engine/World.h"

namespace session::visit {

namespace {

// A name as one word of a script line: quoted when it holds a blank or a comment sign; none when it holds a
// quote, which no word can.
std::optional<std::string> word(const std::string& name) {
    // The quote is looked for first: a name with both a blank and a quote must be refused, not
    // wrapped. Left Hand becomes "Left Hand", and an empty name becomes "" so that it still stands
    // as a word.
    if (name.find('"') != std::string::npos) return std::nullopt;
    if (name.empty() || name.find_first_of(" \t\r#") != std::string::npos) return fmt::format("\"{}\"", name);
    return name;
}

// Sorting makes equal states give equal lines whatever order the map iterates in. The result holds
// iterators into the map, so the map must outlive it unchanged.
template <class Map>
std::vector<typename Map::const_iterator> sortedByName(const Map& map) {
    std::vector<typename Map::const_iterator> entries;
    for (auto it = map.begin(); it != map.end(); ++it) entries.push_back(it);
    std::sort(entries.begin(), entries.end(), [](auto a, auto b) { return a->first < b->first; });
    return entries;
}

// Compares bits because -0.0f == 0.0f is true: a plain comparison would leave a negative zero out
// of the line and lose its sign.
bool isPositiveZero(float value) { return std::bit_cast<std::uint32_t>(value) == 0u; }

}  // namespace

// Nine significant digits bring a float back to its own bits, seventeen a double; "-0" keeps its sign.
codec::Result<std::string> formatFrame(double frameSeconds, const engine::InputState& state,
                                       const std::filesystem::path& file) {
    // Keeps the first name that cannot be written. The formatting runs on with an empty word in
    // its place, and the finished line is then thrown away for the error.
    std::optional<std::string> unwritable;
    const auto named = [&](const std::string& name) {
        std::optional<std::string> written = word(name);
        if (!written && !unwritable) unwritable = name;
        return written.value_or(std::string());
    };
    const engine::Quat& q = state.headPose;
    std::string line = fmt::format("frame {:.17g} {:.9g} {:.9g} {:.9g} {:.9g}", frameSeconds, q.w, q.x, q.y, q.z);
    for (auto it : sortedByName(state.buttons))
        if (it->second) line += fmt::format(" button {}", named(it->first));
    for (auto it : sortedByName(state.axes))
        if (!isPositiveZero(it->second)) line += fmt::format(" axis {} {:.9g}", named(it->first), it->second);
    if (unwritable)
        return codec::FileError{file.string(), fmt::format("the input name {} holds a quote, which a visit script "
                                                           "cannot hold",
                                                           *unwritable)};
    // Starts at 1, so the entry at index 0 is never written.
    for (size_t k = 1; k < state.keys.size(); ++k)
        if (state.keys[k]) line += fmt::format(" key {}", engine::keyName(static_cast<engine::Key>(k)));
    // Both coordinates are written as soon as one is not positive zero: (0, 5) gives " mouse 0 5".
    if (!isPositiveZero(state.mousePosition.x) || !isPositiveZero(state.mousePosition.y))
        line += fmt::format(" mouse {:.9g} {:.9g}", state.mousePosition.x, state.mousePosition.y);
    for (size_t i = 0; i < state.mouseButtons.size(); ++i)
        if (state.mouseButtons[i]) line += fmt::format(" mousebutton {}", i);
    return line;
}

VisitRecorder::VisitRecorder(std::filesystem::path file, std::unique_ptr<codec::AppendFile> out)
    : file_(std::move(file)), out_(std::move(out)) {}

// The moves and the destructor are defaulted here, not in the header, because the unique_ptr needs
// the complete AppendFile type to delete it.
VisitRecorder::VisitRecorder(VisitRecorder&&) noexcept = default;

VisitRecorder& VisitRecorder::operator=(VisitRecorder&&) noexcept = default;

VisitRecorder::~VisitRecorder() = default;

codec::Result<VisitRecorder> VisitRecorder::start(std::filesystem::path file, int fps) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    codec::Result<codec::AppendFile> out = codec::AppendFile::open(file);
    if (!out) return out.error();
    VisitRecorder recorder(std::move(file), std::make_unique<codec::AppendFile>(std::move(out).value()));
    const codec::Status written = recorder.write(
        fmt::format("# Aisle visit, recorded frame by frame: each frame's time in seconds, the head pose\n"
                    "# (w x y z) inside the rig, and the buttons, axes, keys and mouse of that frame.\n"
                    "fps {}\n",
                    fps));
    if (!written) return written.error();
    // Flushed at once, so that the header and the fps line are with the OS before the first frame.
    if (const codec::Status flushed = recorder.out_->flush(); !flushed) return flushed.error();
    return recorder;
}

// `keptBytes` should end just after a newline, or the mark would join a cut line. `mark` must be a
// single line: text after a newline in it would be read as script.
codec::Result<VisitRecorder> VisitRecorder::resume(std::filesystem::path file, std::uintmax_t keptBytes,
                                                   std::string_view mark) {
    codec::Result<codec::AppendFile> out = codec::AppendFile::resume(file, keptBytes);
    if (!out) return out.error();
    VisitRecorder recorder(std::move(file), std::make_unique<codec::AppendFile>(std::move(out).value()));
    if (const codec::Status written = recorder.write(fmt::format("# {}\n", mark)); !written) return written.error();
    return recorder;
}

codec::Status VisitRecorder::write(std::string_view text) {
    return out_->append(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// A state that cannot be formatted returns before anything is appended. With frames of 0.25 s,
// three lines wait and the fourth brings the sum to 1.0 and flushes. The sum restarts at zero even
// if that flush fails.
codec::Status VisitRecorder::record(double frameSeconds, const engine::InputState& state) {
    assert(out_ && "session::visit::VisitRecorder::record(): the recording is finished");
    codec::Result<std::string> line = formatFrame(frameSeconds, state, file_);
    if (!line) return line.error();
    if (codec::Status written = write(line.value() + '\n'); !written) return written;
    sinceFlush_ += frameSeconds;
    if (sinceFlush_ < kFlushSeconds) return {};
    sinceFlush_ = 0.0;
    return out_->flush();
}

codec::Status VisitRecorder::step(engine::World& world, double frameSeconds) {
    world.step(frameSeconds);
    return record(frameSeconds, world.input().state());
}

// Calling it again is harmless and reports success. The output is dropped even when the flush
// fails, so the error is returned just once.
codec::Status VisitRecorder::finish() {
    if (!out_) return {};
    codec::Status flushed = out_->flush();
    out_.reset();
    return flushed;
}

}  // namespace session::visit

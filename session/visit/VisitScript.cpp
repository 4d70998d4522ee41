/*
 * Turns script text into a list of steps, or throws at the first bad line. parse() cuts the text
 * into lines and gives each to a LineReader, which splits it into words and hands them out in
 * order through a cursor. The step parsers take the words they need, and what is left over is an
 * error. Errors in a line go through LineReader::fail(), which adds the source and line number, so
 * a caller gets a complete script or none. Look targets are checked separately by checkObjects(),
 * as that needs a loaded scene.
 */
#include "session/visit/VisitScript.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <system_error>

#include <fmt/format.h>

#include "codec/ByteOrderMark.h"
#include "codec/FileBytes.h"
#include "engine/JsonText.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace session::visit {

namespace {

constexpr double kMaxStepSeconds = 1e6;  // far beyond a visit, still a countable number of frames at any rate

// The words of one line, a quoted word kept whole, a comment dropped.
class LineReader {
public:
    // split() can already fail, so the source and number it reports are set before it runs. The
    // source is held by reference and must outlive the reader.
    LineReader(std::string_view line, const std::string& source, int number) : source_(source), number_(number) {
        split(line);
    }

    // Being noreturn, it lets the callers use a value right after its check without another
    // branch.
    [[noreturn]] void fail(std::string_view what) const {
        throw VisitScriptError(fmt::format("{}:{}: {}", source_, number_, what));
    }

    bool empty() const { return words_.empty(); }
    bool more() const { return cursor_ < words_.size(); }
    const std::string& peek() const { return words_[cursor_]; }
    // The reference stays good while later words are read, because words_ no longer changes after
    // construction.
    const std::string& next(std::string_view step, std::string_view what) {
        if (!more()) fail(fmt::format("{}: missing {}", step, what));
        return words_[cursor_++];
    }
    void end(std::string_view step) const {
        if (more()) fail(fmt::format("{}: unexpected {} at the end of the line", step, engine::quote(words_[cursor_])));
    }

private:
    void split(std::string_view line) {
        size_t i = 0;
        while (i < line.size()) {
            const char c = line[i];
            // Counting the carriage return as a blank lets files with CRLF line ends read the same
            // as those with LF.
            if (c == ' ' || c == '\t' || c == '\r') {
                ++i;
            } else if (c == '#') {
                // A comment needs no blank before it: "wait 2#pause" gives the words "wait" and
                // "2".
                return;
            } else if (c == '"') {
                // Inside quotes blanks and "#" are ordinary characters and there is no escape, so
                // a quoted word cannot hold a quote. An empty pair of quotes gives an empty word,
                // which still counts as one.
                const size_t close = line.find('"', i + 1);
                if (close == std::string_view::npos) fail("a quote is not closed");
                if (close + 1 < line.size() && !isBlank(line[close + 1]) && line[close + 1] != '#')
                    fail(fmt::format("a blank must follow the quoted {}",
                                     engine::quote(line.substr(i + 1, close - i - 1))));
                words_.emplace_back(line.substr(i + 1, close - i - 1));
                i = close + 1;
            } else {
                // Only a quote at the start of a word opens a quoted one; in the middle, as in
                // a"b, it is kept as a plain character.
                size_t stop = i;
                while (stop < line.size() && !isBlank(line[stop]) && line[stop] != '#') ++stop;
                words_.emplace_back(line.substr(i, stop - i));
                i = stop;
            }
        }
    }

    static bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

    const std::string& source_;
    int number_;
    std::vector<std::string> words_;
    size_t cursor_ = 0;
};

// A finite number in the invariant notation ("." for decimals); a leading "+" is allowed.
template <class T>
std::optional<T> parseNumber(std::string_view text) {
    // from_chars takes no leading "+", so one is removed. "+-5" keeps its plus and is refused, as
    // are "++5" and a lone "+".
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole word must be used up: "12px" fails, and so does "2.5" read as an int, which stops
    // at the point. The last test refuses "inf" and "nan", which from_chars accepts for
    // floating-point types.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

template <class T>
T number(LineReader& line, std::string_view step, std::string_view what) {
    const std::string& word = line.next(step, what);
    const auto value = parseNumber<T>(word);
    if (!value) line.fail(fmt::format("{}: {} {} is not a finite number", step, what, engine::quote(word)));
    return *value;
}

// Zero and the limit itself are both accepted.
double seconds(LineReader& line, std::string_view step, double limit) {
    const std::string& word = line.next(step, "the seconds");
    const auto value = parseNumber<double>(word);
    if (!value) line.fail(fmt::format("{}: the seconds {} are not a finite number", step, engine::quote(word)));
    if (*value < 0.0) line.fail(fmt::format("{}: the seconds {} are negative", step, word));
    if (*value > limit) line.fail(fmt::format("{}: the seconds {} are more than {}", step, word, limit));
    return *value;
}

// No value means that the line named no time, which differs from a written 0.
std::optional<double> optionalSeconds(LineReader& line, std::string_view step) {
    if (!line.more()) return std::nullopt;
    return seconds(line, step, kMaxStepSeconds);
}

// Names are matched exactly, case included. The result refers to a word of `line` and must not
// outlive it.
const std::string& button(LineReader& line, std::string_view step) {
    const std::string& name = line.next(step, "the button");
    if (name != "Fire1" && name != "Fire2" && name != "Jump")
        line.fail(fmt::format("{}: unknown button {} (Fire1, Fire2 or Jump)", step, engine::quote(name)));
    return name;
}

engine::Key key(LineReader& line, std::string_view step) {
    const std::string& name = line.next(step, "the key");
    const engine::Key k = engine::keyFromName(name);
    if (k == engine::Key::Unknown) line.fail(fmt::format("{}: unknown key {}", step, engine::quote(name)));
    return k;
}

// The defaults are set before the optional word is looked for, so "walk 2" goes forward: Vertical
// at 1. "walk 2 left" gives Horizontal at -1.
void walkDirection(LineReader& line, VisitStep& step) {
    step.name = "Vertical";
    step.axisValue = 1.0f;
    if (!line.more()) return;
    const std::string& word = line.next("walk", "the direction");
    if (word == "forward") return;
    if (word == "back") {
        step.axisValue = -1.0f;
    } else if (word == "right") {
        step.name = "Horizontal";
    } else if (word == "left") {
        step.name = "Horizontal";
        step.axisValue = -1.0f;
    } else {
        line.fail(fmt::format("walk: unknown direction {} (forward, back, left or right)", engine::quote(word)));
    }
}

void recordedFrame(LineReader& line, RecordedFrame& frame) {
    // Beyond the engine's longest frame a recorded time would not be the time the world steps.
    frame.seconds = seconds(line, "frame", engine::Time::kMaximumFrameTime);
    // The script writes w first, and each part is read in its own statement to keep that order.
    // Only four zeros are refused; other values are stored as written, without being normalized.
    engine::Quat& q = frame.state.headPose;
    q.w = number<float>(line, "frame", "the head pose's w");
    q.x = number<float>(line, "frame", "the head pose's x");
    q.y = number<float>(line, "frame", "the head pose's y");
    q.z = number<float>(line, "frame", "the head pose's z");
    if (q.w == 0.0f && q.x == 0.0f && q.y == 0.0f && q.z == 0.0f)
        line.fail("frame: the head pose 0 0 0 0 is not a rotation");
    // The parts may come in any order and number, up to the end of the line. Buttons and keys are
    // only ever switched on here: one that is not named keeps the state's initial value.
    while (line.more()) {
        const std::string part = line.next("frame", "a part");
        if (part == "button") {
            frame.state.setButton(button(line, "frame"), true);
        } else if (part == "axis") {
            // Read before the call below, since C++ does not fix the order in which arguments are
            // evaluated and the name must be taken before the value.
            const std::string name = line.next("frame", "the axis's name");
            frame.state.setAxis(name, number<float>(line, "frame", "the axis's value"));
        } else if (part == "key") {
            frame.state.setKey(key(line, "frame"), true);
        } else if (part == "mouse") {
            frame.state.mousePosition.x = number<float>(line, "frame", "the mouse's x");
            frame.state.mousePosition.y = number<float>(line, "frame", "the mouse's y");
        } else if (part == "mousebutton") {
            const std::string& word = line.next("frame", "the mouse button");
            const auto index = parseNumber<int>(word);
            // Checked before the cast to size_t, which would turn -1 into a huge index.
            if (!index || *index < 0 || *index > 2)
                line.fail(fmt::format("frame: mouse button {} is not 0, 1 or 2", engine::quote(word)));
            frame.state.mouseButtons[static_cast<size_t>(*index)] = true;
        } else {
            line.fail(
                fmt::format("frame: unknown part {} (button, axis, key, mouse or mousebutton)", engine::quote(part)));
        }
    }
}

VisitStep parseStep(LineReader& line, const std::string& word, int lineNumber) {
    VisitStep step;
    step.line = lineNumber;
    if (word == "wait") {
        step.kind = StepKind::Wait;
        step.seconds = seconds(line, word, kMaxStepSeconds);
    } else if (word == "look") {
        step.kind = StepKind::Look;
        // A path with blanks has to be quoted: in "look Shelf A" the path is "Shelf", and "A" is
        // then refused as seconds.
        step.path = line.next(word, "the object's path");
        step.seconds = optionalSeconds(line, word);
    } else if (word == "turn") {
        step.kind = StepKind::Turn;
        step.yaw = number<float>(line, word, "the yaw");
        step.pitch = number<float>(line, word, "the pitch");
        step.seconds = optionalSeconds(line, word);
    } else if (word == "press") {
        step.kind = StepKind::Press;
        step.name = button(line, word);
    } else if (word == "hold") {
        step.kind = StepKind::Hold;
        step.name = button(line, word);
        step.seconds = seconds(line, word, kMaxStepSeconds);
    } else if (word == "key") {
        step.kind = StepKind::Key;
        step.key = key(line, word);
    } else if (word == "walk") {
        step.kind = StepKind::Walk;
        step.seconds = seconds(line, word, kMaxStepSeconds);
        walkDirection(line, step);
    } else if (word == "frame") {
        step.kind = StepKind::Frame;
        recordedFrame(line, step.frame);
        // recordedFrame() has already read every word, so the check for leftovers below is not
        // needed.
        return step;
    } else {
        line.fail(fmt::format("unknown step {} (fps, wait, look, turn, press, hold, key, walk or frame)",
                              engine::quote(word)));
    }
    // Catches words a step does not take, such as the 2 in "press Jump 2".
    line.end(word);
    return step;
}

}  // namespace

VisitScript VisitScript::parse(std::string_view text, std::string source) {
    VisitScript script;
    script.source_ = std::move(source);
    // 0 means no fps line yet, as lines are counted from 1.
    int fpsLine = 0;
    int number = 0;
    text = codec::withoutByteOrderMark(text);
    while (!text.empty()) {
        // Counted before blank and comment lines are skipped, so that errors name the line as an
        // editor shows it.
        ++number;
        const size_t newline = text.find('\n');
        LineReader line(text.substr(0, newline), script.source_, number);
        // A last line without a newline is still read; the text then becomes empty and ends the
        // loop.
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
        if (line.empty()) continue;
        // Cannot fail, as the line has at least one word; hence the empty names for the message.
        const std::string word = line.next("", "");
        if (word != "fps") {
            script.steps_.push_back(parseStep(line, word, number));
            continue;
        }
        if (fpsLine != 0) line.fail(fmt::format("a second fps line (the first is on line {})", fpsLine));
        // The rate holds for the whole script, so it may follow blank lines and comments but no
        // step.
        if (!script.steps_.empty()) line.fail("fps must come before the first step");
        const std::string& value = line.next("fps", "the frame rate");
        const auto fps = parseNumber<int>(value);
        if (!fps) line.fail(fmt::format("fps: {} is not a whole number", engine::quote(value)));
        if (*fps < 1 || *fps > VisitScript::kMaxFps)
            line.fail(fmt::format("fps: {} is outside 1..{}", *fps, VisitScript::kMaxFps));
        line.end("fps");
        script.fps_ = *fps;
        fpsLine = number;
    }
    return script;
}

// Throws the same error type when the file cannot be read or exceeds the size limit, though
// without a line number.
VisitScript VisitScript::load(const std::filesystem::path& file) {
    const codec::Result<std::vector<uint8_t>> bytes = codec::readFileBytes(file, kMaxFileBytes);
    if (!bytes) throw VisitScriptError(bytes.error().message());
    const std::vector<uint8_t>& text = bytes.value();
    // The text is a view of the bytes read, valid only during this call; the script copies the
    // words it keeps.
    return parse(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), file.string());
}

// Stops at the first look step whose path the scene does not find; other kinds of step name no
// object.
void VisitScript::checkObjects(const engine::Scene& scene) const {
    for (const VisitStep& step : steps_)
        if (step.kind == StepKind::Look && !scene.find(step.path))
            throw VisitScriptError(
                fmt::format("{}:{}: no object {} in the scene", source_, step.line, engine::quote(step.path)));
}

}  // namespace session::visit

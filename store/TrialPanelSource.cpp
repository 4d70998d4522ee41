/*
 * Turns a trial file into scene objects: a panel that shows the task's instruction with an OK
 * button under it. trialPanelsSource returns a function that reads and checks the file on each
 * call, then passes the text through wrapped into instructionPanel, which assembles the JSON the
 * scene loader would otherwise read from a scene file. Problems are collected as errors in the
 * result, and no panel is made from a faulty file.
 */
#include "store/TrialPanelSource.h"

#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "codec/FileBytes.h"

namespace store {

namespace {

using engine::Json;

constexpr size_t kLineChars = 36;  // what fits on a line of the panel at the text's size

// The text broken at spaces into lines of at most kLineChars (a longer word keeps a line of its own).
std::string wrapped(std::string_view text) {
    std::string lines;
    // Index in lines where the current line begins, so lines.size() - lineStart is its length so
    // far.
    size_t lineStart = 0;
    size_t at = 0;
    while (at < text.size()) {
        const size_t space = text.find_first_of(" \n", at);
        const std::string_view word = text.substr(at, space == std::string_view::npos ? text.size() - at : space - at);
        const size_t lineLength = lines.size() - lineStart;
        // The 1 is the joining space: after 30 characters a word of 5 still fits at 36, while one
        // of 6 would make 37 and starts a new line. The test for a non-empty line keeps an
        // overlong word from leaving a blank line before it.
        if (lineLength > 0 && lineLength + 1 + word.size() > kLineChars) {
            lines += '\n';
            lineStart = lines.size();
        } else if (lineLength > 0) {
            lines += ' ';
        }
        lines += word;
        if (space == std::string_view::npos) break;
        // A line break in the text is kept and restarts the count, so blank lines between
        // paragraphs survive.
        if (text[space] == '\n') {
            lines += '\n';
            lineStart = lines.size();
        }
        at = space + 1;
    }
    return lines;
}

// The operation names must match those that gazeOperations registers for the component.
Json gazeTrigger(const char* component) {
    Json calls = Json::array();
    for (const auto& [event, operation] : std::vector<std::pair<const char*, const char*>>{
             {"PointerEnter", "OnGazeEnter"}, {"PointerExit", "OnGazeExit"}, {"PointerClick", "OnGazeTrigger"}})
        calls.push_back(
            {{"event", event},
             {"calls", Json::array({{{"target", "."}, {"component", component}, {"operation", operation}}})}});
    return {{"type", "EventTrigger"}, {"triggers", calls}};
}

Json label(const std::string& text, float size, const char* color, Json position, Json scale = {1, 1, 1}) {
    return {{"name", "Label"},
            {"position", std::move(position)},
            {"scale", std::move(scale)},
            {"components", Json::array({{{"type", "TextLabel"}, {"text", text}, {"size", size}, {"color", color}}})}};
}

Json instructionPanel(const std::string& instruction) {
    const Json board = {{"name", "Board"},
                        {"position", {0, 0, 0.02}},
                        {"scale", {1.6, 1.0, 0.02}},
                        {"components",
                         Json::array({{{"type", "MeshRenderer"}, {"mesh", "Cube"}, {"color", "#1b2a41"}}})}};
    // The button's z range, -0.04 to 0, puts it in front of the board, whose near face is at 0.01.
    // Negative z is the viewer's side, because the panel's +z points along the camera's heading.
    // The label's scale undoes the button's, 0.4 * 2.5 = 0.16 * 6.25 = 0.04 * 25 = 1, so the text
    // is not stretched.
    const Json ok = {{"name", "OK"},
                     {"position", {0, -0.32, -0.02}},
                     {"scale", {0.4, 0.16, 0.04}},
                     {"components", Json::array({{{"type", "MeshRenderer"}, {"mesh", "Cube"}, {"color", "#ffffff"}},
                                                 {{"type", "BoxCollider"}},
                                                 {{"type", "TrialPanelButton"}, {"Panel", kInstructionPanel}},
                                                 gazeTrigger("TrialPanelButton")})},
                     {"children", Json::array({label("OK", 0.08f, "#1b2a41ff", {0, 0, -0.6}, {2.5, 6.25, 25})})}};
    // The same constant names the panel and fills the button's Panel, which keeps the reference
    // matched if the name changes.
    return {{"name", kInstructionPanel},
            {"components", Json::array({{{"type", "TrialPanel"}, {"kind", "instruction"}}})},
            {"children", Json::array({board, label(wrapped(instruction), 0.06f, "#ffffffff", {0, 0.12, -0.01}), ok})}};
}

}  // namespace

engine::SceneSource trialPanelsSource(std::filesystem::path file) {
    return [file = std::move(file)](const Json&, const engine::SceneSourceSite&) {
        engine::SceneSourceResult made;
        // Listed before the read, so the result names the file even when reading or parsing fails.
        made.files.push_back(file);
        const codec::Result<std::vector<uint8_t>> bytes = codec::readRegularFileBytes(file, kMaxTrialFileBytes);
        if (!bytes) {
            made.errors.push_back(bytes.error().message());
            return made;
        }
        // The last argument turns exceptions off; bad JSON comes back as a discarded value, tested
        // below.
        const Json read = Json::parse(bytes.value().begin(), bytes.value().end(), nullptr, false);
        const auto fault = [&](const std::string& why) {
            made.errors.push_back(fmt::format("{}: {}", file.string(), why));
        };
        if (read.is_discarded()) {
            fault("not JSON");
            return made;
        }
        // The object test comes first because value() throws on anything else. A missing format
        // reads as null and fails the comparison.
        if (!read.is_object() || read.value("format", Json()) != kTrialFormat) {
            fault(fmt::format("not a trial file: \"format\" is not \"{}\"", kTrialFormat));
            return made;
        }
        const Json task = read.value("task", Json::object());
        // A missing task or instruction becomes empty text, which gives no panel and no error. A
        // task that is not an object becomes null and is reported as a fault.
        const Json instruction = task.is_object() ? task.value("instruction", Json("")) : Json();
        if (!instruction.is_string())
            fault("task.instruction: expected text, found " + engine::excerpt(instruction));
        else if (!instruction.get_ref<const std::string&>().empty())
            made.objects.push_back(instructionPanel(instruction.get<std::string>()));
        return made;
    };
}

}  // namespace store

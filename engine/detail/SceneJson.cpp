/*
 * Reads a scene or template file within its size limit and parses its text within the nesting
 * limit, turning read failures and JSON errors alike into a SceneError that names the file.
 */
#include "engine/detail/SceneJson.h"

#include <algorithm>

#include "engine/detail/SceneError.h"
#include "engine/detail/SceneLimits.h"
#include "util/FileBytes.h"

namespace engine::detail {
namespace {

// "line 3, column 7: <what>" from nlohmann's "[json.exception.parse_error.101] parse error at line 3, ...".
std::string parserMessage(const Json::exception& e) {
    std::string text = e.what();
    // Each cut is made only if the text has that shape, so a message worded otherwise goes through
    // whole.
    if (const size_t id = text.find("] "); text.starts_with('[') && id != std::string::npos) text.erase(0, id + 2);
    for (std::string_view prefix : {"parse error at ", "parse error: "})
        if (text.starts_with(prefix)) text.erase(0, prefix.size());
    // The parser echoes the bytes it stopped at, which may be invalid UTF-8.
    std::replace_if(
        text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }, '?');
    return text;
}

}  // namespace

std::string readSceneFile(const std::filesystem::path& file) {
    const util::FileBytes read = util::readFileBytes(file, kMaxSceneFileBytes);
    if (!read.failure.empty()) fail(file.string(), "", read.failure);
    return {read.bytes.begin(), read.bytes.end()};
}

Json parseSceneJson(std::string_view text, const std::string& file) {
    // Runs during parsing, so a document that nests too deep is refused without reading the rest.
    // The SceneError it throws is not a Json::exception, so it passes the catch below unchanged.
    const Json::parser_callback_t limitDepth = [&file](int depth, Json::parse_event_t, Json&) {
        if (depth > kMaxJsonDepth)
            fail(file, "", "values nest deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        return true;
    };
    try {
        return Json::parse(text.begin(), text.end(), limitDepth);
    } catch (const Json::exception& e) {
        fail(file, "", parserMessage(e));
    }
}

}  // namespace engine::detail

#include "engine/detail/SceneJson.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "codec/FileBytes.h"
#include "engine/detail/SceneError.h"
#include "engine/detail/SceneLimits.h"

namespace engine::detail {
namespace {

// "line 3, column 7: <what>" from nlohmann's "[json.exception.parse_error.101] parse error at line 3, ...".
std::string parserMessage(const Json::exception& e) {
    std::string text = e.what();
    if (const size_t id = text.find("] "); text.starts_with('[') && id != std::string::npos) text.erase(0, id + 2);
    for (std::string_view prefix : {"parse error at ", "parse error: "})
        if (text.starts_with(prefix)) text.erase(0, prefix.size());
    // The parser echoes the bytes it stopped at, which may be invalid UTF-8.
    std::replace_if(
        text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }, '?');
    return text;
}

}  // namespace

// A regular file only, read without waiting: a named pipe or a kernel log would hold the load for ever.
std::optional<std::string> readTextFile(const std::filesystem::path& file) {
    const codec::Result<std::vector<uint8_t>> bytes = codec::readRegularFileBytes(file, kMaxSceneFileBytes);
    if (!bytes) return std::nullopt;
    return std::string(bytes.value().begin(), bytes.value().end());
}

Json parseSceneJson(std::string_view text, const std::string& file) {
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

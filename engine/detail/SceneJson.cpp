#include "engine/detail/SceneJson.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/detail/SceneError.h"

namespace engine::detail {
namespace {

// nlohmann's parser keeps its own stack, but dumping and walking a value recurse.
constexpr int kMaxJsonDepth = 512;

// " at line 3, column 7: <what>", without nlohmann's exception id in front.
std::string parseErrorText(const Json::parse_error& e) {
    const std::string what = e.what();
    const std::string_view marker = "parse error";
    const size_t at = what.find(marker);
    return at == std::string::npos ? ": " + what : what.substr(at + marker.size());
}

}  // namespace

std::optional<std::string> readTextFile(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return text;
}

Json parseSceneJson(std::string_view text, const std::string& file) {
    const Json::parser_callback_t limitDepth = [&file](int depth, Json::parse_event_t, Json&) {
        if (depth > kMaxJsonDepth)
            fail(file, "", "bad JSON: values nest deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        return true;
    };
    try {
        return Json::parse(text.begin(), text.end(), limitDepth);
    } catch (const Json::parse_error& e) {
        fail(file, "", "bad JSON" + parseErrorText(e));
    }
}

}  // namespace engine::detail

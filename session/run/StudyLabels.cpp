/*
 * Builds the path of a visit's results folder from its start time and free text. The scene name
 * and each label pass through folderLabel, so none of them can bring in a path separator. The disk
 * is then probed for a name not in use; nothing is created here.
 */
#include "session/run/StudyLabels.h"

#include <system_error>

#include <fmt/format.h>

#include "codec/Utf8Text.h"

namespace session {

namespace {

bool keptAsIs(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.';
}

}  // namespace

std::string folderLabel(std::string_view text) {
    while (text.starts_with('.')) text.remove_prefix(1);
    std::string label;
    while (!text.empty()) {
        const size_t length = codec::utf8SequenceLength(text);
        const bool wide = length > 1;
        const size_t taken = wide ? length : 1;
        // A character goes in whole or not at all, so a label may end below the limit: with 31
        // bytes held, a two-byte character stops the loop.
        if (label.size() + taken > kFolderLabelBytes) break;
        if (wide)
            label.append(text.substr(0, length));
        else
            label += keptAsIs(text[0]) ? text[0] : '_';
        text.remove_prefix(taken);
    }
    return label;
}

std::filesystem::path visitFolderName(const std::filesystem::path& root, std::string_view scene,
                                      const StudyLabels& labels, const WallTime& start) {
    const engine::LocalDateTime& t = start.local;
    std::string name =
        fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", t.year, t.month, t.day, t.hour, t.minute, t.second);
    for (const std::string* label : {&labels.study, &labels.participant, &labels.condition})
        if (const std::string safe = folderLabel(*label); !safe.empty()) name += "-" + safe;
    std::string sceneName = folderLabel(std::filesystem::path(scene).stem().string());
    if (sceneName.empty()) sceneName = "scene";
    const std::filesystem::path folder = root / sceneName;
    std::error_code ignored;
    std::filesystem::path candidate = folder / name;
    // The first folder of a name has no number, so the second one gets "-2".
    for (int n = 2; std::filesystem::exists(candidate, ignored); ++n)
        candidate = folder / fmt::format("{}-{}", name, n);
    return candidate;
}

}  // namespace session

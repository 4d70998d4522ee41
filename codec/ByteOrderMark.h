#pragma once
// Text files from editors on some systems start with a UTF-8 byte-order mark; readers skip it.

#include <string_view>

namespace codec {

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The text without a leading byte-order mark.
inline std::string_view withoutByteOrderMark(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    return text;
}

}  // namespace codec

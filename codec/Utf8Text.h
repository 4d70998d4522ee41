#pragma once
// Text for records that must be valid UTF-8 (JSON, CSV) made from names that may not be: a file path is
// bytes, whatever its encoding. Valid UTF-8 passes unchanged; each byte that is not part of a valid
// sequence (a stray continuation, a cut or overlong sequence, a surrogate, beyond U+10FFFF) becomes the
// four characters "\xNN" (upper-case hex), so the record keeps the bytes as they are and stays readable.

#include <cstddef>
#include <string>
#include <string_view>

namespace codec {

size_t utf8SequenceLength(std::string_view text);  // of the valid sequence text starts with; 0: none there
std::string validUtf8(std::string_view text);      // the text with its invalid bytes escaped as above

}  // namespace codec

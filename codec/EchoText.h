#pragma once
// A value from outside (a path, a field of a file) shown in a one-line message: bounded, so a huge value
// gives a short line, and escaped, so no byte of it can act on the terminal or cut the line. Control
// characters (C0, DEL and C1, the ESC and CSI that start terminal sequences) are shown as "\xNN" (a tab
// as "\t"), invalid UTF-8 bytes as "\xNN" and a NUL as "\x00", so nothing after it is lost. Beyond
// kEchoLimit bytes of shown text the value is cut between characters and ends in "… (N bytes)", N being
// the whole value's length.

#include <cstddef>
#include <string>
#include <string_view>

namespace codec {

inline constexpr size_t kEchoLimit = 200;  // bytes of a value a message shows

std::string echo(std::string_view value);                // the value as a message shows it
std::string echo(std::string_view value, size_t limit);  // the same with another limit

}  // namespace codec

#pragma once
// Numbers on the command line, read the same way by every command: the whole argument in decimal, an
// integer for a count ("12") and a real number for a measure ("0.0635", "2e3"), finite and within the
// option's range. Hexadecimal, octal, spaces, signs where none is allowed, "nan" and "inf" are refused, and so
// is a value past its range, which is never wrapped or clamped. A refused value is one line naming the option
// and the value, and the command line exits with 2.

#include <optional>
#include <string>
#include <string_view>

#include <CLI/CLI.hpp>

namespace app {

// The range an option's number must fall in, both ends included; `unit` names what a real number measures
// (e.g. "seconds") in the help and the message, when that says more than "a number".
template <typename T>
struct NumberRange {
    T min;
    T max;
    const char* unit = nullptr;
};

// The number `text` spells in whole (int, unsigned, float or double); none for anything else.
template <typename T>
std::optional<T> parseNumber(std::string_view text);
// A check that its argument is such a number within `range`; its help reads "INT in [MIN - MAX]".
template <typename T>
CLI::Validator numberIn(NumberRange<T> range);
// Adds an option NAME whose number, checked by numberIn(range), goes to `value`; the option made. `value`
// keeps what it holds when the option is not given.
template <typename T>
CLI::Option* addNumberOption(CLI::App& command, const std::string& name, T& value, NumberRange<T> range,
                             const std::string& description);
// The option's default, shown in its help as "=VALUE".
template <typename T>
CLI::Option* showDefault(CLI::Option* option, T value);

}  // namespace app

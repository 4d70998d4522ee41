/*
 * Turns the text of a numeric option into a number and refuses everything that is not wholly one
 * within its range. addNumberOption() attaches numberIn() as the check and a callback that stores
 * the value; both go through parseNumber(), so what passes the check is exactly what the callback
 * can read. Ranges travel by value, while the destination is held by reference until the command
 * line is parsed.
 */
#include "app/NumberOption.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <type_traits>

#include <fmt/format.h>

#include "engine/JsonText.h"

namespace app {

namespace {

template <typename T>
constexpr bool kReal = std::is_floating_point_v<T>;

template <typename T>
const char* typeName() {
    if constexpr (kReal<T>)
        return "FLOAT";
    else
        return std::is_signed_v<T> ? "INT" : "UINT";
}

template <typename T>
std::string kindOfNumber(const NumberRange<T>& range) {
    if (range.unit) return fmt::format("a number of {}", range.unit);
    return kReal<T> ? "a number" : "a whole number";
}

// The help's name of what the range holds: the unit in capitals, else the kind of number.
template <typename T>
std::string rangeName(const NumberRange<T>& range) {
    // Here unsigned ranges read INT as well, though typeName() tells them apart as UINT.
    if (!range.unit) return kReal<T> ? "FLOAT" : "INT";
    std::string name(range.unit);
    // toupper() is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char first.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace

// from_chars ignores the locale, skips no spaces and takes no leading plus, so " 5" and "+5" fail;
// for an unsigned type "-1" fails too instead of wrapping.
template <typename T>
std::optional<T> parseNumber(std::string_view text) {
    T value{};
    const char* const end = text.data() + text.size();
    std::from_chars_result read{};
    if constexpr (kReal<T>)
        read = std::from_chars(text.data(), end, value, std::chars_format::general);
    else
        read = std::from_chars(text.data(), end, value);
    // The end pointer must be reached: "12abc" reads as 12 but stops at the "a", and "0x10" stops
    // at the "x" after reading 0. A number too large for T sets ec and is refused as well.
    if (text.empty() || read.ec != std::errc() || read.ptr != end) return std::nullopt;
    // from_chars reads "inf" and "nan" without an error, so they need a test of their own.
    if constexpr (kReal<T>)
        if (!std::isfinite(value)) return std::nullopt;
    return value;
}

// The validator keeps its own copy of the range, but `unit` is copied as a pointer and must
// outlive it, as a string literal does. An empty result means the argument passed; with a range of
// 1 to 10, "10" passes while "11" and "ten" both get the message.
template <typename T>
CLI::Validator numberIn(NumberRange<T> range) {
    return CLI::Validator(
        [range](std::string& input) -> std::string {
            const std::optional<T> value = parseNumber<T>(input);
            if (value && *value >= range.min && *value <= range.max) return {};
            return fmt::format("Value {} is not {} from {} to {}", engine::quote(input), kindOfNumber(range), range.min,
                               range.max);
        },
        fmt::format("{} in [{} - {}]", rangeName(range), range.min, range.max));
}

// The callback keeps a reference to `value`, so that variable must stay in place until parsing is
// over.
template <typename T>
CLI::Option* addNumberOption(CLI::App& command, const std::string& name, T& value, NumberRange<T> range,
                             const std::string& description) {
    // The check has passed by the time the callback runs, so the text is a number.
    return command
        .add_option_function<std::string>(
            name, [&value](const std::string& text) { value = *parseNumber<T>(text); }, description)
        ->type_name(typeName<T>())
        ->check(numberIn(range));
}

// Only the help's text is set; nothing is stored in the option's variable, so callers pass that
// variable's own starting value to keep the two in step.
template <typename T>
CLI::Option* showDefault(CLI::Option* option, T value) {
    return option->default_str(fmt::format("{}", value));
}

// The kinds of number the commands take.
template std::optional<int> parseNumber<int>(std::string_view);
// The template bodies live in this file alone, so another number type needs its own line in each
// of these four groups before other files can link against it.
template std::optional<unsigned> parseNumber<unsigned>(std::string_view);
template std::optional<float> parseNumber<float>(std::string_view);
template std::optional<double> parseNumber<double>(std::string_view);
template CLI::Validator numberIn<int>(NumberRange<int>);
template CLI::Validator numberIn<unsigned>(NumberRange<unsigned>);
template CLI::Validator numberIn<float>(NumberRange<float>);
template CLI::Validator numberIn<double>(NumberRange<double>);
template CLI::Option* addNumberOption<int>(CLI::App&, const std::string&, int&, NumberRange<int>, const std::string&);
template CLI::Option* addNumberOption<unsigned>(CLI::App&, const std::string&, unsigned&, NumberRange<unsigned>,
                                                const std::string&);
template CLI::Option* addNumberOption<float>(CLI::App&, const std::string&, float&, NumberRange<float>,
                                             const std::string&);
template CLI::Option* addNumberOption<double>(CLI::App&, const std::string&, double&, NumberRange<double>,
                                              const std::string&);
template CLI::Option* showDefault<int>(CLI::Option*, int);
template CLI::Option* showDefault<unsigned>(CLI::Option*, unsigned);
template CLI::Option* showDefault<float>(CLI::Option*, float);
template CLI::Option* showDefault<double>(CLI::Option*, double);

}  // namespace app

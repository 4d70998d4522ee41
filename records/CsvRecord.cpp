/*
 * Holds the parts of CSV record reading that don't depend on the row type. The readRecordFile()
 * template first has columnsAt() find the columns, then reads field by field, and turns the first
 * refused field into an error with badField().
 */
#include "records/CsvRecord.h"

#include <charconv>
#include <system_error>

#include <fmt/format.h>

namespace records {

namespace {

// The type of value sets the range: a number too large for an int fails there but may pass as
// int64.
template <class T>
bool whole(std::string_view field, T& value) {
    const char* end = field.data() + field.size();
    const auto [at, error] = std::from_chars(field.data(), end, value);
    return error == std::errc() && at == end && !field.empty();
}

}  // namespace

bool Text::read(std::string_view field, std::string& value) {
    value = field;
    return true;
}

bool Count::read(std::string_view field, std::int64_t& value) { return whole(field, value); }

bool Count::read(std::string_view field, int& value) { return whole(field, value); }

codec::Result<std::vector<std::optional<size_t>>> columnsAt(const CsvTable& table,
                                                            const std::vector<std::pair<std::string, bool>>& names,
                                                            const std::filesystem::path& file) {
    std::vector<std::optional<size_t>> at;
    // Results stay in the order of names, since the caller indexes them by declared column.
    for (const auto& [name, added] : names) {
        at.push_back(table.column(name));
        if (!at.back() && !added) return codec::FileError{file.string(), fmt::format("no column \"{}\"", name)};
    }
    return at;
}

codec::FileError badField(const std::filesystem::path& file, size_t row, std::string_view field, const char* column) {
    return codec::FileError{file.string(),
                            fmt::format("row {}: \"{}\" is not a value of column \"{}\"", row + 2, field, column)};
}

}  // namespace records

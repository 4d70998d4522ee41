#pragma once
// A CSV record declared once: its file's name and its columns, each a name and how a row's field is
// written and read back. The study writes its rows with fields(), the header with header(); a reader
// gets the rows back typed with readRecord(), every declared column found by its name. A column added
// or renamed in the declaration is written and read alike, so no reader falls out of step.
//
//   inline constexpr auto kThings = csvRecord("things.csv", column<Text, &Thing::name>("name"),
//                                                           column<Seconds, &Thing::time>("time"));
//
// A field's format is a type with write(value) and read(field, value) (false: not a value of its kind).

#include <array>
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "codec/Result.h"
#include "records/CsvFields.h"
#include "records/CsvTable.h"

namespace records {

struct Text {  // as is
    static std::string write(const std::string& value) { return value; }
    static bool read(std::string_view field, std::string& value);
};

struct Count {  // a whole number
    static std::string write(std::int64_t value) { return std::to_string(value); }
    static bool read(std::string_view field, std::int64_t& value);
    static bool read(std::string_view field, int& value);
};

template <int Places>
struct Decimal {  // fixed places (CsvFields.h's decimal())
    static std::string write(double value) { return decimal(value, Places); }
    static bool read(std::string_view field, double& value) { return readDecimal(field, value); }
};
using Seconds = Decimal<3>;

struct Money {  // whole cents written as the amount they make (CsvFields.h's cents())
    static std::string write(std::int64_t amount) { return cents(amount); }
    static bool read(std::string_view field, std::int64_t& amount) { return readCents(field, amount); }
};

template <class Format>
struct Optional {  // an empty field for none
    template <class T>
    static std::string write(const std::optional<T>& value) {
        return value ? Format::write(*value) : std::string();
    }
    template <class T>
    static bool read(std::string_view field, std::optional<T>& value) {
        if (field.empty()) return value.reset(), true;
        return Format::read(field, value.emplace());
    }
};

template <class Format>
struct Present {  // a value whenever the file has the column, an empty field too; none only without it (addedColumn)
    template <class T>
    static std::string write(const std::optional<T>& value) {
        return Format::write(value.value_or(T{}));
    }
    template <class T>
    static bool read(std::string_view field, std::optional<T>& value) {
        return Format::read(field, value.emplace());
    }
};

template <class Row>
struct Column {
    const char* name;
    std::string (*write)(const Row& row);
    bool (*read)(std::string_view field, Row& row);
    bool added = false;  // added after files were written: a file without it reads the row's default
};

template <class Row, size_t N>
struct CsvRecord {
    const char* file;  // its name in a results folder
    std::array<Column<Row>, N> columns;

    // The column of that name; in a constant expression, a name the record lacks does not compile.
    constexpr const Column<Row>& column(std::string_view name) const {
        for (const Column<Row>& c : columns)
            if (name == c.name) return c;
        throw std::invalid_argument("records::CsvRecord::column(): no such column");
    }
};

namespace detail {
template <class Member>
struct MemberOf;
template <class Row, class Value>
struct MemberOf<Value Row::*> {
    using RowType = Row;
};
}  // namespace detail

// The column `name` holding the row's `Member`, written and read in `Format`.
template <class Format, auto Member>
constexpr auto column(const char* name) {
    using Row = typename detail::MemberOf<decltype(Member)>::RowType;
    return Column<Row>{name, [](const Row& row) { return Format::write(row.*Member); },
                       [](std::string_view field, Row& row) { return Format::read(field, row.*Member); }};
}

// A column added to a record whose earlier files lack it, so that those stay readable.
template <class Format, auto Member>
constexpr auto addedColumn(const char* name) {
    auto added = column<Format, Member>(name);
    added.added = true;
    return added;
}

// The record of that file with the columns in their order in it.
template <class Row, class... Columns>
requires(std::same_as<Columns, Column<Row>>&&...) constexpr CsvRecord<Row, 1 + sizeof...(Columns)> csvRecord(
    const char* file, Column<Row> first, Columns... rest) {
    return {file, {first, rest...}};
}

template <class Row, size_t N>
std::vector<std::string> header(const CsvRecord<Row, N>& record) {  // the column names
    std::vector<std::string> names;
    for (const Column<Row>& c : record.columns) names.emplace_back(c.name);
    return names;
}

template <class Row, size_t N>
std::vector<std::string> fields(const CsvRecord<Row, N>& record, const Row& row) {  // the row's fields
    std::vector<std::string> written;
    written.reserve(N);
    for (const Column<Row>& c : record.columns) written.push_back(c.write(row));
    return written;
}

// Where each named column stands in the table, none for an added one it lacks; a FileError naming the
// file and the first other one missing.
codec::Result<std::vector<std::optional<size_t>>> columnsAt(const CsvTable& table,
                                                            const std::vector<std::pair<std::string, bool>>& names,
                                                            const std::filesystem::path& file);
// "row N: \"FIELD\" is not a value of column NAME", N counting the header as row 1.
codec::FileError badField(const std::filesystem::path& file, size_t row, std::string_view field, const char* column);

// The rows of the record in `file`, wherever it lies; a FileError naming the file when it cannot be read,
// lacks a column or holds a field its column cannot read.
template <class Row, size_t N>
codec::Result<std::vector<Row>> readRecordFile(const std::filesystem::path& file, const CsvRecord<Row, N>& record) {
    codec::Result<CsvTable> table = CsvTable::read(file);
    if (!table) return table.error();
    std::vector<std::pair<std::string, bool>> names;
    for (const Column<Row>& c : record.columns) names.emplace_back(c.name, c.added);
    const codec::Result<std::vector<std::optional<size_t>>> at = columnsAt(table.value(), names, file);
    if (!at) return at.error();
    std::vector<Row> rows(table.value().rows());
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < N; ++c) {
            if (!at.value()[c]) continue;
            const std::string& field = table.value().at(r, *at.value()[c]);
            if (!record.columns[c].read(field, rows[r])) return badField(file, r, field, record.columns[c].name);
        }
    return rows;
}

// The rows of the record's file in `folder`, as readRecordFile() reads them.
template <class Row, size_t N>
codec::Result<std::vector<Row>> readRecord(const std::filesystem::path& folder, const CsvRecord<Row, N>& record) {
    return readRecordFile(folder / record.file, record);
}

}  // namespace records

/*
 * Loads a CSV text whole and turns it into a header and rows of the same width. read fetches the
 * bytes and hands them to parse, which has splitRows cut the text in one pass and then checks the
 * shape. An unclosed quote, a missing header or a row of another width ends in an error, so a
 * returned table has a field for each header column in each row.
 */
#include "analysis/CsvTable.h"

#include <algorithm>

#include <fmt/format.h>

#include "codec/FileBytes.h"

namespace analysis {

namespace {

// Splits RFC 4180 text into rows of fields; none when a quoted field is never closed.
std::optional<std::vector<std::vector<std::string>>> splitRows(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;
    // True only before a field's first character. A quote later in an unquoted field is kept as
    // text, so a"b stays a"b.
    bool atFieldStart = true;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c != '"') {
                field += c;
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                // A doubled quote inside quotes is one literal quote, and the second is skipped:
                // "a""b" reads as a"b.
                field += '"';
                ++i;
            } else {
                quoted = false;
            }
            continue;
        }
        if (c == '"' && atFieldStart) {
            quoted = true;
            atFieldStart = false;
        } else if (c == ',') {
            row.push_back(std::move(field));
            field.clear();
            atFieldStart = true;
        } else if (c == '\n' || c == '\r') {
            // Without this skip the \n of a \r\n would add a row of one empty field.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            row.push_back(std::move(field));
            field.clear();
            rows.push_back(std::move(row));
            row.clear();
            atFieldStart = true;
        } else {
            field += c;
            atFieldStart = false;
        }
    }
    if (quoted) return std::nullopt;
    // A last line without its line end still counts.
    if (!atFieldStart || !row.empty()) {
        // Also reached after a final "a,": the row already holds a field, so the empty second one
        // is kept.
        row.push_back(std::move(field));
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

codec::Result<CsvTable> CsvTable::read(const std::filesystem::path& file) {
    codec::Result<std::vector<uint8_t>> bytes = codec::readFileBytes(file, kMaxFileBytes);
    if (!bytes) return bytes.error();
    const std::vector<uint8_t>& data = bytes.value();
    return parse(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), file.string());
}

codec::Result<CsvTable> CsvTable::parse(std::string_view text, const std::string& name) {
    std::optional<std::vector<std::vector<std::string>>> rows = splitRows(text);
    if (!rows) return codec::FileError{name, "a quoted field is never closed"};
    if (rows->empty()) return codec::FileError{name, "no header row"};
    CsvTable table;
    table.header_ = std::move(rows->front());
    for (size_t i = 1; i < rows->size(); ++i) {
        std::vector<std::string>& row = (*rows)[i];
        if (row.size() != table.header_.size())
            return codec::FileError{name, fmt::format("row {} has {} fields, the header {}", i + 1, row.size(),
                                                      table.header_.size())};
        table.rows_.push_back(std::move(row));
    }
    return table;
}

std::optional<size_t> CsvTable::column(std::string_view name) const {
    // With duplicate header names the first column wins.
    const auto at = std::find(header_.begin(), header_.end(), name);
    if (at == header_.end()) return std::nullopt;
    return static_cast<size_t>(at - header_.begin());
}

}  // namespace analysis

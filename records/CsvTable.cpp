/*
 * Turns CSV text into a header and rows of the header's width. The bytes of a file go through the
 * same parse as text does, which takes the first record as the header and moves the rest in as
 * rows. The first fault ends it with an error, so no partial table comes out.
 */
#include "records/CsvTable.h"

#include <algorithm>

#include <fmt/format.h>

#include "codec/CsvRecords.h"
#include "codec/FileBytes.h"

namespace records {

codec::Result<CsvTable> CsvTable::read(const std::filesystem::path& file) {
    codec::Result<std::vector<uint8_t>> bytes = codec::readFileBytes(file, kMaxFileBytes);
    if (!bytes) return bytes.error();
    const std::vector<uint8_t>& data = bytes.value();
    return parse(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), file.string());
}

codec::Result<CsvTable> CsvTable::parse(std::string_view text, const std::string& name) {
    codec::CsvTable read = codec::readCsv(text);
    if (!read.error.empty()) return codec::FileError{name, fmt::format("line {}: {}", read.errorLine, read.error)};
    if (read.records.empty()) return codec::FileError{name, "no header row"};
    CsvTable table;
    table.header_ = std::move(read.records.front().fields);
    for (size_t i = 1; i < read.records.size(); ++i) {
        codec::CsvRecord& record = read.records[i];
        // Equal widths let one index from column() serve every row in at(), which checks no
        // bounds: under a header of 3 fields, a row of 2 or 4 is refused.
        if (record.fields.size() != table.header_.size())
            return codec::FileError{name, fmt::format("line {} has {} fields, the header {}", record.line,
                                                      record.fields.size(), table.header_.size())};
        table.rows_.push_back(std::move(record.fields));
    }
    return table;
}

std::optional<size_t> CsvTable::column(std::string_view name) const {
    // The match is exact, case included; of two columns with the same name the first is found.
    const auto at = std::find(header_.begin(), header_.end(), name);
    if (at == header_.end()) return std::nullopt;
    return static_cast<size_t>(at - header_.begin());
}

}  // namespace records

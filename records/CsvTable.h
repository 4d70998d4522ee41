#pragma once
// A study table read back: the rows of a CSV file as the study writer writes them, read by the codec's
// CSV reader (RFC 4180 quoting, LF or CRLF line ends), its first row the header. Fields are looked up by
// column name.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "codec/Result.h"

namespace records {

class CsvTable {
public:
    // Hours of samples at every frame are far less; a larger file is refused before it is read.
    static constexpr uint64_t kMaxFileBytes = uint64_t{1} << 30;

    // The file's rows; a FileError naming the file when it cannot be read, has no header, an open quote
    // or a row whose field count differs from the header's.
    static codec::Result<CsvTable> read(const std::filesystem::path& file);
    // The same from text; `name` is the subject of its errors.
    static codec::Result<CsvTable> parse(std::string_view text, const std::string& name);

    size_t rows() const { return rows_.size(); }                // rows after the header
    std::optional<size_t> column(std::string_view name) const;  // its index; none when absent
    const std::string& at(size_t row, size_t column) const { return rows_[row][column]; }
    const std::vector<std::string>& header() const { return header_; }

private:
    std::vector<std::string> header_;
    std::vector<std::vector<std::string>> rows_;
};

}  // namespace records

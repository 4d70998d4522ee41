#pragma once
// Reading a table from comma-separated text as spreadsheets save it: RFC 4180 quoting (a field in
// double quotes may hold commas, line breaks and doubled quotes), CRLF or LF line ends, a leading
// byte-order mark skipped, blank lines skipped. Every record keeps the line it starts on, so a
// reader can name the line of a bad value.

#include <string>
#include <string_view>
#include <vector>

namespace codec {

struct CsvRecord {
    int line = 0;  // 1 for the first line of the text
    std::vector<std::string> fields;
};

struct CsvTable {
    std::vector<CsvRecord> records;  // in text order; the first is the header, if the text has one
    std::string error;               // empty, or why the text stops being a table
    int errorLine = 0;               // the line the fault starts on
};

CsvTable readCsv(std::string_view text);  // what is read up to a fault, and the fault

}  // namespace codec

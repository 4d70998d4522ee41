#pragma once
// One study table as a CSV file that grows as the visit goes: a header row, then rows of fields,
// comma-separated, LF line ends, UTF-8 without a byte-order mark (see records/CsvFields.h for the fields).
// The file is appended to and never truncated. Rows wait in memory until flushed; flushDue()
// flushes once a second of the caller's clock, so a killed process loses at most the last second.
//
// The first failure to write is returned once; from then on the table takes no more rows, and what
// reached the file stays there whole up to the last flushed row.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "codec/AppendFile.h"
#include "codec/Result.h"

namespace study {

class CsvWriter {
public:
    static constexpr double kFlushSeconds = 1.0;  // the longest a row waits in memory

    // Creates the file, or appends to it, and writes the header row into it at once.
    static codec::Result<CsvWriter> open(const std::filesystem::path& file, const std::vector<std::string>& header);

    codec::Status row(const std::vector<std::string>& fields);  // quotes each field as it needs
    codec::Status flushDue(double now);  // flushes when kFlushSeconds have passed since the last flush
    codec::Status flush();               // hands every row to the OS
    bool failed() const { return failed_; }
    const std::filesystem::path& path() const { return file_.path(); }

private:
    explicit CsvWriter(codec::AppendFile file) : file_(std::move(file)) {}
    codec::Status written(codec::Status status);  // notes a failure; later calls then do nothing

    codec::AppendFile file_;
    std::string line_;  // the row being built, kept to reuse its memory
    double lastFlush_ = 0.0;
    bool failed_ = false;
};

}  // namespace study

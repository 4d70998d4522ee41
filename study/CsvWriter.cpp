/*
 * Each row is built as one line and appended to the file, and the outcome of every append and
 * flush goes through written(), which sets failed_ for good on the first failure.
 */
#include "study/CsvWriter.h"

#include <cstdint>
#include <span>

#include "records/CsvFields.h"

namespace study {

namespace {

std::span<const uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

codec::Result<CsvWriter> CsvWriter::open(const std::filesystem::path& file, const std::vector<std::string>& header) {
    codec::Result<codec::AppendFile> opened = codec::AppendFile::open(file);
    if (!opened) return opened.error();
    CsvWriter writer(std::move(opened).value());
    if (codec::Status status = writer.row(header); !status) return status.error();
    if (codec::Status status = writer.flush(); !status) return status.error();
    return writer;
}

codec::Status CsvWriter::row(const std::vector<std::string>& fields) {
    // Success is reported once the table has failed, so a caller that logs errors logs this one
    // once and may go on calling.
    if (failed_) return {};
    line_.clear();
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line_ += ',';
        line_ += records::csvField(fields[i]);
    }
    line_ += '\n';
    return written(file_.append(bytesOf(line_)));
}

codec::Status CsvWriter::flushDue(double now) {
    if (now - lastFlush_ < kFlushSeconds) return {};
    // The time is kept even if the flush fails. It starts at 0, so on a clock that starts at 0 the
    // first flush falls due at one second.
    lastFlush_ = now;
    return flush();
}

codec::Status CsvWriter::flush() {
    if (failed_) return {};
    return written(file_.flush());
}

codec::Status CsvWriter::written(codec::Status status) {
    if (!status) failed_ = true;
    return status;
}

}  // namespace study

#pragma once
// Keeps the lines of a run's log as they are printed, "[level] text (object)", for the results'
// log file.

#include <cstddef>
#include <filesystem>
#include <string>

#include "codec/Result.h"
#include "engine/Log.h"

namespace session {

std::string logLine(const engine::LogEntry& entry);  // "[level] text (object)", without a line feed

class LogFile final : public engine::LogSink {
public:
    void write(const engine::LogEntry& entry) override;
    const std::string& text() const { return text_; }  // every line so far, each ended by a line feed
    size_t lines() const { return lines_; }
    codec::Status save(const std::filesystem::path& file) const;  // whole or not at all; the error names the file

private:
    std::string text_;
    size_t lines_ = 0;
};

}  // namespace session

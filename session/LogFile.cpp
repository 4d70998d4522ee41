/*
 * Gathers log entries as text in memory; nothing reaches the disk until save() writes all of it.
 */
#include "session/LogFile.h"

#include <cstdint>
#include <span>

#include <fmt/format.h>

#include "codec/AtomicFile.h"

namespace session {

std::string logLine(const engine::LogEntry& entry) {
    std::string line = fmt::format("[{}] {}", engine::logLevelName(entry.level), entry.text);
    if (!entry.context.empty()) line += fmt::format(" ({})", entry.context);
    return line;
}

void LogFile::write(const engine::LogEntry& entry) {
    text_ += logLine(entry);
    text_ += '\n';
    // Counts entries, so a text with line feeds of its own still adds one.
    ++lines_;
}

codec::Status LogFile::save(const std::filesystem::path& file) const {
    return codec::AtomicFile::writeText(file, text_);
}

}  // namespace session

/*
 * Writes each log entry as one line to the stream its level selects, and keeps the counts that a
 * run's closing summary reads.
 */
#include "session/LogPrinter.h"

#include <ostream>

#include <fmt/format.h>
#include <fmt/ostream.h>

namespace session {

void LogPrinter::write(const engine::LogEntry& entry) {
    if (entry.level == engine::LogLevel::Warning) ++warnings_;
    if (entry.level == engine::LogLevel::Error) ++errors_;
    if (entry.level == engine::LogLevel::Info && !printInfo_) return;
    std::ostream& stream = entry.level == engine::LogLevel::Info ? out_ : err_;
    fmt::print(stream, "[{}] {}", engine::logLevelName(entry.level), entry.text);
    if (!entry.context.empty()) fmt::print(stream, " ({})", entry.context);
    // The flush puts the line out at once, even if the run dies right after it.
    stream << std::endl;
}

}  // namespace session

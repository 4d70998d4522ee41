/*
 * Turns each message into a LogEntry and hands it to every attached sink in the order they were
 * added. The level helpers all go through Log::write(), which makes the entry once for all sinks.
 * Sinks are held as plain pointers, so each must be removed before it is destroyed; LogCapture
 * does this in its destructor.
 */
#include "engine/Log.h"

#include <algorithm>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include "engine/SceneObject.h"

namespace engine {

void Log::info(std::string_view text, const SceneObject* context) { write(LogLevel::Info, text, context); }
void Log::warning(std::string_view text, const SceneObject* context) { write(LogLevel::Warning, text, context); }
void Log::error(std::string_view text, const SceneObject* context) { write(LogLevel::Error, text, context); }

void Log::write(LogLevel level, std::string_view text, const SceneObject* context) {
    // The path is resolved to text here, so a kept entry stays readable after the context object
    // is gone.
    const LogEntry entry{level, std::string(text), context ? context->path() : std::string()};
    // A sink may detach itself while writing; walk a copy.
    for (LogSink* sink : std::vector(sinks_)) sink->write(entry);
}

void Log::addSink(LogSink& sink) {
    // Adding a sink twice has no effect, so it gets each entry once and one removal detaches it.
    if (std::find(sinks_.begin(), sinks_.end(), &sink) == sinks_.end()) sinks_.push_back(&sink);
}

void Log::removeSink(LogSink& sink) { std::erase(sinks_, &sink); }

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    // Reached only by a value outside the enum.
    return "info";
}

ConsoleLogSink::ConsoleLogSink() {
    // Built directly, the logger stays out of spdlog's global registry, so a second console sink
    // does not clash over the name.
    logger_ = std::make_shared<spdlog::logger>("aisle", std::make_shared<spdlog::sinks::stderr_sink_mt>());
    logger_->set_pattern("[%l] %v");
    logger_->set_level(spdlog::level::info);
}

void ConsoleLogSink::write(const LogEntry& entry) {
    const spdlog::level::level_enum level = entry.level == LogLevel::Error     ? spdlog::level::err
                                            : entry.level == LogLevel::Warning ? spdlog::level::warn
                                                                               : spdlog::level::info;
    // The text goes in as an argument, never as the format string, so braces in a message print as
    // they are.
    if (entry.context.empty())
        logger_->log(level, "{}", entry.text);
    else
        logger_->log(level, "{} ({})", entry.text, entry.context);
}

std::vector<std::string> LogCapture::texts() const {
    std::vector<std::string> out;
    for (const auto& e : entries_) out.push_back(e.text);
    return out;
}

std::vector<std::string> LogCapture::texts(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (e.level == level) out.push_back(e.text);
    return out;
}

// Compares the whole text; a mere part of a message does not match.
bool LogCapture::contains(std::string_view text) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.text == text; });
}

}  // namespace engine

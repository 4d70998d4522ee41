#pragma once
// The engine log: information, warnings and errors with their exact text and an optional context
// object. Sinks receive every entry; the console sink writes through spdlog, a LogCapture keeps
// the entries for tests and for the visit's log file.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace spdlog {
class logger;
}

namespace engine {

class SceneObject;

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string text;     // exactly as the caller wrote it
    std::string context;  // path of the context object, or empty
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(const LogEntry& entry) = 0;
};

class Log {
public:
    void info(std::string_view text, const SceneObject* context = nullptr);
    void warning(std::string_view text, const SceneObject* context = nullptr);
    void error(std::string_view text, const SceneObject* context = nullptr);
    void write(LogLevel level, std::string_view text, const SceneObject* context = nullptr);

    void addSink(LogSink& sink);  // borrowed until removed
    void removeSink(LogSink& sink);

private:
    std::vector<LogSink*> sinks_;
};

// Writes entries to the process's standard error through spdlog: "[warning] text (context)".
class ConsoleLogSink final : public LogSink {
public:
    ConsoleLogSink();
    void write(const LogEntry& entry) override;

private:
    std::shared_ptr<spdlog::logger> logger_;
};

// Keeps every entry written while it is attached to a log.
class LogCapture final : public LogSink {
public:
    explicit LogCapture(Log& log) : log_(log) { log_.addSink(*this); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture() override { log_.removeSink(*this); }

    void write(const LogEntry& entry) override { entries_.push_back(entry); }
    const std::vector<LogEntry>& entries() const { return entries_; }
    std::vector<std::string> texts() const;                // the texts, in order
    std::vector<std::string> texts(LogLevel level) const;  // the texts of one level
    bool contains(std::string_view text) const;            // an entry with exactly this text
    void clear() { entries_.clear(); }

private:
    Log& log_;
    std::vector<LogEntry> entries_;
};

const char* logLevelName(LogLevel level);  // "info", "warning", "error"

}  // namespace engine

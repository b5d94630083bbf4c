// The engine's console log: plain, formatted, warning, error and exception entries.
// Entries go to stderr and to any capture that is installed (tests read them back).
#pragma once
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogType { Log, Warning, Error, Exception };

struct LogEntry {
    LogType type;
    std::string message;
};

class Debug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogException(const std::exception& e);
    static void Write(LogType type, std::string_view message);

    // Echo to stderr (on by default; tests may turn it off to keep output short).
    static void SetEcho(bool echo);
};

// Collects every console entry written while it lives; nests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    bool Contains(std::string_view text) const;
    size_t Count(std::string_view text) const;
    // Index of the first entry containing text at or after from; -1 if none.
    int IndexOf(std::string_view text, int from = 0) const;
    void Clear() { entries_.clear(); }

private:
    friend class Debug;
    std::vector<LogEntry> entries_;
};

}  // namespace Engine

// The framework's log: debug, info, warning, error and fatal entries with "{0}" formatting.
// Entries are written to the engine console with their level; Engine::LogCapture sees them.
#pragma once
#include <string>
#include <string_view>

#include "Framework/Text.h"

namespace GameFramework {

enum class LogLevel { Debug, Info, Warning, Error, Fatal };

class Log {
public:
    static void Write(LogLevel level, std::string_view message);

    template <class... A>
    static void Debug(std::string_view format, const A&... args) {
        Write(LogLevel::Debug, Text::Format(format, args...));
    }
    template <class... A>
    static void Info(std::string_view format, const A&... args) {
        Write(LogLevel::Info, Text::Format(format, args...));
    }
    template <class... A>
    static void Warning(std::string_view format, const A&... args) {
        Write(LogLevel::Warning, Text::Format(format, args...));
    }
    template <class... A>
    static void Error(std::string_view format, const A&... args) {
        Write(LogLevel::Error, Text::Format(format, args...));
    }
    template <class... A>
    static void Fatal(std::string_view format, const A&... args) {
        Write(LogLevel::Fatal, Text::Format(format, args...));
    }
};

}  // namespace GameFramework

/*
 * Every log call ends in Write, which escapes the message once and hands the same line to each
 * registered capture and, if echo is on, to stderr. Captures register themselves on construction
 * and leave on destruction, so they can overlap in any order. One mutex guards the capture list
 * and the echo flag.
 */
#include "Engine/Debug.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace Engine {
namespace {
std::mutex g_mutex;
std::vector<LogCapture*> g_captures;
bool g_echo = true;

const char* Prefix(LogType t) {
    switch (t) {
        case LogType::Log:
            return "";
        case LogType::Warning:
            return "[Warning] ";
        case LogType::Error:
            return "[Error] ";
        case LogType::Exception:
            return "[Exception] ";
    }
    return "";
}
// One entry is one line: text from outside (payloads, replies, tables) may hold line breaks or
// terminal control sequences, which are written as escapes instead.
std::string EscapeControls(std::string_view message) {
    std::string out;
    out.reserve(message.size());
    for (char ch : message) {
        unsigned char c = static_cast<unsigned char>(ch);
        // Going through unsigned char keeps bytes from 0x80 up out of the control range, so UTF-8
        // text passes unchanged.
        if (c >= 0x20 && c != 0x7f) {
            out += ch;
            continue;
        }
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default: {
                static const char* hex = "0123456789abcdef";
                out += "\\x";
                // Two hex digits, high half first: the escape byte 0x1b is written as \x1b.
                out += hex[c >> 4];
                out += hex[c & 15];
            }
        }
    }
    return out;
}
}  // namespace

void Debug::Write(LogType type, std::string_view message) {
    // Escaping needs no shared state, so it is done before taking the lock.
    const std::string line = EscapeControls(message);
    std::lock_guard lock(g_mutex);
    // Captures store the escaped text without the level prefix; a search for a message with a line
    // break must look for a backslash and an n.
    for (LogCapture* c : g_captures) c->entries_.push_back({type, line});
    if (g_echo) std::fprintf(stderr, "%s%s\n", Prefix(type), line.c_str());
}

void Debug::Log(std::string_view message) {
    Write(LogType::Log, message);
}
void Debug::LogWarning(std::string_view message) {
    Write(LogType::Warning, message);
}
void Debug::LogError(std::string_view message) {
    Write(LogType::Error, message);
}
void Debug::LogException(const std::exception& e) {
    Write(LogType::Exception, e.what());
}
void Debug::SetEcho(bool echo) {
    std::lock_guard lock(g_mutex);
    g_echo = echo;
}

LogCapture::LogCapture() {
    std::lock_guard lock(g_mutex);
    g_captures.push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(g_mutex);
    // Removes this capture by address wherever it stands, so Write no longer reaches it once the
    // destructor has run.
    std::erase(g_captures, this);
}

bool LogCapture::Contains(std::string_view text) const {
    return IndexOf(text) >= 0;
}

size_t LogCapture::Count(std::string_view text) const {
    size_t n = 0;
    for (auto& e : entries_)
        if (e.message.find(text) != std::string::npos) ++n;
    return n;
}

int LogCapture::IndexOf(std::string_view text, int from) const {
    // A negative start is treated as 0, and one past the end finds nothing.
    for (size_t i = from < 0 ? 0 : static_cast<size_t>(from); i < entries_.size(); ++i)
        if (entries_[i].message.find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
}

}  // namespace Engine

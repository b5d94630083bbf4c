// The one reader of JSON from outside the program (files in the user data directory, payloads,
// replies): bytes are refused above a size cap and documents nested deeper than a depth limit
// before the parser sees them, so a hostile file can neither exhaust the stack nor the memory.
#pragma once
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace GameFramework::JsonReader {

// No file or record of the game nests deeper than a handful of levels.
constexpr int kMaxDepth = 64;
// Settings, preferences and similar small stores.
constexpr size_t kMaxSmallFileBytes = 1u << 20;

enum class Status {
    Ok,
    Missing,    // no such file
    ReadError,  // the file exists but can not be read now (permissions, I/O): not its content's fault
    TooLarge,
    TooDeep,
    NotJson,
};

// Short words for a log line: "it is too large", ...
const char* Describe(Status status);

// True when no array or object in text is nested deeper than limit (strings are skipped).
bool NestingWithin(std::string_view text, int limit = kMaxDepth);

struct FileBytes {
    Status status = Status::Missing;
    std::string bytes;
    std::string error;  // the system's reason for a ReadError
};
// Reads a whole file, refusing it unread when it is larger than maxBytes.
FileBytes ReadFile(const std::string& path, size_t maxBytes);

// Parses text within the limits; the status tells why nothing came back.
template <class J = nlohmann::json>
std::optional<J> Parse(std::string_view text, size_t maxBytes, int maxDepth = kMaxDepth, Status* why = nullptr) {
    auto fail = [&](Status s) -> std::optional<J> {
        if (why) *why = s;
        return std::nullopt;
    };
    if (text.size() > maxBytes) return fail(Status::TooLarge);
    if (!NestingWithin(text, maxDepth)) return fail(Status::TooDeep);
    J doc = J::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) return fail(Status::NotJson);
    if (why) *why = Status::Ok;
    return doc;
}

template <class J = nlohmann::json>
struct FileResult {
    Status status = Status::Missing;
    J value;
    std::string error;
};

// Reads and parses a file; value is set only when status is Ok.
template <class J = nlohmann::json>
FileResult<J> ReadFileJson(const std::string& path, size_t maxBytes, int maxDepth = kMaxDepth) {
    FileResult<J> out;
    FileBytes file = ReadFile(path, maxBytes);
    out.status = file.status;
    out.error = std::move(file.error);
    if (file.status != Status::Ok) return out;
    Status why = Status::Ok;
    if (auto doc = Parse<J>(file.bytes, maxBytes, maxDepth, &why)) out.value = std::move(*doc);
    out.status = why;
    return out;
}

}  // namespace GameFramework::JsonReader

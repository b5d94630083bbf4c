// Whole-file reads and crash-safe writes for every persistent file of the game.
// A write goes to a temporary file in the same directory, is flushed to disk, renamed over the
// old file and the directory is synced, so a crash leaves either the old or the new bytes.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace GameFramework {

class AtomicFile {
public:
    // Returns false when the file can not be written; the old file is then untouched. The failure
    // is logged, unless error is given: it then gets the errno and the caller reports it.
    static bool Write(const std::string& path, std::string_view bytes, int* error = nullptr);
    // Nothing when the file does not exist, can not be read, is larger than maxBytes or is not a
    // regular file (a named pipe or a device is refused before it could block); why gets the reason.
    static std::optional<std::string> ReadAll(const std::string& path, size_t maxBytes = kMaxReadBytes,
                                              std::string* why = nullptr);
    // No file of the game comes near this.
    static constexpr size_t kMaxReadBytes = 256u << 20;
    // Appends bytes to a regular file (created when missing), never blocking on a special file.
    static bool Append(const std::string& path, std::string_view bytes, std::string* why = nullptr);
    // Creates the directory and its parents; false (with the system's reason in why, and logged)
    // when that fails. Never throws: a too long name or a link loop is a plain failure.
    static bool EnsureDirectory(const std::string& dir, std::string* why = nullptr);
    static bool Exists(const std::string& path);
    static bool IsDirectory(const std::string& path);
    // Renames path to "<path>.<suffix>" (never overwriting: a number is added while
    // the name is taken) and syncs the directory.
    // Returns the new name, or an empty text on failure.
    static std::string MoveAside(const std::string& path, const std::string& suffix);
    // Removes the temporaries that writers of path killed mid-write left behind.
    static void RemoveStaleTemporaries(const std::string& path);
    // Copies src over dst atomically.
    static bool Copy(const std::string& src, const std::string& dst);
};

}  // namespace GameFramework

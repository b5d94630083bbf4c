// Whole-file reads and crash-safe writes for every persistent file of the game.
// A write goes to a temporary file in the same directory, is flushed to disk, renamed over the
// old file and the directory is synced, so a crash leaves either the old or the new bytes.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace GameFramework {

class AtomicFile {
public:
    // Returns false (and logs) when the file can not be written; the old file is then untouched.
    static bool Write(const std::string& path, std::string_view bytes);
    // Nothing when the file does not exist or can not be read.
    static std::optional<std::string> ReadAll(const std::string& path);
    // Creates the directory and its parents; false when that fails.
    static bool EnsureDirectory(const std::string& dir);
    static bool Exists(const std::string& path);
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

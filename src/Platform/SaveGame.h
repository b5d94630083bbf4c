// The save-game serializer: named entries in a named JSON file in the user data directory.
// Writes are atomic and keep the previous good file as "<file>.bak"; a file that can not be
// read is moved aside under a time-stamped name (never overwritten) before the backup is tried.
#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

class SaveGame {
public:
    using Json = nlohmann::ordered_json;
    // Takes an entry and keeps what it needs; false when the entry is unusable (wrong types),
    // which makes the whole file count as unreadable.
    using Decoder = std::function<bool(const Json& entry)>;

    enum class LoadOutcome {
        Loaded = 0,            // the entry came from the file
        LoadedFromBackup = 1,  // the file was missing or unreadable, the backup had the entry
        NoFile = 2,            // neither file nor backup: a first start
        NoEntry = 3,           // a readable file without the entry
        Unreadable = 4,        // file and backup unusable; the caller keeps its defaults
        Unavailable = 5,       // the file could not be read for a reason other than its content (rights,
                               // I/O): left as it is, and every save to it is refused for the run
    };

    // Why the last Save failed, in a word the player can be told.
    enum class Problem {
        None = 0,
        DiskFull = 1,  // no space or quota left
        ReadOnly = 2,  // a read-only disk or no write permission
        Blocked = 3,   // the file is in the way: unreadable in this run, or not a plain file
        Other = 4,
    };

    // Reads entry key of fileName. decode is called at most once per file tried.
    static LoadOutcome Load(const std::string& key, const std::string& fileName, const Decoder& decode);
    // Replaces entry key of fileName, keeping its other entries. False (and logged) on failure.
    // A backup that can not be written is logged (once while it keeps failing) and never stops
    // the save; it is tried again at the next one.
    static bool Save(const std::string& key, const Json& value, const std::string& fileName);
    // The cause of the last failed Save of this run; None after one that worked.
    static Problem LastProblem();
    static Problem ProblemOf(int error);
    // True after a load found the file unreadable for now: saves to it are refused.
    static bool IsWriteBlocked(const std::string& fileName);
    static bool KeyExists(const std::string& key, const std::string& fileName);

    static std::string FilePath(const std::string& fileName);
    static std::string BackupPath(const std::string& fileName);

    // The bytes of a save file as a JSON object; nothing when they are not one.
    static std::optional<Json> ParseFile(std::string_view bytes);
    // Larger files are refused unread: no save comes near this.
    static constexpr size_t MaxFileBytes = 64u << 20;
};

}  // namespace Platform

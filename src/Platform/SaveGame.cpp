/*
 * Stores named entries in JSON files, each with a backup beside it, so that a crash or a damaged
 * file costs little progress. Load tries the main file and then the backup, handing the entry to
 * the caller's decoder. Files with bad content are moved aside; when one can not be read for
 * another reason, the save path goes into a set that Save checks first. Save merges one entry into
 * the document on disk, puts the old bytes into the backup and then replaces the main file. The
 * result of the latest Save is kept for LastProblem.
 */
#include "Platform/SaveGame.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>

#include "Engine/Device.h"
#include "Framework/AtomicFile.h"
#include "Framework/JsonReader.h"
#include "Framework/Log.h"

namespace Platform {
namespace fs = std::filesystem;
using GameFramework::AtomicFile;
using GameFramework::Log;

namespace {

// "yyyyMMddTHHmmssZ" of the current UTC time, for the names of moved-aside files.
std::string UtcStamp() {
    // A tick is 100 nanoseconds, counted from 0001-01-01.
    constexpr int64_t ticksPerSecond = 10000000;
    constexpr int64_t unixEpochDays = 719162;  // 0001-01-01 to 1970-01-01
    int64_t seconds = Engine::Device::UtcNowTicks() / ticksPerSecond;
    // Days are recounted from 0000-03-01. With years starting in March the leap day comes last, so
    // it does not shift the months before it. 1970-01-01 is day 719162 of the clock and gives z =
    // 719468.
    int64_t z = seconds / 86400 - unixEpochDays + 719468;
    int64_t secOfDay = seconds % 86400;
    // The calendar repeats every 400 years, or 146097 days. z = 719468 gives era 4 and doe 135080,
    // the day within that era.
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    // Takes out the leap days so that a plain division by 365 finds the year: 134991 / 365 = 369
    // in the example, which leaves doy = 306.
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March = 0, and (153 * mp + 2) / 5 is the number of days before month mp,
    // such as 31 for April. Day 306 gives mp = 10 and d = 1.
    int64_t mp = (5 * doy + 2) / 153;
    int64_t d = doy - (153 * mp + 2) / 5 + 1;
    int64_t m = mp < 10 ? mp + 3 : mp - 9;
    // January and February close the March-based year, so they belong to the next calendar year:
    // 369 + 1600 + 1 = 1970.
    int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04lld%02lld%02lldT%02lld%02lld%02lldZ", static_cast<long long>(y),
                  static_cast<long long>(m), static_cast<long long>(d), static_cast<long long>(secOfDay / 3600),
                  static_cast<long long>(secOfDay / 60 % 60), static_cast<long long>(secOfDay % 60));
    return buf;
}

// Files whose read failed for a reason other than their content: left alone for the run.
std::set<std::string>& Unavailable() {
    // Full paths of main save files. Nothing takes a path out again, so a refusal lasts until the
    // process ends.
    static std::set<std::string> files;
    return files;
}
std::mutex& UnavailableMutex() {
    static std::mutex m;
    return m;
}
bool IsUnavailable(const std::string& path) {
    std::lock_guard l(UnavailableMutex());
    return Unavailable().count(path) > 0;
}
void MarkUnavailable(const std::string& path) {
    std::lock_guard l(UnavailableMutex());
    Unavailable().insert(path);
}

// Missing and Bad send Load on to the backup; Unavailable ends the load. Good alone does not mean
// the entry was found, which hadEntry tells.
enum class FileState { Missing, Good, Bad, Unavailable };

// Tries one file: Good when it parsed and the entry (if present) decoded.
FileState TryFile(const std::string& path, const std::string& key, const SaveGame::Decoder& decode, bool& hadEntry,
                  std::string& reason) {
    // Load passes the same variable for both files, so an earlier result must not linger.
    hadEntry = false;
    namespace JsonReader = GameFramework::JsonReader;
    auto file = JsonReader::ReadFile(path, SaveGame::MaxFileBytes);
    if (file.status == JsonReader::Status::Missing) return FileState::Missing;
    if (file.status == JsonReader::Status::ReadError) {
        reason = file.error;
        return FileState::Unavailable;
    }
    // Any other failed status is blamed on the content, which lets Load move the file aside.
    if (file.status != JsonReader::Status::Ok) {
        reason = JsonReader::Describe(file.status);
        return FileState::Bad;
    }
    JsonReader::Status why = JsonReader::Status::Ok;
    auto doc = JsonReader::Parse<SaveGame::Json>(file.bytes, SaveGame::MaxFileBytes, JsonReader::kMaxDepth, &why);
    if (!doc || !doc->is_object()) {
        reason = doc ? "it is not a save file" : JsonReader::Describe(why);
        return FileState::Bad;
    }
    auto it = doc->find(key);
    if (it == doc->end()) return FileState::Good;
    // One entry the decoder refuses condemns the whole file, so that the backup gets its chance.
    if (!decode(*it)) {
        reason = "entry '" + key + "' does not fit the record";
        return FileState::Bad;
    }
    hadEntry = true;
    return FileState::Good;
}

std::atomic<SaveGame::Problem> g_lastProblem{SaveGame::Problem::None};
// One flag for all save files, kept between saves so that only a change between working and
// failing is logged.
std::atomic<bool> g_backupFailing{false};

// Records the cause and returns false, so Save can leave with both in one statement.
bool Failed(SaveGame::Problem problem) {
    g_lastProblem = problem;
    return false;
}

std::string MoveAside(const std::string& path) {
    return AtomicFile::MoveAside(path, "corrupt-" + UtcStamp());
}

}  // namespace

std::string SaveGame::FilePath(const std::string& fileName) {
    return (fs::path(Engine::Device::PersistentDataPath()) / fileName).string();
}

std::string SaveGame::BackupPath(const std::string& fileName) {
    return FilePath(fileName) + ".bak";
}

std::optional<SaveGame::Json> SaveGame::ParseFile(std::string_view bytes) {
    auto doc = GameFramework::JsonReader::Parse<Json>(bytes, MaxFileBytes);
    if (!doc || !doc->is_object()) return std::nullopt;
    return doc;
}

bool SaveGame::IsWriteBlocked(const std::string& fileName) {
    return IsUnavailable(FilePath(fileName));
}

SaveGame::LoadOutcome SaveGame::Load(const std::string& key, const std::string& fileName, const Decoder& decode) {
    const std::string path = FilePath(fileName);
    const std::string backup = BackupPath(fileName);
    AtomicFile::RemoveStaleTemporaries(path);
    AtomicFile::RemoveStaleTemporaries(backup);

    bool hadEntry = false;
    std::string reason;
    FileState main = TryFile(path, key, decode, hadEntry, reason);
    // A readable file without the entry settles the matter: the backup is not asked, since it
    // would hold an older state.
    if (main == FileState::Good) return hadEntry ? LoadOutcome::Loaded : LoadOutcome::NoEntry;
    if (main == FileState::Unavailable) {
        // The newest progress may well be in there: neither move it aside nor let an older
        // state be saved over it in this run.
        MarkUnavailable(path);
        Log::Error(
            "Save file '{0}' can not be read now ({1}); it is left as it is and nothing will be saved "
            "in this run.",
            path, reason);
        return LoadOutcome::Unavailable;
    }
    if (main == FileState::Bad) {
        std::string aside = MoveAside(path);
        Log::Error("Save file '{0}' is unreadable ({1}); kept as '{2}'.", path, reason, aside.empty() ? path : aside);
    }

    FileState back = TryFile(backup, key, decode, hadEntry, reason);
    // A good backup without the entry falls through to the outcomes at the end.
    if (back == FileState::Good && hadEntry) {
        Log::Warning("Progress restored from the backup save '{0}'.", backup);
        return LoadOutcome::LoadedFromBackup;
    }
    if (back == FileState::Unavailable) {
        // The main path is marked, not the backup's, because that is the one Save checks. Saving
        // on would replace the backup: the first save creates the main file, and the next changed
        // one copies it over the backup.
        MarkUnavailable(path);
        Log::Error("Backup save '{0}' can not be read now ({1}); nothing will be saved in this run.", backup, reason);
        return LoadOutcome::Unavailable;
    }
    if (back == FileState::Bad) {
        std::string aside = MoveAside(backup);
        Log::Error("Backup save '{0}' is unreadable ({1}); kept as '{2}'.", backup, reason,
                   aside.empty() ? backup : aside);
    }
    // Only two missing files make a first start. If the main file was bad and the backup could not
    // supply the entry, the result is Unreadable, even when the backup is simply missing.
    if (main == FileState::Missing && back == FileState::Missing) return LoadOutcome::NoFile;
    if (main == FileState::Missing && back == FileState::Good) return LoadOutcome::NoEntry;
    Log::Error("No readable save for '{0}'; starting from a new profile.", key);
    return LoadOutcome::Unreadable;
}

// Sorts an errno value from a failed write into the causes a player can be told; 0 means no error.
SaveGame::Problem SaveGame::ProblemOf(int error) {
    switch (error) {
        case 0:
            return Problem::None;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return Problem::DiskFull;
        case EROFS:
        case EACCES:
        case EPERM:
            return Problem::ReadOnly;
        case EISDIR:
        case ENOTDIR:
        case ENOTEMPTY:
        case EEXIST:
            return Problem::Blocked;
        default:
            return Problem::Other;
    }
}

SaveGame::Problem SaveGame::LastProblem() {
    return g_lastProblem;
}

bool SaveGame::Save(const std::string& key, const Json& value, const std::string& fileName) {
    const std::string path = FilePath(fileName);
    if (IsUnavailable(path)) {
        Log::Error("Entry '{0}' is not saved: '{1}' could not be read in this run.", key, path);
        return Failed(Problem::Blocked);
    }
    Json doc = Json::object();
    namespace JsonReader = GameFramework::JsonReader;
    auto file = JsonReader::ReadFile(path, MaxFileBytes);
    // Unlike a failed Load, this does not mark the path, so the next Save tries to read the file
    // again.
    if (file.status == JsonReader::Status::ReadError) {
        Log::Error("Entry '{0}' is not saved: '{1}' can not be read ({2}).", key, path, file.error);
        return Failed(Problem::Blocked);
    }
    std::optional<Json> parsed;
    if (file.status != JsonReader::Status::Missing) {
        parsed = file.status == JsonReader::Status::Ok ? ParseFile(file.bytes) : std::nullopt;
        if (parsed) {
            // Moving the document out leaves the optional engaged, so the later test of parsed
            // still tells that a good file was on disk.
            doc = std::move(*parsed);
        } else {
            std::string aside = MoveAside(path);
            Log::Error("Save file '{0}' is unreadable; kept as '{1}' before saving.", path,
                       aside.empty() ? path : aside);
            // The bad file is still in its place, and writing now would destroy the only copy.
            if (aside.empty()) return Failed(Problem::Blocked);
        }
    }
    // The ordered JSON type keeps an existing key in its position and appends a new one, so an
    // unchanged value yields the same text for the comparison below.
    doc[key] = value;
    std::string text;
    try {
        // dump throws on strings that are not valid UTF-8. Encoding comes before the backup and
        // the save are written, so a failure here leaves both as they were.
        text = doc.dump(1, '\t');
    } catch (const Json::exception& e) {
        Log::Error("Can not encode entry '{0}' of '{1}': {2}", key, path, e.what());
        return Failed(Problem::Other);
    }
    if (parsed) {
        // The file on disk already holds this text: rewriting it (and the backup, with their
        // flushes) would change nothing, and the autosave does this mid-battle.
        if (file.bytes == text) {
            g_lastProblem = Problem::None;
            return true;
        }
        // The file now on disk is the last good save: it becomes the backup first, so a
        // crash at any point leaves a readable file and a readable backup. A backup in the
        // way never costs the save itself: the file is still replaced atomically.
        const std::string backup = BackupPath(fileName);
        int error = 0;
        // Writes the bytes as they were read, not the new text, so the backup stays one save
        // behind.
        if (AtomicFile::Write(backup, file.bytes, &error)) {
            // exchange returns the earlier state, so recovery is logged once, as is the first
            // failure in the branch below.
            if (g_backupFailing.exchange(false)) Log::Info("The backup save '{0}' is written again.", backup);
        } else if (!g_backupFailing.exchange(true)) {
            Log::Error(
                "Can not write the backup save '{0}' ({1}); saving without it, and trying again at the "
                "next save.",
                backup, std::strerror(error));
        }
    }
    int error = 0;
    if (!AtomicFile::Write(path, text, &error)) {
        Log::Error("Can not write the save '{0}': {1}.", path, std::strerror(error));
        return Failed(ProblemOf(error));
    }
    g_lastProblem = Problem::None;
    return true;
}

// Looks at the main file only and changes nothing on disk. A missing or unreadable file answers
// false, even if the backup has the key.
bool SaveGame::KeyExists(const std::string& key, const std::string& fileName) {
    auto file = GameFramework::JsonReader::ReadFile(FilePath(fileName), MaxFileBytes);
    if (file.status != GameFramework::JsonReader::Status::Ok) return false;
    auto doc = ParseFile(file.bytes);
    return doc && doc->contains(key);
}

}  // namespace Platform

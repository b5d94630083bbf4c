#include "Platform/SaveGame.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "Engine/Device.h"
#include "Framework/AtomicFile.h"
#include "Framework/Log.h"

namespace Platform {
namespace fs = std::filesystem;
using GameFramework::AtomicFile;
using GameFramework::Log;

namespace {

// "yyyyMMddTHHmmssZ" of the current UTC time, for the names of moved-aside files.
std::string UtcStamp() {
    constexpr int64_t ticksPerSecond = 10000000;
    constexpr int64_t unixEpochDays = 719162;  // 0001-01-01 to 1970-01-01
    int64_t seconds = Engine::Device::UtcNowTicks() / ticksPerSecond;
    int64_t z = seconds / 86400 - unixEpochDays + 719468;
    int64_t secOfDay = seconds % 86400;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    int64_t d = doy - (153 * mp + 2) / 5 + 1;
    int64_t m = mp < 10 ? mp + 3 : mp - 9;
    int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04lld%02lld%02lldT%02lld%02lld%02lldZ", static_cast<long long>(y),
                  static_cast<long long>(m), static_cast<long long>(d), static_cast<long long>(secOfDay / 3600),
                  static_cast<long long>(secOfDay / 60 % 60), static_cast<long long>(secOfDay % 60));
    return buf;
}

std::optional<std::string> ReadBounded(const std::string& path) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    if (!ec && size > SaveGame::MaxFileBytes) return std::nullopt;
    return AtomicFile::ReadAll(path);
}

// A killed writer leaves its temporary file behind; those of other processes are stale.
void RemoveStaleTemporaries(const std::string& path) {
    fs::path target(path);
    std::error_code ec;
    fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::string prefix = target.filename().string() + ".tmp.";
    std::string own = prefix + std::to_string(::getpid());
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) == 0 && name != own) fs::remove(it->path(), ec);
    }
}

enum class FileState { Missing, Good, Bad };

// Tries one file: Good when it parsed and the entry (if present) decoded.
FileState TryFile(const std::string& path, const std::string& key, const SaveGame::Decoder& decode,
                  bool& hadEntry, std::string& reason) {
    hadEntry = false;
    if (!AtomicFile::Exists(path)) return FileState::Missing;
    auto bytes = ReadBounded(path);
    if (!bytes) {
        reason = "it can not be read";
        return FileState::Bad;
    }
    auto doc = SaveGame::ParseFile(*bytes);
    if (!doc) {
        reason = "it is not a save file";
        return FileState::Bad;
    }
    auto it = doc->find(key);
    if (it == doc->end()) return FileState::Good;
    if (!decode(*it)) {
        reason = "entry '" + key + "' does not fit the record";
        return FileState::Bad;
    }
    hadEntry = true;
    return FileState::Good;
}

std::string MoveAside(const std::string& path) { return AtomicFile::MoveAside(path, "corrupt-" + UtcStamp()); }

}  // namespace

std::string SaveGame::FilePath(const std::string& fileName) {
    return (fs::path(Engine::Device::PersistentDataPath()) / fileName).string();
}

std::string SaveGame::BackupPath(const std::string& fileName) { return FilePath(fileName) + ".bak"; }

std::optional<SaveGame::Json> SaveGame::ParseFile(std::string_view bytes) {
    Json doc = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    return doc;
}

SaveGame::LoadOutcome SaveGame::Load(const std::string& key, const std::string& fileName, const Decoder& decode) {
    const std::string path = FilePath(fileName);
    const std::string backup = BackupPath(fileName);
    RemoveStaleTemporaries(path);

    bool hadEntry = false;
    std::string reason;
    FileState main = TryFile(path, key, decode, hadEntry, reason);
    if (main == FileState::Good) return hadEntry ? LoadOutcome::Loaded : LoadOutcome::NoEntry;
    if (main == FileState::Bad) {
        std::string aside = MoveAside(path);
        Log::Error("Save file '{0}' is unreadable ({1}); kept as '{2}'.", path, reason,
                   aside.empty() ? path : aside);
    }

    FileState back = TryFile(backup, key, decode, hadEntry, reason);
    if (back == FileState::Good && hadEntry) {
        Log::Warning("Progress restored from the backup save '{0}'.", backup);
        return LoadOutcome::LoadedFromBackup;
    }
    if (back == FileState::Bad) {
        std::string aside = MoveAside(backup);
        Log::Error("Backup save '{0}' is unreadable ({1}); kept as '{2}'.", backup, reason,
                   aside.empty() ? backup : aside);
    }
    if (main == FileState::Missing && back == FileState::Missing) return LoadOutcome::NoFile;
    if (main == FileState::Missing && back == FileState::Good) return LoadOutcome::NoEntry;
    Log::Error("No readable save for '{0}'; starting from a new profile.", key);
    return LoadOutcome::Unreadable;
}

bool SaveGame::Save(const std::string& key, const Json& value, const std::string& fileName) {
    const std::string path = FilePath(fileName);
    Json doc = Json::object();
    if (AtomicFile::Exists(path)) {
        auto bytes = ReadBounded(path);
        auto parsed = bytes ? ParseFile(*bytes) : std::nullopt;
        if (parsed) {
            // The file now on disk is the last good save: it becomes the backup first, so a
            // crash at any point leaves a readable file and a readable backup.
            if (!AtomicFile::Write(BackupPath(fileName), *bytes)) return false;
            doc = std::move(*parsed);
        } else {
            std::string aside = MoveAside(path);
            Log::Error("Save file '{0}' is unreadable; kept as '{1}' before saving.", path,
                       aside.empty() ? path : aside);
            if (aside.empty()) return false;
        }
    }
    doc[key] = value;
    std::string text;
    try {
        text = doc.dump(1, '\t');
    } catch (const Json::exception& e) {
        Log::Error("Can not encode entry '{0}' of '{1}': {2}", key, path, e.what());
        return false;
    }
    return AtomicFile::Write(path, text);
}

bool SaveGame::KeyExists(const std::string& key, const std::string& fileName) {
    auto bytes = ReadBounded(FilePath(fileName));
    if (!bytes) return false;
    auto doc = ParseFile(*bytes);
    return doc && doc->contains(key);
}

}  // namespace Platform

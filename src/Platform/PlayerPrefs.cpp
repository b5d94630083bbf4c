/*
 * Holds the preferences as one JSON object in memory and writes it out whole on Save. Readers,
 * setters, DeleteKey and Save load the file first if that has not happened yet, and work under one
 * shared mutex. Setters change memory and raise the dirty flag, so a change reaches the disk only
 * through Save. A file that can not be read blocks saving, while one with bad content is moved
 * aside and the store starts empty.
 */
#include "Platform/PlayerPrefs.h"

#include <mutex>
#include <nlohmann/json.hpp>

#include "Engine/Device.h"
#include "Framework/AtomicFile.h"
#include "Framework/JsonReader.h"
#include "Framework/Log.h"

namespace Platform {
namespace {
using json = nlohmann::json;
// Guards the state below. EnsureLoaded takes no lock itself, so its caller must already hold this
// one.
std::recursive_mutex g_mutex;
bool g_loaded = false;
bool g_dirty = false;
// The file exists but could not be read: it is not written over in this run.
bool g_unreadable = false;
json g_data = json::object();

void EnsureLoaded() {
    if (g_loaded) return;
    // Set before the read, so a failed load is not tried again at each access; the store stays
    // empty until Reload.
    g_loaded = true;
    g_data = json::object();
    namespace JsonReader = GameFramework::JsonReader;
    const std::string path = PlayerPrefs::FilePath();
    GameFramework::AtomicFile::RemoveStaleTemporaries(path);
    auto file = JsonReader::ReadFileJson(path, JsonReader::kMaxSmallFileBytes);
    if (file.status == JsonReader::Status::Missing) return;
    if (file.status == JsonReader::Status::ReadError) {
        g_unreadable = true;
        GameFramework::Log::Error(
            "Preferences file '{0}' can not be read ({1}); starting empty, and it is not "
            "written over in this run.",
            path, file.error);
        return;
    }
    if (file.status != JsonReader::Status::Ok || !file.value.is_object()) {
        const char* why =
            file.status == JsonReader::Status::Ok ? "it is not an object" : JsonReader::Describe(file.status);
        std::string aside = GameFramework::AtomicFile::MoveAside(path, "corrupt");
        GameFramework::Log::Error("Preferences file is unreadable ({0}); moved to '{1}', starting empty.", why, aside);
        return;
    }
    g_data = std::move(file.value);
}
}  // namespace

std::string PlayerPrefs::FilePath() {
    return Engine::Device::PersistentDataPath() + "/prefs.json";
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& def) {
    std::lock_guard l(g_mutex);
    EnsureLoaded();
    auto it = g_data.find(key);
    // A value stored under another type counts as absent and gives the default.
    return it != g_data.end() && it->is_string() ? it->get<std::string>() : def;
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    std::lock_guard l(g_mutex);
    EnsureLoaded();
    g_data[key] = value;
    g_dirty = true;
}
int PlayerPrefs::GetInt(const std::string& key, int def) {
    std::lock_guard l(g_mutex);
    EnsureLoaded();
    auto it = g_data.find(key);
    // A number written with a fraction does not qualify: after SetFloat(key, 2) GetInt still
    // answers the default. GetFloat is wider and takes integers too.
    return it != g_data.end() && it->is_number_integer() ? it->get<int>() : def;
}
void PlayerPrefs::SetInt(const std::string& key, int value) {
    std::lock_guard l(g_mutex);
    EnsureLoaded();
    g_data[key] = value;
    g_dirty = true;
}
float PlayerPrefs::GetFloat(const std::string& key, float def) {
    std::lock_guard l(g_mutex);
    EnsureLoaded();
    auto it = g_data.find(key);
    return it != g_data.end() && it->is_number() ? it->get<float>() : def;
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    std::lock_guard l(g_mutex);
    EnsureLoaded();
    g_data[key] = value;
    g_dirty = true;
}
bool PlayerPrefs::HasKey(const std::string& key) {
    std::lock_guard l(g_mutex);
    EnsureLoaded();
    return g_data.contains(key);
}
void PlayerPrefs::DeleteKey(const std::string& key) {
    std::lock_guard l(g_mutex);
    EnsureLoaded();
    // Deleting an absent key leaves the store as it was and so does not mark it unsaved.
    if (g_data.erase(key) > 0) g_dirty = true;
}
void PlayerPrefs::DeleteAll() {
    std::lock_guard l(g_mutex);
    // Counts as loaded without reading, otherwise the next access would load the file and bring
    // the old values back.
    g_loaded = true;
    g_data = json::object();
    g_dirty = true;
}
bool PlayerPrefs::Save() {
    std::lock_guard l(g_mutex);
    EnsureLoaded();
    if (g_unreadable) {
        GameFramework::Log::Error("Preferences are not saved: '{0}' could not be read in this run.", FilePath());
        return false;
    }
    if (!GameFramework::AtomicFile::Write(FilePath(), g_data.dump(2))) return false;
    // Reached only after a successful write, so changes stay marked as unsaved when one fails.
    g_dirty = false;
    return true;
}
bool PlayerPrefs::HasUnsavedChanges() {
    std::lock_guard l(g_mutex);
    return g_dirty;
}
// Unsaved changes are dropped with the rest. The file is not read here but at the next access that
// needs it.
void PlayerPrefs::Reload() {
    std::lock_guard l(g_mutex);
    g_loaded = false;
    g_dirty = false;
}

}  // namespace Platform

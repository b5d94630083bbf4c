/*
 * Holds the settings as one JSON object in memory, read from the file on first use and written
 * back only by Save. The accessors go through EnsureLoaded, so constructing the store or changing
 * its path touches no file. Setters and removals change memory alone and are lost unless Save
 * follows. Getters fall back to the caller's default when a key is missing or holds another type.
 */
#include "Framework/Setting/SettingManager.h"

#include <ctime>

#include "Engine/Device.h"
#include "Framework/AtomicFile.h"
#include "Framework/JsonReader.h"
#include "Framework/Log.h"

namespace GameFramework {

SettingManager::SettingManager(std::string filePath) : m_FilePath(std::move(filePath)) {}

void SettingManager::EnsureLoaded() {
    if (!m_Loaded) Load();
}

bool SettingManager::Load() {
    // Set before reading, so a failed load is not repeated on each access. Calling Load directly
    // rereads the file and drops unsaved changes.
    m_Loaded = true;
    m_Unreadable = false;
    m_Settings = nlohmann::json::object();
    if (m_FilePath.empty()) m_FilePath = Engine::Device::PersistentDataPath() + "/settings.json";
    AtomicFile::RemoveStaleTemporaries(m_FilePath);
    auto file = JsonReader::ReadFileJson(m_FilePath, JsonReader::kMaxSmallFileBytes);
    // Counts as success, and m_Unreadable stays false so that Save may create the file.
    if (file.status == JsonReader::Status::Missing) return true;  // no file yet: empty store
    if (file.status == JsonReader::Status::ReadError) {
        // Not the content's fault: leave the file where it is for a later run.
        m_Unreadable = true;
        Log::Error("Settings file '{0}' can not be read ({1}); using defaults.", m_FilePath, file.error);
        return false;
    }
    // Valid JSON such as [1, 2] is rejected as well, because access by key needs an object. Moving
    // the file aside keeps its content from being overwritten by the next Save, which remains
    // allowed.
    if (file.status != JsonReader::Status::Ok || !file.value.is_object()) {
        const char* why =
            file.status == JsonReader::Status::Ok ? "it is not an object" : JsonReader::Describe(file.status);
        std::string aside = AtomicFile::MoveAside(m_FilePath, "corrupt-" + std::to_string(std::time(nullptr)));
        Log::Error("Settings file '{0}' is unreadable ({1}); moved to '{2}', using defaults.", m_FilePath, why, aside);
        return false;
    }
    m_Settings = std::move(file.value);
    return true;
}

bool SettingManager::Save() {
    // After SetFilePath this loads the new file first, so values held from the old path are
    // dropped, not written to the new one.
    EnsureLoaded();
    if (m_Unreadable) {
        Log::Error("Settings are not saved: '{0}' could not be read in this run.", m_FilePath);
        return false;
    }
    return AtomicFile::Write(m_FilePath, m_Settings.dump(2));
}

int SettingManager::Count() {
    EnsureLoaded();
    return static_cast<int>(m_Settings.size());
}

std::vector<std::string> SettingManager::GetAllSettingNames() {
    EnsureLoaded();
    std::vector<std::string> out;
    for (auto& [k, v] : m_Settings.items()) out.push_back(k);
    return out;
}

bool SettingManager::HasSetting(const std::string& name) {
    EnsureLoaded();
    return m_Settings.contains(name);
}

bool SettingManager::RemoveSetting(const std::string& name) {
    EnsureLoaded();
    return m_Settings.erase(name) > 0;
}

void SettingManager::RemoveAllSettings() {
    EnsureLoaded();
    m_Settings = nlohmann::json::object();
}

bool SettingManager::GetBool(const std::string& name, bool def) {
    EnsureLoaded();
    auto it = m_Settings.find(name);
    // The type is checked first because get throws on a mismatch.
    return it != m_Settings.end() && it->is_boolean() ? it->get<bool>() : def;
}
void SettingManager::SetBool(const std::string& name, bool value) {
    EnsureLoaded();
    m_Settings[name] = value;
}
int SettingManager::GetInt(const std::string& name, int def) {
    EnsureLoaded();
    auto it = m_Settings.find(name);
    // A stored 2.5 yields the default, not 2.
    return it != m_Settings.end() && it->is_number_integer() ? it->get<int>() : def;
}
void SettingManager::SetInt(const std::string& name, int value) {
    EnsureLoaded();
    m_Settings[name] = value;
}
float SettingManager::GetFloat(const std::string& name, float def) {
    EnsureLoaded();
    auto it = m_Settings.find(name);
    // Integers are accepted too: a stored 3 reads as 3.0.
    return it != m_Settings.end() && it->is_number() ? it->get<float>() : def;
}
void SettingManager::SetFloat(const std::string& name, float value) {
    EnsureLoaded();
    m_Settings[name] = value;
}
std::string SettingManager::GetString(const std::string& name, const std::string& def) {
    EnsureLoaded();
    auto it = m_Settings.find(name);
    return it != m_Settings.end() && it->is_string() ? it->get<std::string>() : def;
}
void SettingManager::SetString(const std::string& name, const std::string& value) {
    EnsureLoaded();
    m_Settings[name] = value;
}

}  // namespace GameFramework

#include "Framework/Setting/SettingManager.h"

#include <ctime>

#include "Engine/Device.h"
#include "Framework/AtomicFile.h"
#include "Framework/Log.h"

namespace GameFramework {

SettingManager::SettingManager(std::string filePath) : m_FilePath(std::move(filePath)) {}

void SettingManager::EnsureLoaded() {
    if (!m_Loaded) Load();
}

bool SettingManager::Load() {
    m_Loaded = true;
    m_Settings = nlohmann::json::object();
    if (m_FilePath.empty()) m_FilePath = Engine::Device::PersistentDataPath() + "/settings.json";
    auto text = AtomicFile::ReadAll(m_FilePath);
    if (!text) return true;  // no file yet: empty store
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        std::string aside = AtomicFile::MoveAside(m_FilePath, "corrupt-" + std::to_string(std::time(nullptr)));
        Log::Error("Settings file '{0}' is unreadable; moved to '{1}', using defaults.", m_FilePath, aside);
        return false;
    }
    m_Settings = std::move(j);
    return true;
}

bool SettingManager::Save() {
    EnsureLoaded();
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
    return it != m_Settings.end() && it->is_boolean() ? it->get<bool>() : def;
}
void SettingManager::SetBool(const std::string& name, bool value) {
    EnsureLoaded();
    m_Settings[name] = value;
}
int SettingManager::GetInt(const std::string& name, int def) {
    EnsureLoaded();
    auto it = m_Settings.find(name);
    return it != m_Settings.end() && it->is_number_integer() ? it->get<int>() : def;
}
void SettingManager::SetInt(const std::string& name, int value) {
    EnsureLoaded();
    m_Settings[name] = value;
}
float SettingManager::GetFloat(const std::string& name, float def) {
    EnsureLoaded();
    auto it = m_Settings.find(name);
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

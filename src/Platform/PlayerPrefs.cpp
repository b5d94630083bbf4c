#include "Platform/PlayerPrefs.h"

#include <mutex>
#include <nlohmann/json.hpp>

#include "Engine/Device.h"
#include "Framework/AtomicFile.h"
#include "Framework/Log.h"

namespace Platform {
namespace {
using json = nlohmann::json;
std::recursive_mutex g_mutex;
bool g_loaded = false;
json g_data = json::object();

void EnsureLoaded() {
    if (g_loaded) return;
    g_loaded = true;
    g_data = json::object();
    auto text = GameFramework::AtomicFile::ReadAll(PlayerPrefs::FilePath());
    if (!text) return;
    json parsed = json::parse(*text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        std::string aside = GameFramework::AtomicFile::MoveAside(PlayerPrefs::FilePath(), "corrupt");
        GameFramework::Log::Error("Preferences file is unreadable; moved to '{0}', starting empty.", aside);
        return;
    }
    g_data = std::move(parsed);
}
}  // namespace

std::string PlayerPrefs::FilePath() { return Engine::Device::PersistentDataPath() + "/prefs.json"; }

std::string PlayerPrefs::GetString(const std::string& key, const std::string& def) {
    std::lock_guard l(g_mutex);
    EnsureLoaded();
    auto it = g_data.find(key);
    return it != g_data.end() && it->is_string() ? it->get<std::string>() : def;
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    std::lock_guard l(g_mutex);
    EnsureLoaded();
    g_data[key] = value;
}
int PlayerPrefs::GetInt(const std::string& key, int def) {
    std::lock_guard l(g_mutex);
    EnsureLoaded();
    auto it = g_data.find(key);
    return it != g_data.end() && it->is_number_integer() ? it->get<int>() : def;
}
void PlayerPrefs::SetInt(const std::string& key, int value) {
    std::lock_guard l(g_mutex);
    EnsureLoaded();
    g_data[key] = value;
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
}
bool PlayerPrefs::HasKey(const std::string& key) {
    std::lock_guard l(g_mutex);
    EnsureLoaded();
    return g_data.contains(key);
}
void PlayerPrefs::DeleteKey(const std::string& key) {
    std::lock_guard l(g_mutex);
    EnsureLoaded();
    g_data.erase(key);
}
void PlayerPrefs::DeleteAll() {
    std::lock_guard l(g_mutex);
    g_loaded = true;
    g_data = json::object();
}
bool PlayerPrefs::Save() {
    std::lock_guard l(g_mutex);
    EnsureLoaded();
    return GameFramework::AtomicFile::Write(FilePath(), g_data.dump(2));
}
void PlayerPrefs::Reload() {
    std::lock_guard l(g_mutex);
    g_loaded = false;
}

}  // namespace Platform

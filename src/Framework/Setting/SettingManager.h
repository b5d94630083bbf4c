// The settings store: typed values by key, kept as one JSON object in DATA_DIR/settings.json.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace GameFramework {

class SettingManager {
public:
    explicit SettingManager(std::string filePath = {});
    const std::string& FilePath() const { return m_FilePath; }
    void SetFilePath(std::string path) {
        m_FilePath = std::move(path);
        m_Loaded = false;
    }

    // Reads the file; an unreadable file is moved aside and the store starts empty.
    bool Load();
    // Writes atomically; false (and a log line) when it can not.
    bool Save();
    int Count();
    std::vector<std::string> GetAllSettingNames();
    bool HasSetting(const std::string& name);
    bool RemoveSetting(const std::string& name);
    void RemoveAllSettings();

    bool GetBool(const std::string& name, bool defaultValue = false);
    void SetBool(const std::string& name, bool value);
    int GetInt(const std::string& name, int defaultValue = 0);
    void SetInt(const std::string& name, int value);
    float GetFloat(const std::string& name, float defaultValue = 0);
    void SetFloat(const std::string& name, float value);
    std::string GetString(const std::string& name, const std::string& defaultValue = "");
    void SetString(const std::string& name, const std::string& value);

private:
    void EnsureLoaded();
    std::string m_FilePath;
    nlohmann::json m_Settings = nlohmann::json::object();
    bool m_Loaded = false;
    // The file exists but could not be read: it is not written over until a load succeeds.
    bool m_Unreadable = false;
};

}  // namespace GameFramework

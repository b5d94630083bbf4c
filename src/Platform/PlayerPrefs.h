// The key-value preferences store: typed values by key in DATA_DIR/prefs.json.
// Loaded on first use; Save() writes the whole store atomically.
#pragma once
#include <string>

namespace Platform {

class PlayerPrefs {
public:
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // False (and logged) when the store could not be written; it then stays unsaved.
    static bool Save();
    // Changes made since the last successful save.
    static bool HasUnsavedChanges();
    // Forgets what is in memory, so the next use reads the file again (tests, data-dir changes).
    static void Reload();
    static std::string FilePath();
};

}  // namespace Platform

// The framework's config component: named settings read from a config text asset. Every read
// ends in a load-config success or failure event carrying the asset name and the requester's
// user data.
#pragma once
#include <map>
#include <string>

#include "Framework/Components/GameFrameworkComponent.h"

namespace GameFramework {

class ConfigComponent : public GameFrameworkComponent {
public:
    // Reads the asset on a later frame. Rows are TAB-separated: an ignored first cell, the name,
    // a comment and the value; empty lines and lines starting with '#' are skipped.
    void ReadData(const std::string& configAssetName, void* userData = nullptr);
    void ReadData(const std::string& configAssetName, int priority, void* userData);
    // Adds the rows of a config text; false (nothing added) when a row is malformed or repeats a name.
    static bool ParseData(const std::string& configString);

    static bool HasConfig(const std::string& configName);
    static int Count();
    // The value as written, or defaultValue when absent.
    static std::string GetString(const std::string& configName, const std::string& defaultValue = {});
    static int GetInt(const std::string& configName, int defaultValue = 0);
    static float GetFloat(const std::string& configName, float defaultValue = 0);
    static bool GetBool(const std::string& configName, bool defaultValue = false);
    static void RemoveAllConfigs();
};

}  // namespace GameFramework

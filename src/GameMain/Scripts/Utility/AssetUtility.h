// Asset paths under "Assets/GameMain/": one operation per kind of asset.
#pragma once
#include <string>

namespace Quillo {

// Groups static path functions that take an asset or directory name and return a std::string by
// value, so callers need no instance and own the text they get. The class declares no data of its
// own besides two compile-time extension constants.
class AssetUtility {
public:
    // fromBytes has no default value here or in the two functions below, so each caller has to
    // state its choice.
    static std::string GetConfigAsset(const std::string& assetName, bool fromBytes);
    static std::string GetDataTableAsset(const std::string& assetName, bool fromBytes);
    // Uses the framework localization component's current language.
    static std::string GetDictionaryAsset(const std::string& assetName, bool fromBytes);
    static std::string GetFontAsset(const std::string& assetName);
    static std::string GetSceneAsset(const std::string& assetName);
    static std::string GetMusicAsset(const std::string& assetName);
    static std::string GetSoundAsset(const std::string& assetName);
    static std::string GetEntityAsset(const std::string& assetName);
    static std::string GetUIFormAsset(const std::string& assetName);
    static std::string GetUISoundAsset(const std::string& assetName);
    static std::string GetUIAtlasAsset(const std::string& assetName);
    static std::string GetSkeletonDataDirectory(const std::string& directoryName);
    static std::string GetSkeletonDataAsset(const std::string& assetName);
    static std::string GetUIMaterialAsset(const std::string& assetName);
    static std::string GetPrefabDirectory(const std::string& directoryName);
    static std::string GetPrefabAsset(const std::string& assetName);

    // Extensions of our engine's scene files and object templates.
    static constexpr const char* SceneExtension = ".scene";
    // Both extension constants include the leading dot, so they join directly onto a name that has
    // no extension: "door" gives "door.json".
    static constexpr const char* TemplateExtension = ".json";
};

}  // namespace Quillo

// The four preload caches: sprite atlases, UI materials, object templates of the battle
// backgrounds and skeleton data. Preload requests their default sets and waits until each is
// ready; afterwards lookups give what was loaded, or null.
#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "Engine/Assets/SkeletonData.h"
#include "Engine/Assets/SpriteAtlas.h"

namespace Quillo {

using ObjectTemplate = nlohmann::json;

class SpriteLoadManage {
public:
    static void LoadAtlas(const std::string& atlasName, std::function<void()> loadSuccessCabllback = nullptr);
    static void LoadDefaultAtlas();
    static bool IsPreloadReady();
    // Null when the atlas is not loaded or has no sprite of that name.
    static const Engine::Sprite* Sprite(const std::string& atlasName, const std::string& spriteName);
    static void UnLoadAtlas(const std::string& atlasName);
    static void Clear();
};

class MaterialLoadManage {
public:
    static void LoadMaterial(const std::string& materialName, std::function<void()> loadSuccessCabllback = nullptr);
    static void LoadDefaultMaterial();
    static bool IsPreloadReady();
    static std::shared_ptr<const Engine::Material> Material(const std::string& materialName);
    static void UnLoadMaterial(const std::string& atlasName);
    static void Clear();
};

class PrefabLoadManage {
public:
    static void LoadPrefab(const std::string& prefabName, std::function<void()> loadSuccessCabllback = nullptr);
    static void LoadDefaultPrefab();
    static void LoadAllPrefabInDirectory(const std::string& directoryName);
    static bool IsPreloadReady();
    static std::shared_ptr<const ObjectTemplate> Prefab(const std::string& prefabName);
    static void UnLoadMaterial(const std::string& prefabName);
    static void Clear();
};

class SpineLoadManage {
public:
    // The skeleton directories preload loads whole: units, hit effects, skills and effects.
    static constexpr const char* kSkeletonDirectories[] = {"Unit", "UnitHit", "Skill", "Effect"};
    using Callback = std::function<void(std::shared_ptr<const Engine::SkeletonData>)>;
    static void LoadSKDataAssets(const std::string& spineAssetName, Callback loadSuccessCabllback = nullptr);
    static void LoadDefaultSKData();
    static void LoadAllSKDataInDirectory(const std::string& directoryName);
    static bool IsPreloadReady();
    static std::shared_ptr<const Engine::SkeletonData> Spine(const std::string& spineAssetName);
    static void UnLoadSKDataAssets(const std::string& spineAssetName);
    static void Clear();
};

}  // namespace Quillo

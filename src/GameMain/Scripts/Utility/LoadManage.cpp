/*
 * Keeps loaded sprite atlases, materials, object templates and skeleton data in four caches, each
 * built around a parser that turns an asset's bytes into a shared read-only object. The static
 * classes are thin fronts: a short name becomes an asset path through AssetUtility, and that path
 * is the key for Request, Get and Release alike. An item therefore has to be requested under the
 * same name it is later looked up or released with. The caches are shared by the whole process,
 * and Clear swaps in an empty one.
 */
#include "GameMain/Scripts/Utility/LoadManage.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "Engine/Device.h"
#include "Framework/Log.h"
#include "Framework/Text.h"
#include "GameMain/Scripts/Utility/AssetLoadCache.h"
#include "GameMain/Scripts/Utility/AssetUtility.h"

namespace Quillo {
using GameFramework::Text::Format;

namespace {
// Drops the directory and the last extension only: "UI/Base.v2.atlas" gives "Base.v2".
std::string Stem(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}
std::string Dir(const std::string& path) {
    return std::filesystem::path(path).parent_path().string();
}

using AtlasCache = AssetLoadCache<Engine::SpriteAtlas>;
using MaterialCache = AssetLoadCache<Engine::Material>;
using PrefabCache = AssetLoadCache<ObjectTemplate>;
using SpineCache = AssetLoadCache<Engine::SkeletonData, Engine::SkeletonData>;

std::unique_ptr<AtlasCache> MakeAtlases() {
    return std::make_unique<AtlasCache>([](const GameFramework::Asset& a) {
        return std::shared_ptr<const Engine::SpriteAtlas>(
            Engine::SpriteAtlas::Parse(Stem(a.name), a.bytes, Dir(a.filePath)));
    });
}
std::unique_ptr<MaterialCache> MakeMaterials() {
    return std::make_unique<MaterialCache>([](const GameFramework::Asset& a) {
        return std::shared_ptr<const Engine::Material>(Engine::Material::Parse(Stem(a.name), a.bytes));
    });
}
std::unique_ptr<PrefabCache> MakePrefabs() {
    return std::make_unique<PrefabCache>([](const GameFramework::Asset& a) -> std::shared_ptr<const ObjectTemplate> {
        // The last argument turns exceptions off, so malformed text comes back as a discarded
        // value. That case and valid JSON that is not an object, such as a list, both end as a
        // null template.
        auto j = nlohmann::json::parse(a.bytes, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return nullptr;
        return std::make_shared<const ObjectTemplate>(std::move(j));
    });
}
std::unique_ptr<SpineCache> MakeSpines() {
    return std::make_unique<SpineCache>([](const GameFramework::Asset& a) {
        return std::shared_ptr<const Engine::SkeletonData>(
            Engine::SkeletonData::Parse(a.bytes, nullptr, Dir(a.filePath)));
    });
}
// Created on first use; they live for the whole run.
std::unique_ptr<AtlasCache>& Atlases() {
    // Handed out as a reference to the owning pointer, not to the cache, because Clear assigns a
    // new cache through it. A reference to the cache itself must not be kept across Clear.
    static auto c = MakeAtlases();
    return c;
}
std::unique_ptr<MaterialCache>& Materials() {
    static auto c = MakeMaterials();
    return c;
}
std::unique_ptr<PrefabCache>& Prefabs() {
    static auto c = MakePrefabs();
    return c;
}
std::unique_ptr<SpineCache>& Spines() {
    static auto c = MakeSpines();
    return c;
}
}  // namespace

// ---- sprite atlases ----

void SpriteLoadManage::LoadAtlas(const std::string& atlasName, std::function<void()> cb) {
    Atlases()->Request(AssetUtility::GetUIAtlasAsset(atlasName), std::move(cb));
}
void SpriteLoadManage::LoadDefaultAtlas() {
    for (const char* a : {"AgeIcon", "Base", "BattleBg", "Card", "Community", "DungeonForm", "Icons", "Shop", "Skill",
                          "UnitIcon", "UnitRemoteAtk", "UpgradeForm", "Optimize1104", "SevenDaysLogin"})
        LoadAtlas(a);
}
bool SpriteLoadManage::IsPreloadReady() {
    return Atlases()->IsPreloadReady();
}
const Engine::Sprite* SpriteLoadManage::Sprite(const std::string& atlasName, const std::string& spriteName) {
    // The shared pointer lives only for this call while the result is a plain pointer into the
    // atlas. The sprite does not keep its atlas alive, so look it up again after UnLoadAtlas or
    // Clear instead of storing it.
    auto atlas = Atlases()->Get(AssetUtility::GetUIAtlasAsset(atlasName));
    return atlas ? atlas->GetSprite(spriteName) : nullptr;
}
void SpriteLoadManage::UnLoadAtlas(const std::string& atlasName) {
    Atlases()->Release(AssetUtility::GetUIAtlasAsset(atlasName));
}
void SpriteLoadManage::Clear() {
    // The new cache is built before the assignment destroys the old one. It starts with no
    // requests, so the default set has to be requested again before lookups can succeed.
    Atlases() = MakeAtlases();
}

// ---- materials ----

void MaterialLoadManage::LoadMaterial(const std::string& materialName, std::function<void()> cb) {
    Materials()->Request(AssetUtility::GetUIMaterialAsset(materialName), std::move(cb));
}
void MaterialLoadManage::LoadDefaultMaterial() {
    LoadMaterial("UIGray");
}
bool MaterialLoadManage::IsPreloadReady() {
    return Materials()->IsPreloadReady();
}
std::shared_ptr<const Engine::Material> MaterialLoadManage::Material(const std::string& materialName) {
    // Unlike a sprite, a material is returned with shared ownership, so a caller's copy stays
    // valid after UnLoadMaterial or Clear.
    return Materials()->Get(AssetUtility::GetUIMaterialAsset(materialName));
}
void MaterialLoadManage::UnLoadMaterial(const std::string& name) {
    Materials()->Release(AssetUtility::GetUIMaterialAsset(name));
}
void MaterialLoadManage::Clear() {
    Materials() = MakeMaterials();
}

// ---- object templates ----

void PrefabLoadManage::LoadPrefab(const std::string& prefabName, std::function<void()> cb) {
    Prefabs()->Request(AssetUtility::GetPrefabAsset(prefabName), std::move(cb));
}
void PrefabLoadManage::LoadDefaultPrefab() {
    LoadAllPrefabInDirectory("BattleBg");
}
void PrefabLoadManage::LoadAllPrefabInDirectory(const std::string& directoryName) {
    std::vector<std::string> names;
    // The names are generated, not read from disk, and "BattleBg" is the one directory known here;
    // another name requests nothing.
    if (directoryName == "BattleBg") {
        // The 0 between the two numbers is literal: i = 1, j = 1 gives "BattleBg/bg_101" and i =
        // 7, j = 6 gives "BattleBg/bg_706". With the two extra names below that makes 44 requests.
        for (int i = 1; i <= 7; ++i)
            for (int j = 1; j <= 6; ++j) names.push_back(Format("BattleBg/bg_{0}0{1}", i, j));
        names.push_back("BattleBg/bg_zombie_rush");
        names.push_back("BattleBg/bg_legends");
    }
    for (auto& n : names) LoadPrefab(n);
}
bool PrefabLoadManage::IsPreloadReady() {
    return Prefabs()->IsPreloadReady();
}
std::shared_ptr<const ObjectTemplate> PrefabLoadManage::Prefab(const std::string& prefabName) {
    return Prefabs()->Get(AssetUtility::GetPrefabAsset(prefabName));
}
// Releases an object template, whatever the name suggests; the material cache is not touched.
void PrefabLoadManage::UnLoadMaterial(const std::string& prefabName) {
    Prefabs()->Release(AssetUtility::GetPrefabAsset(prefabName));
}
void PrefabLoadManage::Clear() {
    Prefabs() = MakePrefabs();
}

// ---- skeleton data ----

void SpineLoadManage::LoadSKDataAssets(const std::string& spineAssetName, Callback cb) {
    Spines()->Request(AssetUtility::GetSkeletonDataAsset(spineAssetName), std::move(cb), true);
}
void SpineLoadManage::LoadDefaultSKData() {
    for (const char* d : kSkeletonDirectories) LoadAllSKDataInDirectory(d);
}
void SpineLoadManage::LoadAllSKDataInDirectory(const std::string& directoryName) {
    // What the content holds, not a list kept by hand: every "<name>/<name>_SkeletonData" there.
    namespace fs = std::filesystem;
    // The placeholder name "x" is turned into a full asset path and its last part cut off, which
    // leaves the skeleton root. The folder layout thus stays defined in AssetUtility alone.
    fs::path root =
        fs::path(Engine::Device::ContentRoot()) / Dir(AssetUtility::GetSkeletonDataAsset("x")) / directoryName;
    std::error_code ec;
    std::vector<std::string> names;
    // The error_code overloads keep a missing or unreadable directory from throwing; the loop just
    // ends. The checks in the body share ec, but increment sets it anew before the loop tests it,
    // so a folder without the asset does not stop the scan.
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_directory(ec)) continue;
        std::string n = it->path().filename().string();
        // A folder "Unit/Foo" counts only if it holds "Foo_SkeletonData.asset"; it is then
        // requested as "Unit/Foo/Foo_SkeletonData", without the extension.
        if (fs::is_regular_file(it->path() / (n + "_SkeletonData.asset"), ec))
            names.push_back(Format("{0}/{1}/{1}_SkeletonData", directoryName, n));
    }
    if (names.empty()) GameFramework::Log::Warning("No skeleton data under '{0}'.", root.string());
    // Directory iteration has no defined order; sorting makes the requests go out in the same
    // order on every device.
    std::sort(names.begin(), names.end());
    for (auto& n : names) LoadSKDataAssets(n);
}
bool SpineLoadManage::IsPreloadReady() {
    return Spines()->IsPreloadReady();
}
namespace {
// A skeleton is asked for by name at every show of a projectile or unit: its path is made once.
const std::string& SkeletonPath(const std::string& name) {
    // Entries are never erased and map nodes do not move on insertion, so the returned reference
    // stays valid for the rest of the run. Clear on the skeleton cache leaves these paths in
    // place.
    static std::map<std::string, std::string, std::less<>> paths;
    auto it = paths.find(name);
    if (it == paths.end()) it = paths.emplace(name, AssetUtility::GetSkeletonDataAsset(name)).first;
    return it->second;
}
}  // namespace

std::shared_ptr<const Engine::SkeletonData> SpineLoadManage::Spine(const std::string& spineAssetName) {
    return Spines()->Get(SkeletonPath(spineAssetName));
}
void SpineLoadManage::UnLoadSKDataAssets(const std::string& n) {
    Spines()->Release(AssetUtility::GetSkeletonDataAsset(n));
}
void SpineLoadManage::Clear() {
    Spines() = MakeSpines();
}

}  // namespace Quillo

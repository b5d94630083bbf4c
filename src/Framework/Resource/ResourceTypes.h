// Loaded assets and the callbacks of asynchronous asset loading.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace GameFramework {

enum class ResourceMode { Unspecified = 0, Package = 1, Updatable = 2, UpdatableWhilePlaying = 3 };

enum class LoadResourceStatus {
    Success = 0,
    NotExist = 1,
    NotReady = 2,
    DependencyError = 3,
    TypeError = 4,
    AssetError = 5
};

inline const char* LoadResourceStatusName(LoadResourceStatus status) {
    static const char* names[] = {"Success", "NotExist", "NotReady", "DependencyError", "TypeError", "AssetError"};
    return names[static_cast<int>(status)];
}

// An asset is the bytes of one file of the content tree, named by its asset path
// ("Assets/GameMain/DataTables/Level.bytes"); consumers parse what they need.
struct Asset {
    std::string name;
    std::string bytes;
    std::string filePath;  // where it was read from (images are handed to the renderer by path)
};
using AssetPtr = std::shared_ptr<const Asset>;

struct LoadAssetCallbacks {
    std::function<void(const std::string& assetName, AssetPtr asset, float duration, void* userData)> success;
    std::function<void(const std::string& assetName, LoadResourceStatus status, const std::string& errorMessage,
                       void* userData)>
        failure;
    // Load progress from 0 to 1; reported once the bytes are read, before success.
    std::function<void(const std::string& assetName, float progress, void* userData)> update;
    // A dependency of the asset has loaded; assets of this content declare none yet.
    std::function<void(const std::string& assetName, const std::string& dependencyAssetName, int loadedCount,
                       int totalCount, void* userData)>
        dependencyAsset;
};

// Asset names never leave the content root: "..", an absolute path or a drive prefix is refused.
bool IsSafeAssetName(const std::string& assetName);

}  // namespace GameFramework

namespace GameFramework {

enum class CheckVersionListResult { Updated = 0, NeedUpdate = 1 };

struct UpdateVersionListCallbacks {
    std::function<void(const std::string& downloadPath, const std::string& downloadUri)> success;
    std::function<void(const std::string& downloadUri, const std::string& errorMessage)> failure;
};

// One entry of a resource list (the package manifest or the version list).
struct ResourceListEntry {
    std::string Name;  // asset path inside the content root
    int64_t Length = 0;
    uint32_t HashCode = 0;  // CRC-32 of the bytes
    int64_t ZipLength = 0;
    uint32_t ZipHashCode = 0;
    std::vector<std::string> Groups;
};

struct ResourceList {
    int32_t InternalResourceVersion = 0;
    std::vector<ResourceListEntry> Resources;
};

// The resources of one group and how many of them are on the device already.
class ResourceGroup {
public:
    const std::string& Name() const { return m_Name; }
    bool Ready() const { return m_ReadyCount == m_TotalCount; }
    int TotalCount() const { return m_TotalCount; }
    int ReadyCount() const { return m_ReadyCount; }
    int64_t TotalLength() const { return m_TotalLength; }
    int64_t ReadyLength() const { return m_ReadyLength; }
    int64_t TotalZipLength() const { return m_TotalZipLength; }
    float Progress() const {
        return m_TotalLength > 0 ? static_cast<float>(m_ReadyLength) / static_cast<float>(m_TotalLength) : 1.0f;
    }

private:
    friend class ResourceManager;
    std::string m_Name;
    int m_TotalCount = 0, m_ReadyCount = 0;
    int64_t m_TotalLength = 0, m_ReadyLength = 0, m_TotalZipLength = 0;
};

using InitResourcesCompleteCallback = std::function<void()>;
using CheckResourcesCompleteCallback = std::function<void(int movedCount, int removedCount, int updateCount,
                                                          int64_t updateTotalLength, int64_t updateTotalZipLength)>;
using UpdateResourcesCompleteCallback = std::function<void(const ResourceGroup* resourceGroup, bool result)>;

// CRC-32 (IEEE) of a byte string: the hash code of resource lists.
uint32_t Crc32(std::string_view bytes);

// The resource list as JSON text; throws GameFrameworkException on text that is not one.
std::string ResourceListToJson(const ResourceList& list);
ResourceList ResourceListFromJson(std::string_view text);

// File name of the package manifest at the content root, and of the version list in the
// read-write resource directory.
inline constexpr const char* PackageManifestName = "PackageManifest.json";
inline constexpr const char* VersionListName = "VersionList.json";
// Both lists name a few hundred files, far below this; a larger one is refused unread.
inline constexpr size_t MaxManifestBytes = 16u << 20;

}  // namespace GameFramework

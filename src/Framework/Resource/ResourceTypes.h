// Loaded assets and the callbacks of asynchronous asset loading.
#pragma once
#include <functional>
#include <memory>
#include <string>

namespace GameFramework {

enum class ResourceMode { Unspecified = 0, Package = 1, Updatable = 2, UpdatableWhilePlaying = 3 };

enum class LoadResourceStatus { Success = 0, NotExist = 1, NotReady = 2, DependencyError = 3, TypeError = 4, AssetError = 5 };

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
    std::function<void(const std::string& assetName, LoadResourceStatus status, const std::string& errorMessage, void* userData)> failure;
};

// Asset names never leave the content root: "..", an absolute path or a drive prefix is refused.
bool IsSafeAssetName(const std::string& assetName);

}  // namespace GameFramework

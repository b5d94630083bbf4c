// The resource component: resource mode, current variant, asynchronous asset loading by asset
// path from the content root (results arrive through the callbacks on a later frame), and the
// package and updatable roads: package manifest, version list, resource groups and updates.
#pragma once
#include <string>

#include "Framework/Components/GameFrameworkComponent.h"
#include "Framework/Resource/ResourceTypes.h"

namespace GameFramework {

class ResourceManager;

class ResourceComponent : public GameFrameworkComponent {
public:
    GameFramework::ResourceMode ResourceMode() const;
    void SetResourceMode(GameFramework::ResourceMode mode);
    const std::string& CurrentVariant() const;
    void SetCurrentVariant(const std::string& variant);

    // Loads the asset on a later frame; the higher the priority, the sooner.
    void LoadAsset(const std::string& assetName, int priority, LoadAssetCallbacks callbacks, void* userData = nullptr);
    void LoadAsset(const std::string& assetName, LoadAssetCallbacks callbacks, void* userData = nullptr) {
        LoadAsset(assetName, 0, std::move(callbacks), userData);
    }
    // Whether the asset exists in the content tree (and, in package mode, is listed).
    bool HasAsset(const std::string& assetName) const;
    int LoadingAssetCount() const;
    // Gives back an asset a load handed out.
    void UnloadAsset(const AssetPtr& asset);

    // Package mode: reads the package manifest; from then on only listed assets whose bytes
    // match load. The callback comes on a later frame.
    void InitResources(InitResourcesCompleteCallback callback);

    // Updatable mode.
    const std::string& UpdatePrefixUri() const;
    void SetUpdatePrefixUri(const std::string& uri);
    // Where downloads are written (DATA_DIR/Resources unless set).
    std::string ReadWritePath() const;
    void SetReadWritePath(const std::string& path);
    int UpdateRetryCount() const;
    void SetUpdateRetryCount(int count);
    CheckVersionListResult CheckVersionList(int latestInternalResourceVersion);
    void UpdateVersionList(int versionListLength, int versionListHashCode, int versionListZipLength,
                           int versionListZipHashCode, UpdateVersionListCallbacks callbacks);
    void CheckResources(CheckResourcesCompleteCallback callback);
    // Null when the version list has no such group.
    const ResourceGroup* GetResourceGroup(const std::string& resourceGroupName) const;
    void UpdateResources(const std::string& resourceGroupName, UpdateResourcesCompleteCallback callback);
    bool UpdatingResources() const;

    static ResourceManager* Manager();
};

}  // namespace GameFramework

// The resource component: resource mode, current variant, and asynchronous asset loading by
// asset path from the content root. Results arrive through the callbacks on a later frame.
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

    static ResourceManager* Manager();
};

}  // namespace GameFramework

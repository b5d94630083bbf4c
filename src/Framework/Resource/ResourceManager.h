// The resource module: where assets come from, and the queue of asynchronous loads.
#pragma once
#include <string>
#include <vector>

#include "Framework/GameFrameworkModule.h"
#include "Framework/Resource/ResourceTypes.h"

namespace GameFramework {

class ResourceManager : public GameFrameworkModule {
public:
    int Priority() const override { return ModulePriority::Resource; }
    void Update(float elapseSeconds, float realElapseSeconds) override;
    void Shutdown() override;

    ResourceMode Mode() const { return m_Mode; }
    void SetMode(ResourceMode mode) { m_Mode = mode; }
    const std::string& CurrentVariant() const { return m_CurrentVariant; }
    void SetCurrentVariant(std::string v) { m_CurrentVariant = std::move(v); }
    // The directory assets are read from (defaults to the device's content root).
    std::string ContentRoot() const;
    void SetContentRoot(std::string root) { m_ContentRoot = std::move(root); }

    void LoadAsset(const std::string& assetName, int priority, LoadAssetCallbacks callbacks, void* userData);
    bool HasAsset(const std::string& assetName) const;
    int LoadingAssetCount() const { return static_cast<int>(m_Queue.size()); }

private:
    struct Task {
        std::string assetName;
        int priority;
        uint64_t serial;
        LoadAssetCallbacks callbacks;
        void* userData;
        int queuedFrame;
    };
    void Complete(Task& task);

    ResourceMode m_Mode = ResourceMode::Package;
    std::string m_CurrentVariant;
    std::string m_ContentRoot;
    std::vector<Task> m_Queue;
    uint64_t m_NextSerial = 1;
};

}  // namespace GameFramework

// The framework's scene component: loads scene assets into scenes of their own and unloads
// them. A scene asset is a JSON file {"name": ..., "objects": [object descriptions]} in the
// layout format; every load and unload ends in an event carrying the requester's user data.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Framework/Components/GameFrameworkComponent.h"
#include "Framework/Event/EventIds.h"
#include "Framework/Event/LoadEventArgs.h"

namespace Engine {
class Scene;
}

namespace GameFramework {

class LoadSceneSuccessEventArgs final : public LoadSuccessEventArgsT<EventIds::LoadSceneSuccess> {
public:
    static constexpr int EventId = EventIds::LoadSceneSuccess;
    const std::string& SceneAssetName() const { return AssetName(); }
    static LoadSceneSuccessEventArgs* Create(const std::string& a, float d, void* u) {
        return LoadSuccessEventArgsT::Create<LoadSceneSuccessEventArgs>(a, d, u);
    }
};
class LoadSceneFailureEventArgs final : public LoadFailureEventArgsT<EventIds::LoadSceneFailure> {
public:
    static constexpr int EventId = EventIds::LoadSceneFailure;
    const std::string& SceneAssetName() const { return AssetName(); }
    static LoadSceneFailureEventArgs* Create(const std::string& a, const std::string& m, void* u) {
        return LoadFailureEventArgsT::Create<LoadSceneFailureEventArgs>(a, m, u);
    }
};
class LoadSceneUpdateEventArgs final : public GameEventArgs {
public:
    static constexpr int EventId = EventIds::LoadSceneUpdate;
    int Id() const override { return EventId; }
    const std::string& SceneAssetName() const { return m_SceneAssetName; }
    float Progress() const { return m_Progress; }
    void* UserData() const { return m_UserData; }
    static LoadSceneUpdateEventArgs* Create(const std::string& a, float progress, void* u) {
        auto* e = ReferencePool::Acquire<LoadSceneUpdateEventArgs>();
        e->m_SceneAssetName = a;
        e->m_Progress = progress;
        e->m_UserData = u;
        return e;
    }
    void Clear() override {
        m_SceneAssetName.clear();
        m_Progress = 0;
        m_UserData = nullptr;
    }

private:
    std::string m_SceneAssetName;
    float m_Progress = 0;
    void* m_UserData = nullptr;
};
class LoadSceneDependencyAssetEventArgs final : public GameEventArgs {
public:
    static constexpr int EventId = EventIds::LoadSceneDependencyAsset;
    int Id() const override { return EventId; }
    const std::string& SceneAssetName() const { return m_SceneAssetName; }
    const std::string& DependencyAssetName() const { return m_DependencyAssetName; }
    int LoadedCount() const { return m_LoadedCount; }
    int TotalCount() const { return m_TotalCount; }
    void* UserData() const { return m_UserData; }
    static LoadSceneDependencyAssetEventArgs* Create(const std::string& a, const std::string& dep, int loaded,
                                                     int total, void* u) {
        auto* e = ReferencePool::Acquire<LoadSceneDependencyAssetEventArgs>();
        e->m_SceneAssetName = a;
        e->m_DependencyAssetName = dep;
        e->m_LoadedCount = loaded;
        e->m_TotalCount = total;
        e->m_UserData = u;
        return e;
    }
    void Clear() override {
        m_SceneAssetName.clear();
        m_DependencyAssetName.clear();
        m_LoadedCount = m_TotalCount = 0;
        m_UserData = nullptr;
    }

private:
    std::string m_SceneAssetName;
    std::string m_DependencyAssetName;
    int m_LoadedCount = 0;
    int m_TotalCount = 0;
    void* m_UserData = nullptr;
};

class SceneComponent : public GameFrameworkComponent {
public:
    ~SceneComponent() override;

    // Scene assets loaded through this component, in load order.
    std::vector<std::string> GetLoadedSceneAssetNames() const;
    bool SceneIsLoaded(const std::string& sceneAssetName) const;
    bool SceneIsLoading(const std::string& sceneAssetName) const;
    // Reads the asset on a later frame and builds its objects in a new scene. A scene already
    // loaded or loading is refused with a failure event.
    void LoadScene(const std::string& sceneAssetName, int priority = 0, void* userData = nullptr);
    void UnloadScene(const std::string& sceneAssetName);
    // Builds a scene from the text of a scene asset; null (logged) when it is not one.
    static Engine::Scene* BuildScene(const std::string& sceneAssetName, const std::string& text);

private:
    struct Loaded {
        std::string assetName;
        Engine::Scene* scene = nullptr;
    };
    std::vector<Loaded> m_Loaded;
    std::vector<std::string> m_Loading;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace GameFramework

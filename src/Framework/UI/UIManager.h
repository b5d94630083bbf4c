// The UI-form module: UI groups, forms opened by asset name with their layout loaded
// asynchronously, closing, and the instance pool that keeps closed forms for reuse.
// The open's user data belongs to the module from OpenUIForm on: it goes back to the reference
// pool once the form has closed (or the open failed or was cancelled), one update later, so
// queued events that name it are delivered first.
#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Framework/DeferredRelease.h"
#include "Framework/GameFrameworkModule.h"
#include "Framework/ObjectPool/ObjectPool.h"
#include "Framework/Resource/ResourceTypes.h"
#include "Framework/UI/UIForm.h"
#include "Framework/UI/UIGroup.h"

namespace GameFramework {

class ObjectPoolManager;

class IUIFormHelper {
public:
    virtual ~IUIFormHelper() = default;
    virtual Engine::GameObject* InstantiateUIForm(const AssetPtr& asset) = 0;
    virtual UIForm* CreateUIForm(Engine::GameObject* instance, UIGroup* group) = 0;
    virtual void ReleaseUIForm(const AssetPtr& asset, Engine::GameObject* instance) = 0;
};

class UIManager : public GameFrameworkModule {
public:
    ~UIManager() override;
    int Priority() const override { return ModulePriority::UI; }
    void Update(float elapseSeconds, float realElapseSeconds) override;
    void Shutdown() override;

    std::function<void(UIForm*, float duration, IReference* userData)> onOpenSuccess;
    std::function<void(int serialId, const std::string& asset, const std::string& group, bool pause,
                       const std::string& error, IReference* userData)>
        onOpenFailure;
    std::function<void(int serialId, const std::string& asset, UIGroup* group, IReference* userData)> onCloseComplete;

    void SetObjectPoolManager(ObjectPoolManager* m);
    void SetUIFormHelper(IUIFormHelper* h);

    float InstanceAutoReleaseInterval() const { return m_InstancePool ? m_InstancePool->AutoReleaseInterval() : 60; }
    void SetInstanceAutoReleaseInterval(float v) {
        if (m_InstancePool) m_InstancePool->SetAutoReleaseInterval(v);
    }
    int InstanceCapacity() const { return m_InstancePool ? m_InstancePool->Capacity() : 16; }
    void SetInstanceCapacity(int v) {
        if (m_InstancePool) m_InstancePool->SetCapacity(v);
    }
    float InstanceExpireTime() const { return m_InstancePool ? m_InstancePool->ExpireTime() : 60; }
    void SetInstanceExpireTime(float v) {
        if (m_InstancePool) m_InstancePool->SetExpireTime(v);
    }

    int UIGroupCount() const { return static_cast<int>(m_UIGroups.size()); }
    bool HasUIGroup(const std::string& name) const;
    UIGroup* GetUIGroup(const std::string& name) const;
    std::vector<UIGroup*> GetAllUIGroups() const;
    bool AddUIGroup(const std::string& name, int depth, UIGroupHelperBase* helper);

    bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
    bool HasUIForm(const std::string& assetName) const { return GetUIForm(assetName) != nullptr; }
    UIForm* GetUIForm(int serialId) const;
    UIForm* GetUIForm(const std::string& assetName) const;
    std::vector<UIForm*> GetUIForms(const std::string& assetName) const;
    std::vector<UIForm*> GetAllLoadedUIForms() const;
    std::vector<int> GetAllLoadingUIFormSerialIds() const;
    bool IsLoadingUIForm(int serialId) const { return m_UIFormsBeingLoaded.count(serialId) > 0; }
    bool IsLoadingUIForm(const std::string& assetName) const;
    bool IsValidUIForm(const UIForm* form) const { return form && GetUIForm(form->SerialId()) == form; }

    // Returns the serial id of the form; the module owns userData from here on.
    int OpenUIForm(const std::string& assetName, const std::string& groupName, int priority, bool pauseCoveredUIForm,
                   IReference* userData);
    void CloseUIForm(int serialId, IReference* userData = nullptr);
    void CloseUIForm(UIForm* form, IReference* userData = nullptr);
    void CloseAllLoadedUIForms(IReference* userData = nullptr);
    void CloseAllLoadingUIForms();
    void RefocusUIForm(UIForm* form, IReference* userData = nullptr);

private:
    struct PendingOpen {
        int serialId;
        UIGroup* group;
        bool pause;
        IReference* userData;
    };
    void EnsurePool();
    // The opening a finished load is for; none where it is gone or was closed while loading.
    std::optional<PendingOpen> TakePendingOpen(int serialId);
    void OnLoadSuccess(int serialId, const std::string& assetName, AssetPtr asset, float duration);
    void OnLoadFailure(int serialId, const std::string& assetName, LoadResourceStatus status,
                       const std::string& message);
    void InternalOpenUIForm(int serialId, const std::string& assetName, UIGroup* group, Engine::GameObject* instance,
                            bool pause, bool isNewInstance, float duration, IReference* userData);
    void DropOpenUserData(int serialId);

    std::map<std::string, std::unique_ptr<UIGroup>> m_UIGroups;
    std::map<int, std::string> m_UIFormsBeingLoaded;
    std::set<int> m_UIFormsToReleaseOnLoad;
    std::map<int, PendingOpen> m_PendingOpens;
    std::map<int, IReference*> m_OpenUserData;  // serial id -> the open's user data, owned
    std::deque<UIForm*> m_RecycleQueue;
    ObjectPoolManager* m_ObjectPoolManager = nullptr;
    ObjectPool* m_InstancePool = nullptr;
    IUIFormHelper* m_UIFormHelper = nullptr;
    int m_Serial = 0;
    bool m_IsShutdown = false;
    DeferredRelease m_DeferredRelease;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace GameFramework

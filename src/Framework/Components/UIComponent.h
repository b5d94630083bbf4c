// The framework's UI-form component: UI groups with depth, forms opened by asset name into a
// group (their layout loaded asynchronously), queries, close and close-all, with closed forms
// kept for reuse. Results are fired as events through the event component (queued).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Framework/Components/GameFrameworkComponent.h"
#include "Framework/UI/UIEvents.h"
#include "Framework/UI/UIManager.h"

namespace GameFramework {

class UIComponent : public GameFrameworkComponent {
public:
    static constexpr int DefaultPriority = 0;

    // Makes the helper component of each new UI group (the game installs its own).
    using GroupHelperFactory = std::function<UIGroupHelperBase*(Engine::GameObject* groupObject)>;
    void SetUIGroupHelperFactory(GroupHelperFactory f) { m_GroupHelperFactory = std::move(f); }

    int UIGroupCount() const { return Manager()->UIGroupCount(); }
    bool HasUIGroup(const std::string& name) const { return Manager()->HasUIGroup(name); }
    UIGroup* GetUIGroup(const std::string& name) const { return Manager()->GetUIGroup(name); }
    std::vector<UIGroup*> GetAllUIGroups() const { return Manager()->GetAllUIGroups(); }
    bool AddUIGroup(const std::string& name, int depth = 0);

    bool HasUIForm(int serialId) const { return Manager()->HasUIForm(serialId); }
    bool HasUIForm(const std::string& assetName) const { return Manager()->HasUIForm(assetName); }
    UIForm* GetUIForm(int serialId) const { return Manager()->GetUIForm(serialId); }
    UIForm* GetUIForm(const std::string& assetName) const { return Manager()->GetUIForm(assetName); }
    std::vector<UIForm*> GetUIForms(const std::string& assetName) const { return Manager()->GetUIForms(assetName); }
    std::vector<UIForm*> GetAllLoadedUIForms() const { return Manager()->GetAllLoadedUIForms(); }
    std::vector<int> GetAllLoadingUIFormSerialIds() const { return Manager()->GetAllLoadingUIFormSerialIds(); }
    bool IsLoadingUIForm(int serialId) const { return Manager()->IsLoadingUIForm(serialId); }
    bool IsLoadingUIForm(const std::string& assetName) const { return Manager()->IsLoadingUIForm(assetName); }
    bool IsValidUIForm(const UIForm* form) const { return Manager()->IsValidUIForm(form); }

    // The component owns userData from here on (see UIManager).
    int OpenUIForm(const std::string& assetName, const std::string& groupName, int priority = DefaultPriority,
                   bool pauseCoveredUIForm = false, IReference* userData = nullptr);
    void CloseUIForm(int serialId, IReference* userData = nullptr) { Manager()->CloseUIForm(serialId, userData); }
    void CloseUIForm(UIForm* form, IReference* userData = nullptr) { Manager()->CloseUIForm(form, userData); }
    void CloseAllLoadedUIForms(IReference* userData = nullptr) { Manager()->CloseAllLoadedUIForms(userData); }
    void CloseAllLoadingUIForms() { Manager()->CloseAllLoadingUIForms(); }
    void RefocusUIForm(UIForm* form, IReference* userData = nullptr) { Manager()->RefocusUIForm(form, userData); }

    Engine::Transform* InstanceRoot() const { return m_InstanceRoot; }
    static UIManager* Manager() { return GameFrameworkEntry::GetModule<UIManager>(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void EnsureSetUp();
    class Helper;
    Engine::Transform* m_InstanceRoot = nullptr;
    std::unique_ptr<IUIFormHelper> m_Helper;
    GroupHelperFactory m_GroupHelperFactory;
};

}  // namespace GameFramework

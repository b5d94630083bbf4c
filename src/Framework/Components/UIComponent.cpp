/*
 * Connects the UIManager module to engine objects and to the event system. EnsureSetUp gives the
 * manager its object pools, a helper that builds and destroys form objects, and callbacks that
 * turn results into events. Awake, AddUIGroup and OpenUIForm all call it, so groups and forms can
 * be requested before Awake has run. OnDestroy shuts the manager down and removes the callbacks,
 * which capture this component.
 */
#include "Framework/Components/UIComponent.h"

#include "Engine/UI/RectTransform.h"
#include "Framework/Event/EventManager.h"
#include "Framework/Layout/Layout.h"
#include "Framework/Log.h"
#include "Framework/ObjectPool/ObjectPoolManager.h"

namespace GameFramework {

// Forms are made in two steps: InstantiateUIForm builds the layout under the shared root, then
// CreateUIForm moves it under its group and makes sure it has a UIForm.
class UIComponent::Helper : public IUIFormHelper {
public:
    explicit Helper(Engine::Transform* root) : m_Root(root) {}
    Engine::GameObject* InstantiateUIForm(const AssetPtr& asset) override { return Layout::Instantiate(asset, m_Root); }
    UIForm* CreateUIForm(Engine::GameObject* instance, UIGroup* group) override {
        if (!instance) {
            Log::Error("UI form instance is invalid.");
            return nullptr;
        }
        instance->transform()->SetParent(group->Helper()->transform(), false);
        instance->transform()->SetLocalScale(Engine::Vector3::one());
        // A layout may already carry a UIForm, which is then used; one is added only when it is
        // missing, so the object does not end up with two.
        auto* f = instance->GetComponent<UIForm>();
        return f ? f : instance->AddComponent<UIForm>();
    }
    // Only the instance is destroyed; the asset argument is ignored.
    void ReleaseUIForm(const AssetPtr&, Engine::GameObject* instance) override {
        Engine::GameObject::Destroy(instance);
    }

private:
    Engine::Transform* m_Root;
};

static void FireEvent(void* sender, GameEventArgs* e) {
    GameFrameworkEntry::GetModule<EventManager>()->Fire(sender, e);
}

void UIComponent::Awake() {
    GameFrameworkComponent::Awake();
    EnsureSetUp();
}

void UIComponent::EnsureSetUp() {
    // m_Helper doubles as the mark that set-up is done, which makes repeated calls harmless.
    if (m_Helper) return;
    UIManager* m = Manager();
    m->SetObjectPoolManager(GameFrameworkEntry::GetModule<ObjectPoolManager>());
    Engine::GameObject* root = Engine::GameObject::Create("UI Form Instances", gameObject());
    root->AddComponent<Engine::RectTransform>()->Stretch();
    m_InstanceRoot = root->transform();
    m_Helper = std::make_unique<Helper>(m_InstanceRoot);
    // The manager gets a raw pointer while the component keeps ownership, so the helper must
    // outlive the manager's use of it.
    m->SetUIFormHelper(m_Helper.get());
    m->onOpenSuccess = [this](UIForm* form, float duration, IReference* ud) {
        FireEvent(this, OpenUIFormSuccessEventArgs::Create(form, form->SerialId(), duration, ud));
    };
    m->onOpenFailure = [this](int serial, const std::string& asset, const std::string& group, bool pause,
                              const std::string& error, IReference* ud) {
        Log::Warning(
            "Open UI form failure, asset name '{0}', UI group name '{1}', pause covered UI form '{2}', error message "
            "'{3}'.",
            asset, group, pause, error);
        FireEvent(this, OpenUIFormFailureEventArgs::Create(serial, asset, group, pause, error, ud));
    };
    m->onCloseComplete = [this](int serial, const std::string& asset, UIGroup* group, IReference* ud) {
        FireEvent(this, CloseUIFormCompleteEventArgs::Create(serial, asset, group, ud));
    };
}

void UIComponent::OnDestroy() {
    if (auto* m = GameFrameworkEntry::FindModule<UIManager>()) {
        // Shutdown runs while the helper and callbacks are still in place; the callbacks are
        // cleared afterwards because they hold a pointer to this component.
        m->Shutdown();
        m->onOpenSuccess = nullptr;
        m->onOpenFailure = nullptr;
        m->onCloseComplete = nullptr;
    }
    GameFrameworkComponent::OnDestroy();
}

bool UIComponent::AddUIGroup(const std::string& name, int depth) {
    EnsureSetUp();
    // Tested before any object is created, so a duplicate name leaves no stray group object
    // behind.
    if (Manager()->HasUIGroup(name)) return false;
    Engine::GameObject* g =
        Engine::GameObject::Create(Text::Format("UI Group - {0}", name), m_InstanceRoot->gameObject());
    g->AddComponent<Engine::RectTransform>()->Stretch();
    // An unset factory and one that returns null both lead to the default helper.
    UIGroupHelperBase* helper = m_GroupHelperFactory ? m_GroupHelperFactory(g) : nullptr;
    if (!helper) helper = g->AddComponent<DefaultUIGroupHelper>();
    return Manager()->AddUIGroup(name, depth, helper);
}

int UIComponent::OpenUIForm(const std::string& assetName, const std::string& groupName, int priority, bool pause,
                            IReference* userData) {
    EnsureSetUp();
    return Manager()->OpenUIForm(assetName, groupName, priority, pause, userData);
}

}  // namespace GameFramework

/*
 * Opens, closes and recycles UI forms and owns the groups that stack them. An open takes an
 * instance from the pool or loads the asset first; both ways meet in InternalOpenUIForm, which
 * sets up the form, adds it to its group and reports the result. Maps keyed by serial id track
 * loads under way, cancelled loads and the user data of each open. Closing takes the form out of
 * its group at once, but its instance goes back to the pool in the next Update. The form helper
 * and object pool manager must be set before the first open.
 */
#include "Framework/UI/UIManager.h"

#include "Framework/Components/ResourceComponent.h"
#include "Framework/Log.h"
#include "Framework/ObjectPool/AssetInstanceObject.h"
#include "Framework/ObjectPool/ObjectPoolManager.h"
#include "Framework/Resource/ResourceManager.h"

namespace GameFramework {

namespace {
using UIFormInstanceObject = AssetInstanceObject<IUIFormHelper, Engine::GameObject, &IUIFormHelper::ReleaseUIForm>;
}  // namespace

UIManager::~UIManager() {
    Shutdown();
}

void UIManager::SetObjectPoolManager(ObjectPoolManager* m) {
    if (!m) throw GameFrameworkException("Object pool manager is invalid.");
    m_ObjectPoolManager = m;
    EnsurePool();
}

void UIManager::EnsurePool() {
    if (m_InstancePool || !m_ObjectPoolManager) return;
    m_InstancePool = m_ObjectPoolManager->GetObjectPool("UI Instance Pool");
    // A pool that already exists under this name is reused instead of created twice.
    if (!m_InstancePool)
        m_InstancePool = m_ObjectPoolManager->CreateSingleSpawnObjectPool("UI Instance Pool", 60, 16, 60, 0);
}

void UIManager::SetUIFormHelper(IUIFormHelper* h) {
    if (!h) throw GameFrameworkException("UI form helper is invalid.");
    m_UIFormHelper = h;
}

bool UIManager::HasUIGroup(const std::string& name) const {
    if (name.empty()) throw GameFrameworkException("UI group name is invalid.");
    return m_UIGroups.count(name) > 0;
}

UIGroup* UIManager::GetUIGroup(const std::string& name) const {
    if (name.empty()) throw GameFrameworkException("UI group name is invalid.");
    auto it = m_UIGroups.find(name);
    return it == m_UIGroups.end() ? nullptr : it->second.get();
}

std::vector<UIGroup*> UIManager::GetAllUIGroups() const {
    std::vector<UIGroup*> out;
    for (auto& [n, g] : m_UIGroups) out.push_back(g.get());
    return out;
}

// Returns false for a name already taken and leaves the existing group as it is.
bool UIManager::AddUIGroup(const std::string& name, int depth, UIGroupHelperBase* helper) {
    if (name.empty()) throw GameFrameworkException("UI group name is invalid.");
    if (!helper) throw GameFrameworkException("UI group helper is invalid.");
    if (HasUIGroup(name)) return false;
    m_UIGroups[name] = std::make_unique<UIGroup>(name, depth, helper);
    return true;
}

UIForm* UIManager::GetUIForm(int serialId) const {
    for (auto& [n, g] : m_UIGroups)
        if (UIForm* f = g->GetUIForm(serialId)) return f;
    return nullptr;
}

UIForm* UIManager::GetUIForm(const std::string& a) const {
    if (a.empty()) throw GameFrameworkException("UI form asset name is invalid.");
    for (auto& [n, g] : m_UIGroups)
        if (UIForm* f = g->GetUIForm(a)) return f;
    return nullptr;
}

std::vector<UIForm*> UIManager::GetUIForms(const std::string& a) const {
    if (a.empty()) throw GameFrameworkException("UI form asset name is invalid.");
    std::vector<UIForm*> out;
    for (auto& [n, g] : m_UIGroups)
        for (UIForm* f : g->GetUIForms(a)) out.push_back(f);
    return out;
}

std::vector<UIForm*> UIManager::GetAllLoadedUIForms() const {
    std::vector<UIForm*> out;
    for (auto& [n, g] : m_UIGroups)
        for (UIForm* f : g->GetAllUIForms()) out.push_back(f);
    return out;
}

std::vector<int> UIManager::GetAllLoadingUIFormSerialIds() const {
    std::vector<int> out;
    for (auto& [s, a] : m_UIFormsBeingLoaded) out.push_back(s);
    return out;
}

bool UIManager::IsLoadingUIForm(const std::string& a) const {
    if (a.empty()) throw GameFrameworkException("UI form asset name is invalid.");
    for (auto& [s, n] : m_UIFormsBeingLoaded)
        if (n == a) return true;
    return false;
}

// Returns the serial id of this opening, perhaps before the form exists; the outcome arrives
// through onOpenSuccess or onOpenFailure. The manager takes over userData from the moment of the
// call.
int UIManager::OpenUIForm(const std::string& assetName, const std::string& groupName, int priority, bool pause,
                          IReference* userData) {
    try {
        if (!m_UIFormHelper) throw GameFrameworkException("You must set UI form helper first.");
        if (!m_InstancePool) throw GameFrameworkException("You must set object pool manager first.");
        if (assetName.empty()) throw GameFrameworkException("UI form asset name is invalid.");
        if (groupName.empty()) throw GameFrameworkException("UI group name is invalid.");
        if (!GetUIGroup(groupName))
            throw GameFrameworkException(Text::Format("UI group '{0}' is not exist.", groupName));
    } catch (...) {
        // The caller has given userData away, so it is released here before a failed check throws.
        if (userData) ReferencePool::Release(userData);
        throw;
    }
    UIGroup* group = GetUIGroup(groupName);
    int serialId = ++m_Serial;
    // Held until the form closes or the open fails or is cancelled, because callbacks and the form
    // may use it until then.
    if (userData) m_OpenUserData[serialId] = userData;
    // A pooled instance opens within this call, so the callbacks can run before the caller has the
    // serial id. It passes false for isNewInstance and 0 for the duration.
    if (ObjectBase* pooled = m_InstancePool->Spawn(assetName)) {
        InternalOpenUIForm(serialId, assetName, group, static_cast<Engine::GameObject*>(pooled->Target()), pause, false,
                           0, userData);
        return serialId;
    }
    m_UIFormsBeingLoaded[serialId] = assetName;
    // Recorded before LoadAsset is called, so the callbacks find the entry however soon they run.
    m_PendingOpens[serialId] = PendingOpen{serialId, group, pause, userData};
    // The callbacks capture this, so they also hold a weak reference that expires with the
    // manager's m_Alive; a load that ends later then does nothing.
    std::weak_ptr<bool> alive = m_Alive;
    LoadAssetCallbacks cb;
    cb.success = [this, alive, serialId](const std::string& name, AssetPtr asset, float duration, void*) {
        if (!alive.expired()) OnLoadSuccess(serialId, name, std::move(asset), duration);
    };
    cb.failure = [this, alive, serialId](const std::string& name, LoadResourceStatus status, const std::string& message,
                                         void*) {
        if (!alive.expired()) OnLoadFailure(serialId, name, status, message);
    };
    ResourceComponent::Manager()->LoadAsset(assetName, priority, std::move(cb), nullptr);
    return serialId;
}

// Hands the data to m_DeferredRelease instead of releasing it at once, so code still running with
// the pointer can finish. Does nothing if the id has no data, so repeated calls are harmless.
void UIManager::DropOpenUserData(int serialId) {
    auto it = m_OpenUserData.find(serialId);
    if (it == m_OpenUserData.end()) return;
    m_DeferredRelease.Add(it->second);
    m_OpenUserData.erase(it);
}

// Ends the bookkeeping of one load. Returns nothing if the open is unknown, as after Shutdown, or
// was cancelled; both load callbacks then stop without reporting.
std::optional<UIManager::PendingOpen> UIManager::TakePendingOpen(int serialId) {
    auto pit = m_PendingOpens.find(serialId);
    if (pit == m_PendingOpens.end()) return std::nullopt;
    PendingOpen open = pit->second;
    m_PendingOpens.erase(pit);
    // The id is here if the form was closed while loading. It has already left
    // m_UIFormsBeingLoaded, so only its user data remains to be dropped.
    if (m_UIFormsToReleaseOnLoad.erase(serialId)) {
        DropOpenUserData(serialId);
        return std::nullopt;
    }
    m_UIFormsBeingLoaded.erase(serialId);
    return open;
}

void UIManager::OnLoadSuccess(int serialId, const std::string& assetName, AssetPtr asset, float duration) {
    auto taken = TakePendingOpen(serialId);
    if (!taken) return;
    PendingOpen open = *taken;
    Engine::GameObject* instance = nullptr;
    try {
        instance = m_UIFormHelper->InstantiateUIForm(asset);
        if (!instance)
            throw GameFrameworkException(Text::Format("Can not instantiate UI form asset '{0}'.", assetName));
        // Registered under the asset name, which is the key OpenUIForm spawns by, so a later open
        // of the same asset can reuse the instance.
        m_InstancePool->Register(UIFormInstanceObject::Create("UI form", assetName, asset, instance, m_UIFormHelper),
                                 true);
    } catch (const std::exception& ex) {
        if (onOpenFailure) onOpenFailure(serialId, assetName, open.group->Name(), open.pause, ex.what(), open.userData);
        // Comes after the callback, which still receives the data, and before the rethrow, which
        // would otherwise skip it.
        DropOpenUserData(serialId);
        if (!onOpenFailure) throw;
        return;
    }
    InternalOpenUIForm(serialId, assetName, open.group, instance, open.pause, true, duration, open.userData);
}

void UIManager::OnLoadFailure(int serialId, const std::string& assetName, LoadResourceStatus status,
                              const std::string& message) {
    auto taken = TakePendingOpen(serialId);
    if (!taken) return;
    PendingOpen open = *taken;
    std::string error = Text::Format("Load UI form failure, asset name '{0}', status '{1}', error message '{2}'.",
                                     assetName, LoadResourceStatusName(status), message);
    if (onOpenFailure) onOpenFailure(serialId, assetName, open.group->Name(), open.pause, error, open.userData);
    DropOpenUserData(serialId);
    // With no failure handler set, the error is thrown so that it does not go unnoticed.
    if (!onOpenFailure) throw GameFrameworkException(error);
}

// The common last part of both ways to open. The order matters: OnInit gives the form its serial
// id and group, AddUIForm places it on top, OnOpen runs the logic, and Refresh then resumes and
// reveals it and covers the forms below.
void UIManager::InternalOpenUIForm(int serialId, const std::string& assetName, UIGroup* group,
                                   Engine::GameObject* instance, bool pause, bool isNewInstance, float duration,
                                   IReference* userData) {
    UIForm* form = nullptr;
    bool added = false;
    try {
        form = m_UIFormHelper->CreateUIForm(instance, group);
        if (!form) throw GameFrameworkException("Can not create UI form in UI form helper.");
        form->OnInit(serialId, assetName, group, pause, isNewInstance, userData);
        group->AddUIForm(form);
        added = true;
        form->OnOpen(userData);
        group->Refresh();
        if (onOpenSuccess) onOpenSuccess(form, duration, userData);
    } catch (const std::exception& ex) {
        // Undoes the group change only if it was made and the form is still there, as a hook may
        // have closed it.
        if (added && group->HasUIForm(serialId)) {
            group->RemoveUIForm(form);
            group->Refresh();
        }
        m_InstancePool->Unspawn(instance);
        if (onOpenFailure) onOpenFailure(serialId, assetName, group->Name(), pause, ex.what(), userData);
        DropOpenUserData(serialId);
        if (!onOpenFailure) throw;
    }
}

// A form still loading can't be closed yet, so its id is marked and the open is dropped when the
// load ends. An id that is neither loading nor open throws.
void UIManager::CloseUIForm(int serialId, IReference* userData) {
    if (IsLoadingUIForm(serialId)) {
        m_UIFormsToReleaseOnLoad.insert(serialId);
        m_UIFormsBeingLoaded.erase(serialId);
        return;
    }
    UIForm* form = GetUIForm(serialId);
    if (!form) throw GameFrameworkException(Text::Format("Can not find UI form '{0}'.", serialId));
    CloseUIForm(form, userData);
}

// RemoveUIForm covers and pauses the form first, then OnClose runs, and Refresh updates the forms
// that remain. The userData here is only passed on; DropOpenUserData deals with the data given at
// opening.
void UIManager::CloseUIForm(UIForm* form, IReference* userData) {
    if (!form) throw GameFrameworkException("UI form is invalid.");
    UIGroup* group = form->UIGroup();
    if (!group) throw GameFrameworkException("UI group is invalid.");
    int serialId = form->SerialId();
    group->RemoveUIForm(form);
    form->OnClose(m_IsShutdown, userData);
    group->Refresh();
    if (onCloseComplete) onCloseComplete(serialId, form->UIFormAssetName(), group, userData);
    DropOpenUserData(serialId);
    // Recycling waits for Update, so the form keeps its serial id and its instance is not returned
    // to the pool while hooks or callers further up may still use it.
    m_RecycleQueue.push_back(form);
}

void UIManager::CloseAllLoadedUIForms(IReference* userData) {
    // Works on a copy, as closing changes the groups. One form's close hook may close another, so
    // each is checked by serial id, which a closed form keeps until it is recycled.
    for (UIForm* f : GetAllLoadedUIForms())
        if (HasUIForm(f->SerialId())) CloseUIForm(f, userData);
}

void UIManager::CloseAllLoadingUIForms() {
    // The entries in m_PendingOpens stay, so TakePendingOpen can drop the user data as each load
    // ends.
    for (auto& [s, a] : m_UIFormsBeingLoaded) m_UIFormsToReleaseOnLoad.insert(s);
    m_UIFormsBeingLoaded.clear();
}

void UIManager::RefocusUIForm(UIForm* form, IReference* userData) {
    if (!form) throw GameFrameworkException("UI form is invalid.");
    UIGroup* group = form->UIGroup();
    if (!group) throw GameFrameworkException("UI group is invalid.");
    // Moving the form to the top and refreshing come first, so it is already resumed and revealed
    // when OnRefocus runs, unless the group is paused.
    group->RefocusUIForm(form);
    group->Refresh();
    form->OnRefocus(userData);
}

void UIManager::Update(float e, float r) {
    m_DeferredRelease.Step();
    // The logic's OnRecycle runs before the instance returns to the pool. The queue is tested
    // again each time, so a form closed by such a hook is recycled in the same pass.
    while (!m_RecycleQueue.empty()) {
        UIForm* form = m_RecycleQueue.front();
        m_RecycleQueue.pop_front();
        form->OnRecycle();
        m_InstancePool->Unspawn(form->Handle());
    }
    for (auto& [n, g] : m_UIGroups) g->Update(e, r);
}

void UIManager::Shutdown() {
    // The destructor calls Shutdown too, so a second call has to do nothing.
    if (m_IsShutdown) return;
    // Set before the forms are closed, because CloseUIForm passes it to OnClose as isShutdown.
    m_IsShutdown = true;
    CloseAllLoadedUIForms(nullptr);
    // These forms get no OnRecycle; the whole pool is destroyed below.
    m_RecycleQueue.clear();
    for (auto& [s, open] : m_PendingOpens) DropOpenUserData(s);
    // A load that ends after this finds no entry, so its callback does nothing.
    m_PendingOpens.clear();
    m_UIFormsBeingLoaded.clear();
    m_UIFormsToReleaseOnLoad.clear();
    for (auto& [s, u] : m_OpenUserData) ReferencePool::Release(u);
    m_OpenUserData.clear();
    // Groups go only after the forms are closed, since CloseUIForm works through the form's group
    // pointer.
    m_UIGroups.clear();
    if (m_ObjectPoolManager && m_InstancePool) m_ObjectPoolManager->DestroyObjectPool(m_InstancePool->Name());
    m_InstancePool = nullptr;
    // Releases what the closes above handed over, without waiting for another Update.
    m_DeferredRelease.ReleaseAll();
}

}  // namespace GameFramework

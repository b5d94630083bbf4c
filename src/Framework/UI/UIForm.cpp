/*
 * Passes the life-cycle calls of a UI form on to its logic component. UIForm records serial id,
 * group and depth itself, and runs each logic hook through Guard, so a failing hook is logged and
 * the caller carries on. OnInit has to come first, since it finds the logic that the other hooks
 * use.
 */
#include "Framework/UI/UIForm.h"

#include "Framework/Log.h"

namespace GameFramework {

// An override has to call this base version, or UIForm() stays null.
void UIFormLogic::OnInit(IReference*) {
    CacheTransform();
    m_UIForm = gameObject()->GetComponent<GameFramework::UIForm>();
}

void UIFormLogic::OnOpen(IReference*) {
    BecomeAvailable();
}

void UIFormLogic::OnClose(bool, IReference*) {
    BecomeUnavailable();
}

template <class F>
void UIForm::Guard(const char* hook, F&& f) {
    // Without a logic component every hook is silently skipped; OnInit has already logged that.
    if (!m_UIFormLogic) return;
    try {
        f();
    } catch (const std::exception& ex) {
        Log::Error("UI form '[{0}]{1}' {2} with exception '{3}'.", m_SerialId, m_UIFormAssetName, hook, ex.what());
    }
}

void UIForm::OnInit(int serialId, const std::string& assetName, GameFramework::UIGroup* group, bool pause,
                    bool isNewInstance, IReference* userData) {
    m_SerialId = serialId;
    m_UIFormAssetName = assetName;
    m_UIGroup = group;
    m_DepthInUIGroup = 0;
    m_PauseCoveredUIForm = pause;
    // A reused instance keeps the logic found the first time, and its OnInit is not run again.
    if (!isNewInstance) return;
    m_UIFormLogic = gameObject()->GetComponent<UIFormLogic>();
    if (!m_UIFormLogic) {
        Log::Error("UI form '{0}' can not get UI form logic.", assetName);
        return;
    }
    Guard("OnInit", [&] { m_UIFormLogic->OnInit(userData); });
}

void UIForm::OnRecycle() {
    // Runs before the fields are reset, so the logic can still read its serial id.
    Guard("OnRecycle", [&] { m_UIFormLogic->OnRecycle(); });
    m_SerialId = 0;
    m_DepthInUIGroup = 0;
    m_PauseCoveredUIForm = true;
}

void UIForm::OnOpen(IReference* u) {
    Guard("OnOpen", [&] { m_UIFormLogic->OnOpen(u); });
}
void UIForm::OnClose(bool s, IReference* u) {
    Guard("OnClose", [&] { m_UIFormLogic->OnClose(s, u); });
}
void UIForm::OnPause() {
    Guard("OnPause", [&] { m_UIFormLogic->OnPause(); });
}
void UIForm::OnResume() {
    Guard("OnResume", [&] { m_UIFormLogic->OnResume(); });
}
void UIForm::OnCover() {
    Guard("OnCover", [&] { m_UIFormLogic->OnCover(); });
}
void UIForm::OnReveal() {
    Guard("OnReveal", [&] { m_UIFormLogic->OnReveal(); });
}
void UIForm::OnRefocus(IReference* u) {
    Guard("OnRefocus", [&] { m_UIFormLogic->OnRefocus(u); });
}
void UIForm::OnUpdate(float e, float r) {
    Guard("OnUpdate", [&] { m_UIFormLogic->OnUpdate(e, r); });
}

void UIForm::OnDepthChanged(int groupDepth, int depthInGroup) {
    // Stored first, so the logic sees the new depth if it asks the form.
    m_DepthInUIGroup = depthInGroup;
    Guard("OnDepthChanged", [&] { m_UIFormLogic->OnDepthChanged(groupDepth, depthInGroup); });
}

}  // namespace GameFramework

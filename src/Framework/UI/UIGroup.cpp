/*
 * Keeps a stack of open forms and works out which of them are paused or covered. Adding, removing
 * and refocusing only change the list; the caller then runs Refresh, which compares each form's
 * flags with its place in the stack and calls the hooks for what changed. Hooks may change the
 * stack while it is being walked, so Refresh and Update go over a copy and look each form up again
 * before using it.
 */
#include "Framework/UI/UIGroup.h"

#include "Framework/GameFrameworkException.h"
#include "Framework/Text.h"
#include "Framework/UI/UIForm.h"

namespace GameFramework {

UIGroup::UIGroup(std::string name, int depth, UIGroupHelperBase* helper)
    : m_Name(std::move(name)), m_Depth(depth), m_Helper(helper) {
    if (m_Name.empty()) throw GameFrameworkException("UI group name is invalid.");
    if (!helper) throw GameFrameworkException("UI group helper is invalid.");
    m_Helper->SetDepth(depth);
}

void UIGroup::SetDepth(int depth) {
    if (m_Depth == depth) return;
    m_Depth = depth;
    m_Helper->SetDepth(depth);
    // Forms receive the group's depth through OnDepthChanged, so they must be told again.
    Refresh();
}

void UIGroup::SetPause(bool pause) {
    if (m_Pause == pause) return;
    m_Pause = pause;
    Refresh();
}

// Searches from the top, so the asset-name version below returns the uppermost of several forms
// with the same asset.
UIForm* UIGroup::GetUIForm(int serialId) const {
    for (auto& i : m_UIFormInfos)
        if (i.form->SerialId() == serialId) return i.form;
    return nullptr;
}

UIForm* UIGroup::GetUIForm(const std::string& a) const {
    if (a.empty()) throw GameFrameworkException("UI form asset name is invalid.");
    for (auto& i : m_UIFormInfos)
        if (i.form->UIFormAssetName() == a) return i.form;
    return nullptr;
}

std::vector<UIForm*> UIGroup::GetUIForms(const std::string& a) const {
    if (a.empty()) throw GameFrameworkException("UI form asset name is invalid.");
    std::vector<UIForm*> out;
    for (auto& i : m_UIFormInfos)
        if (i.form->UIFormAssetName() == a) out.push_back(i.form);
    return out;
}

std::vector<UIForm*> UIGroup::GetAllUIForms() const {
    std::vector<UIForm*> out;
    for (auto& i : m_UIFormInfos) out.push_back(i.form);
    return out;
}

// Compares addresses only, so it can be asked about a form that has already left the stack.
UIGroup::Info* UIGroup::Find(UIForm* form) {
    for (auto& i : m_UIFormInfos)
        if (i.form == form) return &i;
    return nullptr;
}

void UIGroup::AddUIForm(UIForm* form) {
    // A closed form's list node is kept for the next one opened (a coin flight opens one per drop).
    if (m_SpareInfos.empty()) {
        m_UIFormInfos.push_front(Info{form});
        return;
    }
    // Assigning a fresh Info resets both flags to true, so the next Refresh resumes and reveals
    // the form. The splice moves the node without allocating.
    m_SpareInfos.front() = Info{form};
    m_UIFormInfos.splice(m_UIFormInfos.begin(), m_SpareInfos, m_SpareInfos.begin());
}

// Brings the form to covered and paused, in that order, before taking it out. The remaining forms
// learn of the change only when the caller runs Refresh.
void UIGroup::RemoveUIForm(UIForm* form) {
    Info* info = Find(form);
    if (!info)
        throw GameFrameworkException(
            Text::Format("Can not find UI form info for serial id '{0}', UI form asset name is '{1}'.",
                         form->SerialId(), form->UIFormAssetName()));
    if (!info->covered) {
        info->covered = true;
        form->OnCover();
    }
    if (!info->paused) {
        info->paused = true;
        form->OnPause();
    }
    for (auto it = m_UIFormInfos.begin(); it != m_UIFormInfos.end(); ++it)
        if (it->form == form) {
            m_SpareInfos.splice(m_SpareInfos.begin(), m_UIFormInfos, it);
            break;
        }
}

void UIGroup::RefocusUIForm(UIForm* form) {
    for (auto it = m_UIFormInfos.begin(); it != m_UIFormInfos.end(); ++it)
        if (it->form == form) {
            m_UIFormInfos.splice(m_UIFormInfos.begin(), m_UIFormInfos, it);
            return;
        }
    throw GameFrameworkException("Can not find UI form info.");
}

// Walks from the top, with depth counting down from the form count. With A above B in an unpaused
// group, A gets depth 2 and is resumed and revealed, and B gets depth 1. If A pauses covered
// forms, B is covered and paused; otherwise B is covered but keeps running.
void UIGroup::Refresh() {
    bool pause = m_Pause;
    bool cover = false;
    int depth = UIFormCount();
    // A form hook may close forms; walk a snapshot of the stack and skip forms that left it.
    // The snapshot's storage is kept between calls (taken, so a refresh inside a hook is safe).
    std::vector<UIForm*> forms = std::move(refreshScratch_);
    forms.clear();
    for (auto& i : m_UIFormInfos) forms.push_back(i.form);
    for (UIForm* form : forms) {
        Info* info = Find(form);
        if (!info) continue;
        form->OnDepthChanged(m_Depth, depth);
        --depth;
        // The hook may have removed the form, so the old info pointer can't be used until it is
        // looked up again.
        if ((info = Find(form)) == nullptr) continue;
        if (pause) {
            if (!info->covered) {
                // The flag is set before the hook, so a nested Refresh does not call the same hook
                // twice.
                info->covered = true;
                form->OnCover();
                if ((info = Find(form)) == nullptr) continue;
            }
            if (!info->paused) {
                info->paused = true;
                form->OnPause();
            }
        } else {
            if (info->paused) {
                info->paused = false;
                form->OnResume();
                if ((info = Find(form)) == nullptr) continue;
            }
            // Affects only the forms below, as this one has already been resumed.
            if (form->PauseCoveredUIForm()) pause = true;
            if (cover) {
                if (!info->covered) {
                    info->covered = true;
                    form->OnCover();
                }
            } else {
                if (info->covered) {
                    info->covered = false;
                    form->OnReveal();
                }
                cover = true;
            }
        }
    }
    refreshScratch_ = std::move(forms);
}

void UIGroup::Update(float e, float r) {
    // The list's storage is kept between frames (taken, so an update inside an update is safe).
    std::vector<UIForm*> forms = std::move(updateScratch_);
    forms.clear();
    for (auto& i : m_UIFormInfos)
        if (!i.paused) forms.push_back(i.form);
    // An earlier form's update may have closed this one, so it is checked before the call.
    for (UIForm* f : forms)
        if (Find(f)) f->OnUpdate(e, r);
    updateScratch_ = std::move(forms);
}

}  // namespace GameFramework

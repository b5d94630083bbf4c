/*
 * Opens and queries forms by table id, translating each id into an asset path through
 * ResourceRecordLookup before asking the form component. An open that fails gives an empty
 * optional, and the parameter record goes back to the pool on those paths too. Static
 * initialisation also installs OpenUIForm behind FormOpener. The two routines at the end share one
 * coroutine that steps a value frame by frame.
 */
#include "GameMain/Scripts/Extension/UIExtension.h"

#include <algorithm>

#include "Engine/Time.h"
#include "Framework/Log.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Definition/FormOpener.h"
#include "GameMain/Scripts/Extension/ResourceRecordLookup.h"

namespace Quillo {
using namespace GameFramework;

namespace {
// The layers below this one open forms through the opener; linking the form operations installs it.
const bool kOpenerInstalled = [] {
    FormOpener::Install([](EnumUIForm id, IReference* userData) {
        UIComponent* ui = GameEntry::UI();
        // Without a form component nobody would take over the record, so it is released here.
        if (!ui) {
            if (userData) ReferencePool::Release(userData);
            return std::optional<int>();
        }
        return UIExtension::OpenUIForm(ui, id, userData);
    });
    // The value only gives the constant something to hold; the point is that the lambda runs
    // during static initialisation.
    return true;
}();
}  // namespace

std::optional<int> UIExtension::OpenUIForm(UIComponent* ui, int uiFormId, IReference* userData) {
    auto row = ResourceRecordLookup::UIForm(uiFormId);
    if (!row) {
        Log::Warning("Can not load UI form '{0}' from data table.", uiFormId);
        if (userData) ReferencePool::Release(userData);
        return std::nullopt;
    }
    // Compared by asset path, so two ids that share an asset count as the same form. Loading forms
    // are asked about too, or a second open made before the first had finished would get through.
    if (!row->AllowMultiInstance && (ui->IsLoadingUIForm(row->AssetPath) || ui->HasUIForm(row->AssetPath))) {
        // Refused: the record and any callback in it go with it, none is ever called.
        if (userData) ReferencePool::Release(userData);
        return std::nullopt;
    }
    // Turns the framework's exception into the same empty result as the other refusals; exceptions
    // of other types still reach the caller.
    try {
        return ui->OpenUIForm(row->AssetPath, row->UIGroupName, 50, row->PauseCoveredUIForm, userData);
    } catch (const GameFrameworkException& e) {
        // The component has given the record back already.
        Log::Warning("Can not open UI form '{0}': {1}", uiFormId, e.what());
        return std::nullopt;
    }
}

bool UIExtension::HasUIForm(UIComponent* ui, int uiFormId, const std::string& uiGroupName) {
    auto row = ResourceRecordLookup::UIForm(uiFormId);
    if (!row) return false;
    // An empty group name means the form may be open in any group.
    if (uiGroupName.empty()) return ui->HasUIForm(row->AssetPath);
    UIGroup* group = ui->GetUIGroup(uiGroupName);
    return group && group->HasUIForm(row->AssetPath);
}

void UIExtension::OpenDownloadForm(UIComponent*, IReference* userData) {
    if (userData) ReferencePool::Release(userData);
}

void UIExtension::CloseDownloadForm(UIComponent* ui) {
    if (!downloadFormId) return;
    // The form may have been closed by other means, so the id is checked first; it is forgotten
    // either way.
    if (ui->HasUIForm(*downloadFormId)) ui->CloseUIForm(*downloadFormId);
    downloadFormId.reset();
}

// True as soon as one of the forms is open in any group; an empty list gives false.
bool UIExtension::HasUIFormsActive(UIComponent* ui, const std::vector<EnumUIForm>& forms) {
    return std::any_of(forms.begin(), forms.end(), [&](EnumUIForm f) { return HasUIForm(ui, f); });
}

int UIExtension::UIFormsCount(UIComponent* ui) {
    int n = 0;
    for (UIGroup* g : ui->GetAllUIGroups()) n += g->UIFormCount();
    return n;
}

namespace {
// One routine over both targets: moves the value from where it is to the target in duration.
template <class Get, class Set>
Engine::Routine Smooth(Get get, Set set, float target, float duration) {
    float elapsed = 0;
    float start = get();
    // With a duration of zero or less the loop is skipped, so nothing is divided by zero and the
    // target is set at once. From 0 to 1 in 0.5 s with frames of 0.2 s, elapsed runs 0.2, 0.4, 0.6
    // and the values are 0.4, 0.8 and 1, the last clamped from 1.2.
    while (elapsed < duration) {
        elapsed += Engine::Time::deltaTime();
        set(start + std::clamp(elapsed / duration, 0.0f, 1.0f) * (target - start));
        co_await Engine::WaitForEndOfFrame{};
    }
    set(target);
}
}  // namespace

// The lambdas hold the bare pointer across frames, so the canvas group has to outlive the routine.
Engine::Routine UIExtension::FadeToAlpha(Engine::CanvasGroup* canvasGroup, float alpha, float duration) {
    return Smooth([canvasGroup] { return canvasGroup->alpha(); }, [canvasGroup](float v) { canvasGroup->SetAlpha(v); },
                  alpha, duration);
}

Engine::Routine UIExtension::SmoothValue(Engine::Slider* slider, float value, float duration) {
    return Smooth([slider] { return slider->value(); }, [slider](float v) { slider->SetValue(v); }, value, duration);
}

}  // namespace Quillo

/*
 * Tracks press state, tints graphics, and keeps the toggles of a group exclusive. Pointer events
 * set flags that UpdateVisuals later turns into a tint, while clicks lead to Button::Press or
 * Toggle::Set. A toggle and its group hold raw pointers to each other: the toggle registers when
 * enabled and leaves when disabled or destroyed, so the group counts only registered toggles.
 * Toggle::Set and NotifyToggleOn call each other, and the recursion ends because the new toggle is
 * already on when the others are told to go off.
 */
#include "Engine/UI/Selectable.h"

#include <algorithm>

#include "Engine/UI/CanvasGroup.h"

namespace Engine {

// Pressed and hovered flags start clear in a copy. A target on another object with no path is
// carried over as the same pointer; otherwise Awake looks it up.
Selectable::Selectable(const Selectable& o)
    : Component(o),
      interactable(o.interactable),
      targetGraphicPath(o.targetGraphicPath),
      tintTransition(o.tintTransition),
      normalColor(o.normalColor),
      pressedColor(o.pressedColor),
      disabledColor(o.disabledColor) {
    // A target on the original's own object is found again on the copy's.
    if (o.targetGraphic && o.targetGraphic->gameObject() != o.gameObject() && targetGraphicPath.empty())
        targetGraphic = o.targetGraphic;
}

void Selectable::Awake() {
    if (!targetGraphicPath.empty()) targetGraphic = FindByPath<Graphic>(gameObject(), targetGraphicPath);
    // Also covers a path that led to nothing, since FindByPath then gives null.
    if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    for (GameObject* o = gameObject(); o; o = o->parent()) {
        bool stop = false;
        for (auto* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->interactable) return false;
            // The walk stops only after this object's other groups are checked, so one of them can
            // still refuse.
            if (g->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    return true;
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) pressed_ = true;
}
void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
}
void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
}
void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
}
void Selectable::OnDisable() {
    // A widget disabled in mid-press must not come back looking pressed.
    pressed_ = false;
    hovered_ = false;
}

void Selectable::UpdateVisuals() {
    if (!targetGraphic || !tintTransition) return;
    if (targetGraphic->IsDestroyed()) {
        targetGraphic = nullptr;
        return;
    }
    if (!IsInteractable())
        targetGraphic->stateTint = disabledColor;
    else if (pressed_)
        targetGraphic->stateTint = pressedColor;
    else
        targetGraphic->stateTint = normalColor;
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

Toggle::Toggle(const Toggle& o)
    : CloneableComponent<Toggle, Selectable>(o), graphicPath(o.graphicPath), groupPath(o.groupPath), isOn_(o.isOn_) {
    if (groupPath.empty()) group_ = o.group_;  // a group outside the copied tree is shared
}

void Toggle::Awake() {
    Selectable::Awake();
    if (!graphicPath.empty()) graphic = FindByPath<Graphic>(gameObject(), graphicPath);
    if (!groupPath.empty()) group_ = FindByPath<ToggleGroup>(gameObject(), groupPath);
}

Toggle::~Toggle() {
    if (group_) group_->UnregisterToggle(this);
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (group_ == g) return;
    if (group_) group_->UnregisterToggle(this);
    group_ = g;
    // An inactive toggle only stores the group; OnEnable registers it later.
    if (group_ && isActiveAndEnabled()) group_->RegisterToggle(this);
    if (group_ && isOn_ && isActiveAndEnabled()) group_->NotifyToggleOn(this);
}

void Toggle::OnEnable() {
    if (group_) group_->RegisterToggle(this);
    // The others go off silently, so if two toggles start on, the one enabled last stays on.
    if (group_ && isOn_) group_->NotifyToggleOn(this, false);
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (group_) group_->UnregisterToggle(this);
}

void Toggle::Set(bool value, bool sendCallback) {
    if (isOn_ == value) return;
    bool old = isOn_;
    // Stored before the group is asked, because AnyTogglesOn reads this toggle too. Switching off
    // the only one that is on, with allowSwitchOff false, finds none on, so the value goes back to
    // true and no event fires. When switching on, the others send their change before this one
    // does.
    isOn_ = value;
    if (group_ && group_->isActiveAndEnabled() && IsActive()) {
        if (isOn_ || (!group_->AnyTogglesOn() && !group_->allowSwitchOff)) {
            isOn_ = true;
            group_->NotifyToggleOn(this, sendCallback);
        }
    }
    UpdateVisuals();
    // A group that kept the toggle on is no change.
    if (sendCallback && isOn_ != old) onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::UpdateVisuals() {
    Selectable::UpdateVisuals();
    if (graphic && graphic->IsDestroyed()) graphic = nullptr;
    if (graphic) graphic->crossFadeAlpha = isOn_ ? 1.0f : 0.0f;
}

ToggleGroup::~ToggleGroup() {
    for (Toggle* t : toggles_)
        if (t->group_ == this) t->group_ = nullptr;
}

void ToggleGroup::RegisterToggle(Toggle* t) {
    // OnEnable and SetGroup can both register a toggle, yet it must be listed once. The order
    // matters: EnsureValidState falls back to the front.
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    std::erase(toggles_, t);
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // Listeners may add or remove toggles during the loop, so it runs on a copy and skips those
    // that have since left.
    auto list = toggles_;
    for (Toggle* t : list) {
        if (t == toggle) continue;
        if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) continue;
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles_)
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool old = allowSwitchOff;
    // Without this, Toggle::Set would turn the last toggle straight back on.
    allowSwitchOff = true;
    auto list = toggles_;
    for (Toggle* t : list) {
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
    if (allowSwitchOff || toggles_.empty()) return;
    auto on = ActiveToggles();
    if (on.empty()) {
        toggles_.front()->SetIsOn(true);
        NotifyToggleOn(toggles_.front());
    } else if (on.size() > 1) {
        // Keeps the earliest registered: off, on, on becomes off, on, off.
        NotifyToggleOn(on.front());
    }
}

}  // namespace Engine

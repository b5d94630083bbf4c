// Widgets that take presses: a selectable with an interactable flag (also switched off by a
// non-interactable canvas group above it) and a colour tint of its target graphic for the
// pressed and disabled states; the button (click on release over it), the toggle and the
// toggle group (exclusive, optionally allowing all off).
#pragma once
#include <string>
#include <vector>

#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/UIEvent.h"

namespace Engine {

// The component of type T at a path from an object ("a/b", ".." for the parent); null if none.
template <class T>
T* FindByPath(GameObject* from, const std::string& path);

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IUIVisual {
public:
    bool interactable = true;
    Graphic* targetGraphic = nullptr;
    // References by path from this object (set by layouts; a copy resolves them in its own
    // tree when it wakes). Empty target: the graphic on this object.
    std::string targetGraphicPath;
    bool tintTransition = true;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.62f, 0.62f, 0.62f, 0.75f};

    // Interactable and under no non-interactable canvas group.
    bool IsInteractable() const;
    bool IsActive() const { return isActiveAndEnabled(); }
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void UpdateVisuals() override;

    Selectable() = default;
    // A copy points at its own graphics, not the original's.
    Selectable(const Selectable& o);

protected:
    void Awake() override;
    void OnDisable() override;
    bool pressed_ = false;
    bool hovered_ = false;
};

class Button : public CloneableComponent<Button, Selectable>, public IPointerClickHandler {
public:
    UIEvent<> onClick;
    void OnPointerClick(PointerEventData& e) override;
    // A click as if pressed, for code paths that must act like the player (interactable checked).
    void Press();
    Button() = default;
    // Listeners belong to the object that added them; a copy starts with none.
    Button(const Button& o) : CloneableComponent<Button, Selectable>(o) {}
};

class ToggleGroup;

class Toggle : public CloneableComponent<Toggle, Selectable>, public IPointerClickHandler {
public:
    Toggle() = default;
    Toggle(const Toggle& o);
    ~Toggle() override;
    Graphic* graphic = nullptr;  // the check mark, faded out while off
    std::string graphicPath, groupPath;
    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Fires onValueChanged only when the value really changes; a group may keep it on.
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    ToggleGroup* group() const { return group_; }
    void SetGroup(ToggleGroup* g);

    void OnPointerClick(PointerEventData& e) override;
    void UpdateVisuals() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool sendCallback);
    bool isOn_ = false;
    ToggleGroup* group_ = nullptr;
};

class ToggleGroup : public CloneableComponent<ToggleGroup> {
public:
    ToggleGroup() = default;
    ToggleGroup(const ToggleGroup& o) : CloneableComponent<ToggleGroup>(o), allowSwitchOff(o.allowSwitchOff) {}
    ~ToggleGroup() override;
    bool allowSwitchOff = false;
    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    void NotifyToggleOn(Toggle* t, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // Without switch-off, exactly one toggle stays on: the first that is on, else the first.
    void EnsureValidState();

protected:
    void Start() override { EnsureValidState(); }

private:
    std::vector<Toggle*> toggles_;
};

template <class T>
T* FindByPath(GameObject* from, const std::string& path) {
    if (!from) return nullptr;
    GameObject* cur = from;
    size_t i = 0;
    while (cur && i <= path.size()) {
        size_t slash = path.find('/', i);
        std::string part = path.substr(i, slash == std::string::npos ? std::string::npos : slash - i);
        if (part == "..")
            cur = cur->parent();
        else if (!part.empty() && part != ".") {
            Transform* t = cur->transform()->Find(part);
            cur = t ? t->gameObject() : nullptr;
        }
        if (slash == std::string::npos) break;
        i = slash + 1;
    }
    return cur ? cur->GetComponent<T>() : nullptr;
}

}  // namespace Engine

// Small null-safe helpers the battle and main screens share: a missing widget in a layout is
// logged once by the lint test and never crashes a form.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "Engine/Object.h"
#include "Framework/ReferencePool.h"
#include "Framework/Text.h"
#include "GameMain/Scripts/Definition/EnumUIForm.h"
#include "GameMain/Scripts/UI/UIComponent/UIBehavior.h"
#include "Platform/LocalizationPackage.h"

namespace Quillo::ScreenUI {

inline std::string Word(const std::string& key) {
    return Platform::LocalizationPackage::GetText(key);
}

inline void Show(Engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
inline void Show(Engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
inline bool Shown(const Engine::Component* c) {
    return c && c->gameObject()->activeSelf();
}

inline void SetText(Engine::Text* label, const std::string& text) {
    if (label) label->SetText(text);
}

inline void OnClick(Engine::Button* button, std::function<void()> fn) {
    if (button) button->onClick.AddListener(std::move(fn));
}
inline void ClearClicks(Engine::Button* button) {
    if (button) button->onClick.RemoveAllListeners();
}
inline void SetInteractable(Engine::Button* button, bool on) {
    if (button) button->interactable = on;
}

inline bool IsOn(const Engine::Toggle* toggle) {
    return toggle && toggle->isOn();
}
inline void SetIsOn(Engine::Toggle* toggle, bool on) {
    if (toggle) toggle->SetIsOn(on);
}
inline void OnValueChanged(Engine::Toggle* toggle, std::function<void(bool)> fn) {
    if (toggle) toggle->onValueChanged.AddListener(std::move(fn));
}
inline void SetInteractable(Engine::Toggle* toggle, bool on) {
    if (toggle) toggle->interactable = on;
}
// One step of a counter that counts up while reward icons fly into it: the first step swaps the
// static counter for its counting copy showing `text`, the others show `text`, the last swaps back.
inline void CounterStep(Engine::GameObject* staticObj, Engine::GameObject* countingObj, Engine::Text* countingText,
                        bool isFirst, bool isLast, const std::string& text) {
    if (isFirst) {
        Show(staticObj, false);
        Show(countingObj, true);
    }
    SetText(countingText, text);
    if (!isFirst && isLast) {
        Show(staticObj, true);
        Show(countingObj, false);
    }
}
// Moves a node within its parent (layout units, y up).
void SetLocalPosition(Engine::Transform* node, Engine::Vector2 position);

// Opens a form by id; a form whose screen is not part of this build yet is refused with a log
// line instead of opening an empty placeholder.
std::optional<int> OpenForm(EnumUIForm form, GameFramework::IReference* userData = nullptr);
// Whether the form of that id has its screen in this build.
bool FormAvailable(EnumUIForm form);
// Tests stand in forms of their own; null restores the build's answer.
void SetFormAvailability(std::function<bool(EnumUIForm)> available);

inline void SetSprite(Engine::Image* image, const std::string& atlas, const std::string& name) {
    if (!image) return;
    image->sprite = nullptr;
    image->spriteName = atlas + "/" + name;
}

}  // namespace Quillo::ScreenUI

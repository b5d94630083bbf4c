/*
 * Runs the short-lived floating labels over the battle. Awake looks up the child widgets,
 * PlayEffect fills in the text and starts the clock, and Update moves the label until LifeTime is
 * reached, then destroys the whole game object. Before PlayEffect is called Update does nothing,
 * so an idle copy stays where it is and is not removed.
 */
#include "GameMain/Scripts/UI/UIBattleText.h"

#include "Engine/Time.h"
#include "Engine/UI/RectTransform.h"
#include "GameMain/Scripts/UI/ScreenUI.h"

namespace Quillo {

namespace {
// The scripted effect of the templates: a short pop, then a rise.
void Animate(Engine::GameObject* go, float age) {
    if (!go) return;
    // Scale runs from 0.6 up to 1.2 at 0.15 s, back to 1.0 at 0.3 s, then holds. At 0.075 s it is
    // 0.6 + 0.5 * 0.6 = 0.9.
    float pop = age < 0.15f ? 0.6f + age / 0.15f * 0.6f : (age < 0.3f ? 1.2f - (age - 0.15f) / 0.15f * 0.2f : 1.0f);
    go->transform()->SetLocalScale({pop, pop, 1});
    if (auto* rect = go->GetComponent<Engine::RectTransform>()) rect->SetAnchoredPosition({0, age * 60.0f});
}
}  // namespace

void UIBattleText::Awake() {
    _uiBehavior = gameObject()->GetComponent<UIBehavior>();
    if (!_uiBehavior) return;
    text = _uiBehavior->FindTextMeshProUGUI("text");
    animated = _uiBehavior->FindGameObject("anim");
}

void UIBattleText::PlayEffect(EffectType effectType) {
    switch (effectType) {
        case EffectType::CriticalChance:
            ScreenUI::SetText(text, ScreenUI::Word("UIBattleText_2"));
            if (text) text->color = {1, 130.0f / 255.0f, 1, 1};
            break;
        case EffectType::BlockChance:
            ScreenUI::SetText(text, ScreenUI::Word("UIBattleText_3"));
            if (text) text->color = Engine::Color::white();
            break;
        case EffectType::ExtraCoins:
            if (text) text->color = {1, 1, 0, 1};
            ScreenUI::SetText(text, ScreenUI::Word("UIBattleText_1"));
            break;
        // Other effect types keep the label's present text and colour, but the clock below still
        // starts, so the object is removed after LifeTime all the same.
        default:
            break;
    }
    playing = true;
    age = 0;
}

void UIBattleText::Update() {
    if (!playing) return;
    // Unscaled time keeps the label moving and expiring even when the game's time scale is zero.
    age += Engine::Time::unscaledDeltaTime();
    Animate(animated, age);
    if (age >= LifeTime) {
        playing = false;
        Engine::GameObject::Destroy(gameObject());
    }
}

void UIDroppedCost::Awake() {
    _uiBehavior = gameObject()->GetComponent<UIBehavior>();
    if (!_uiBehavior) return;
    costImg = _uiBehavior->FindImage("cost_img");
    costNum = _uiBehavior->FindTextMeshProUGUI("cost_num");
}

void UIDroppedCost::PlayEffect(int num) {
    ScreenUI::SetText(costNum, std::to_string(num));
    playing = true;
    age = 0;
}

void UIDroppedCost::Update() {
    if (!playing) return;
    age += Engine::Time::unscaledDeltaTime();
    // The first child is moved, not the object itself, so the placed position stays untouched;
    // without children the number stands still but still expires.
    if (auto* rect = gameObject()->transform()->childCount() > 0
                         ? gameObject()->transform()->GetChild(0)->gameObject()->GetComponent<Engine::RectTransform>()
                         : nullptr)
        rect->SetAnchoredPosition({0, age * 50.0f});
    if (age >= LifeTime) {
        playing = false;
        Engine::GameObject::Destroy(gameObject());
    }
}

}  // namespace Quillo

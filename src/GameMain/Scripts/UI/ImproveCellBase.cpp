/*
 * Gives list cells their behaviour, profile data and a single event subscriber, and adds helpers
 * for reveal motion, button state, sound and text. The subscriber is created on the first
 * subscription, reused for later ones and released to the reference pool with the cell.
 */
#include "GameMain/Scripts/UI/ImproveCellBase.h"

#include "Engine/Tween/Tween.h"
#include "Extensions/DataManager/DataComponent.h"
#include "Framework/Text.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Event/EventSubscriber.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include "GameMain/Scripts/UI/ScreenUI.h"
#include "GameMain/Scripts/Utility/LoadManage.h"

namespace Quillo {

ImproveCellBase::~ImproveCellBase() {
    if (subscriber) {
        GameFramework::ReferencePool::Release(subscriber);
        subscriber = nullptr;
    }
}

void ImproveCellBase::FindParts(Engine::GameObject* self) {
    behavior = self->GetComponent<UIBehavior>();
    if (!behavior) behavior = self->AddComponent<UIBehavior>();
    // Without a data component dataPlayer keeps its previous value, which is null at first.
    if (auto* data = GameEntry::Data()) dataPlayer = data->GetData<DataPlayer>();
}

void ImproveCellBase::SubscribeOnce(void* owner, int eventId, GameFramework::EventHandler handler) {
    if (!subscriber) subscriber = EventSubscriber::Create(owner);
    // Cells can be configured again and again; clearing first keeps one event from being handled
    // several times.
    subscriber->UnSubscribeAll();
    subscriber->Subscribe(eventId, std::move(handler));
}

void ImproveCellBase::DropSubscriptions() {
    if (subscriber) subscriber->UnSubscribeAll();
}

void PlayRevealMotion(const void* owner, Engine::Transform* content, Engine::Transform* burst, bool special,
                      Engine::Vector3 startScale) {
    // Also hides a burst left visible by an earlier special reveal.
    ScreenUI::Show(burst ? burst->gameObject() : nullptr, special);
    if (content) {
        content->SetLocalScale(startScale);
        Engine::Tweens::Scale(content, Engine::Vector3{1, 1, 1}, special ? 0.28f : 0.16f)
            ->SetEase(Engine::Ease::OutBack)
            ->SetOwner(owner);
    }
    if (!burst || !special) return;
    burst->SetLocalScale({0.3f, 0.3f, 1});
    Engine::Tweens::Scale(burst, Engine::Vector3{1.25f, 1.25f, 1}, 0.3f)
        ->SetEase(Engine::Ease::OutQuad)
        ->SetOwner(owner)
        ->OnComplete([owner, burst] {
            // The burst is a moment; the glow and the mark stay.
            Engine::Tweens::Scale(burst, 0.0f, 0.35f)->SetDelay(0.2f)->SetEase(Engine::Ease::InQuad)->SetOwner(owner);
        });
}

void SetButtonOn(Engine::Button* button, bool on) {
    if (!button) return;
    // Set before the image lookup, so a button without an image still changes state.
    button->interactable = on;
    if (auto* image = button->gameObject()->GetComponent<Engine::Image>())
        image->material = on ? nullptr : MaterialLoadManage::Material("UIGray");
}

void PlayImproveSound(EnumSound sound) {
    SoundExtension::PlaySound(GameEntry::Sound(), sound);
}

namespace ImproveText {
std::string Level(int level) {
    return GameFramework::Text::Format("Level {0}", level);
}
std::string Ratio(long long a, long long b) {
    return GameFramework::Text::Format("{0}/{1}", static_cast<int64_t>(a), static_cast<int64_t>(b));
}
std::string EffectTypeName(int effectType) {
    static const char* names[] = {"UnitHealth",     "UnitDamage",     "BaseHealth",     "CoinsGained",
                                  "FoodProduction", "CriticalChance", "CriticalDamage", "BlockChance",
                                  "AdBooster",      "ExtraCoins",     "ExtraFood"};
    // Types count from 1 and the array from 0: 1 gives "UnitHealth" and 11 gives "ExtraFood". The
    // bounds must grow with the list.
    return effectType >= 1 && effectType <= 11 ? names[effectType - 1] : std::string();
}
std::string QualityName(int quality) {
    static const char* names[] = {"Common", "Rare", "Epic", "Legendary"};
    // Quality 3 gives "Epic". Quality 1 and values outside 1 to 4 all give "Common".
    return quality >= 2 && quality <= 4 ? names[quality - 1] : names[0];
}
}  // namespace ImproveText

}  // namespace Quillo

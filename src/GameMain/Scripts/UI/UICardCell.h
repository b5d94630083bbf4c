// The owned-card cell of the cards list (also embedded in the card detail popup): quality frame,
// icon, level, copies toward the next level, the upgrade mark and the new mark; and the result
// cell of a card draw, with its glow and its reveal (a flip for a plain card, a burst for a new or
// top-quality one).
#pragma once
#include <cstdint>

#include "GameMain/Scripts/Event/GameEvents.h"
#include "GameMain/Scripts/UI/ImproveCellBase.h"

namespace Engine {
class Button;
class Image;
class Slider;
class Text;
}  // namespace Engine

namespace Quillo {

class DataCard;

class UICardCell : public Engine::CloneableComponent<UICardCell>, public ImproveCellBase {
public:
    UICardCell() = default;
    UICardCell(const UICardCell& o) : Engine::CloneableComponent<UICardCell>(o) {}

    void ConfigureCell(int32_t cardId, bool btnOnClick);
    void RefreshUI();
    int32_t CardId() const { return _cardId; }
    void OnRefreshCardCell(void* sender, RefreshCardCellEventArgs& e);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void OnCardBtnClick();

    DataCard* dataCard = nullptr;
    int32_t _cardId = 0;
    Engine::Image* bg = nullptr;
    Engine::Image* icon = nullptr;
    Engine::Text* cardLevel = nullptr;
    Engine::Slider* cardCollectSlider = nullptr;
    Engine::GameObject* upgradeFill = nullptr;
    Engine::Text* cardCollectText = nullptr;
    Engine::GameObject* upgradeArrow = nullptr;
    Engine::Button* cardBtn = nullptr;
    Engine::Text* newText = nullptr;
};

class UICardGachaCell : public Engine::CloneableComponent<UICardGachaCell>, public ImproveCellBase {
public:
    UICardGachaCell() = default;
    UICardGachaCell(const UICardGachaCell& o) : Engine::CloneableComponent<UICardGachaCell>(o) {}

    void ConfigureCell(int32_t cardId, bool isNew, bool isSSR);
    // The animation parameter the reveal was started with: 1 plain, 2 new or top quality.
    int IsSSR() const { return isSSRParam; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void PlayReveal();

    DataCard* dataCard = nullptr;
    Engine::Image* bgLight = nullptr;
    Engine::Image* bg = nullptr;
    Engine::Image* icon = nullptr;
    Engine::Text* cardLevel = nullptr;
    Engine::Text* newText = nullptr;
    Engine::Transform* content = nullptr;
    Engine::Transform* burst = nullptr;
    int isSSRParam = 1;
};

}  // namespace Quillo

// A node of the rune tree on the improve page (and in the rune detail popup): the rune's icon,
// grey while the node is locked, and its bought levels over its level count.
#pragma once
#include <cstdint>
#include <vector>

#include "GameMain/Scripts/Event/GameEvents.h"
#include "GameMain/Scripts/UI/ImproveCellBase.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Quillo {

class DataRune;

class UIRuneCell : public Engine::CloneableComponent<UIRuneCell>, public ImproveCellBase {
public:
    UIRuneCell() = default;
    UIRuneCell(const UIRuneCell& o) : Engine::CloneableComponent<UIRuneCell>(o) {}

    void ConfigureCell(int32_t runeTreeId, bool btnOnClick);
    void RefreshUI();
    void OnRuneBtnClick();
    void OnRefreshRuneCell(void* sender, RefreshRuneCellEventArgs& e);
    int32_t RuneTreeId() const { return runeTreeId; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    DataRune* dataRune = nullptr;
    int32_t runeTreeId = 0;
    std::vector<int> dependRuneTreeIds;
    Engine::Image* icon = nullptr;
    Engine::Text* runeProgressText = nullptr;
    Engine::Button* runeBtn = nullptr;
    Engine::Image* frame = nullptr;
};

}  // namespace Quillo

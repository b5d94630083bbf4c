// The popups of the runes sub-page: a node's detail with its enhancement, the reset that returns
// every spent red bottle for gems, and the summed effect of each rune kind.
#pragma once
#include <cstdint>
#include <string>

#include "GameMain/Scripts/UI/UGuiFormEx.h"
#include "GameMain/Scripts/UI/UICardForms.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Quillo {

class UIRuneCell;
class DataPlayer;
class DataRune;

namespace RuneTexts {
// The bonus of a level factor in thousandths: (value - 1000) / 10 with at most one decimal, "%".
std::string LevelBonus(int32_t value);
}  // namespace RuneTexts

class UIRuneDetailPopupForm : public UGuiFormEx {
public:
    void OnInit(GameFramework::IReference* userData) override;
    void OnOpen(GameFramework::IReference* userData) override;
    void OnClose(bool isShutdown, GameFramework::IReference* userData) override;

    void RefreshUI();
    void OnEnhanceBtnClick();
    void OnCloseBtnClick();

private:
    DataPlayer* dataPlayer = nullptr;
    DataRune* dataRune = nullptr;
    int32_t runeTreeId = 0;
    Engine::Button* defaultCloseBtn = nullptr;
    UIRuneCell* runeCell = nullptr;
    Engine::Text* nameText = nullptr;
    Engine::Text* runeDesc = nullptr;
    Engine::Text* goInBtnText = nullptr;
    Engine::Text* maxText = nullptr;
    Engine::Button* enhanceBtn = nullptr;
    Engine::GameObject* enhanceRedBottle = nullptr;
    Engine::GameObject* enhanceMaxText = nullptr;
    Engine::Button* closeBtn = nullptr;
};

class UIRuneResetForm : public UGuiFormEx {
public:
    void OnInit(GameFramework::IReference* userData) override;
    void OnOpen(GameFramework::IReference* userData) override;
    void OnClose(bool isShutdown, GameFramework::IReference* userData) override;

    void OnResetBtnClick();
    void OnCloseBtnClick();

private:
    DataPlayer* dataPlayer = nullptr;
    Engine::Button* defaultCloseBtn = nullptr;
    Engine::Button* resetBtn = nullptr;
    Engine::Button* closeBtn = nullptr;
    Engine::Text* title = nullptr;
    Engine::Text* desc = nullptr;
    Engine::Text* goInBtnText = nullptr;
    Engine::Text* priceText = nullptr;
};

class UIRuneTotalBoostsForm : public UIBoostsListForm {
public:
    void OnOpen(GameFramework::IReference* userData) override;
};

}  // namespace Quillo

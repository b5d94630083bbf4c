// The popups of the cards sub-page: card detail with its upgrade, the draw result with its staged
// reveal, the draw-level browser and the summed boosts of every owned card.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "GameMain/Scripts/Event/GameEvents.h"
#include "GameMain/Scripts/UI/UGuiFormEx.h"
#include "GameMain/Scripts/UI/UIImproveParams.h"
#include "GameMain/Scripts/Utility/BIorF.h"

namespace Engine {
// Declarations are enough here because Button and Text are held by pointer only; a source file
// that calls into them needs their full headers.
class Button;
class Text;
}  // namespace Engine

namespace Quillo {

class UIBehavior;
class UICardCell;
class DataPlayer;
class DataCard;
class DataGacha;

// The popup remembers its card by id alone, so a redraw has to look the card up again through the
// data objects. CardId() gives 0 on a new form, before an id has been stored.
class UICardDetailPopupForm : public UGuiFormEx {
public:
    void OnInit(GameFramework::IReference* userData) override;
    void OnOpen(GameFramework::IReference* userData) override;
    void OnClose(bool isShutdown, GameFramework::IReference* userData) override;

    void RefreshUI();
    void OnUpgradeBtnClick();
    void OnCloseBtnClick();
    int32_t CardId() const { return cardId; }

    // One effect value: "+{cur}%" or, when the card can rise, "+{cur}%<color=#32ff00>(+{gain}%)</color>".
    static std::string EffectValueText(const BigInteger& current, const BigInteger* next);

private:
    // These pointers start null and the class declares no destructor, so nothing here frees what
    // they point to.
    DataPlayer* dataPlayer = nullptr;
    DataCard* dataCard = nullptr;
    int32_t cardId = 0;
    Engine::Button* defaultCloseBtn = nullptr;
    UICardCell* cardCell = nullptr;
    Engine::Text* nameText = nullptr;
    Engine::Text* qualityText = nullptr;
    Engine::Text* cardDesc = nullptr;
    Engine::Text* cardEffectDesc = nullptr;
    Engine::Text* upgradeBtnText = nullptr;
    Engine::Button* upgradeBtn = nullptr;
    Engine::Button* closeBtn = nullptr;
};

class UICardGachaResultForm : public UGuiFormEx {
public:
    // The two steps differ by a factor of four, 0.32 against 0.08. As constexpr class members they
    // can be read without a form object.
    static constexpr float PlainStep = 0.08f;
    static constexpr float NewStep = 0.32f;

    void OnInit(GameFramework::IReference* userData) override;
    void OnOpen(GameFramework::IReference* userData) override;
    void OnClose(bool isShutdown, GameFramework::IReference* userData) override;

    void InstantiateCard();
    void InstantiateNewOrSsrCard();
    void Finshed();
    int32_t CardIndex() const { return cardIndex; }
    bool Closable() const { return closable; }
    int RevealedCount() const;

private:
    void Reveal(bool special);
    void SpawnNext();

    // The index, the entries and the closable flag are plain members, so they outlast a single
    // opening: a form object that is opened again starts from the values left here unless they are
    // reset.
    int32_t cardIndex = 0;
    // Entries are held by value, so the form keeps its own copies and does not depend on the
    // lifetime of the list they came from.
    std::vector<CardDrawEntry> cardIdWithNewCheck;
    // Starts false, so Closable() refuses until the flag is set.
    bool closable = false;
    Engine::Transform* cards = nullptr;
    Engine::GameObject* cellTemplate = nullptr;
    Engine::Button* closeBtn = nullptr;
    Engine::GameObject* closeHint = nullptr;
};

class UICardGachaInfoForm : public UGuiFormEx {
public:
    void OnInit(GameFramework::IReference* userData) override;
    void OnOpen(GameFramework::IReference* userData) override;
    void OnClose(bool isShutdown, GameFramework::IReference* userData) override;

    void RefreshUI();
    void OnLastLevelBtnClick();
    void OnNextLevelBtnClick();
    void OnCloseBtnClick();
    int32_t CurrentLevel() const { return currentLevel; }

private:
    DataPlayer* dataPlayer = nullptr;
    DataGacha* dataGacha = nullptr;
    // Starts at 1, not 0, so CurrentLevel() gives 1 on a form that has not been opened yet.
    int32_t currentLevel = 1;
    Engine::Button* defaultCloseBtn = nullptr;
    Engine::Text* title = nullptr;
    Engine::Text* levelText = nullptr;
    Engine::Button* lastLevelBtn = nullptr;
    Engine::Button* nextLevelBtn = nullptr;
    // The empty braces set all four pointers to null. Valid indexes for both arrays are 0 to 3.
    Engine::Text* probability[4] = {};
    Engine::Text* qualityLabel[4] = {};
    Engine::Button* closeBtn = nullptr;
};

// The summed-boosts popups of cards and runes: one line per effect under "boosts_lines".
class UIBoostsListForm : public UGuiFormEx {
public:
    void OnInit(GameFramework::IReference* userData) override;
    void OnClose(bool isShutdown, GameFramework::IReference* userData) override;
    // Returns a new vector of strings, which stays valid after the lines are cleared.
    std::vector<std::string> LineTexts() const;

protected:
    void AddLine(const std::string& text);
    void ClearLines();
    void BindClose();

    // Protected, not private, so that a derived form can reach the player data and the labels
    // while it fills the list.
    DataPlayer* dataPlayer = nullptr;
    Engine::Text* title = nullptr;
    Engine::Transform* boostsLines = nullptr;
    Engine::GameObject* lineTemplate = nullptr;
    Engine::Button* closeBtn = nullptr;
    Engine::Button* defaultCloseBtn = nullptr;
    Engine::GameObject* emptyText = nullptr;
};

// Adds only the opening step; OnInit, OnClose and the line helpers come from UIBoostsListForm.
class UICardTotalBoostsForm : public UIBoostsListForm {
public:
    void OnOpen(GameFramework::IReference* userData) override;
};

}  // namespace Quillo

// The improve page, the main screen's fourth page: three sub-pages on one toggle group. Cards:
// the card draws (single, ten, one free draw a day by video or skip-ad ticket), the draw level
// and the owned cards. Skills: the skill draws, the three equipped-skill slots and the collected
// skills. Runes: the rune tree, the red bottles and the total-effects and reset buttons.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "GameMain/Scripts/Event/GameEvents.h"
#include "GameMain/Scripts/UI/UGuiFormEx.h"
#include "GameMain/Scripts/UI/UIComponent/AdNotReadyInfo.h"
#include "GameMain/Scripts/UI/UIImproveParams.h"

namespace Engine {
// Forward declarations are enough here because this header holds these types only by pointer. Code
// that uses their members has to include the full headers itself.
class Button;
class Image;
class Slider;
class Text;
class Toggle;
class ToggleGroup;
}  // namespace Engine

namespace Quillo {

class UIBehavior;
class DataPlayer;
class DataGacha;
class DataCard;
class DataSkill;
class DataRune;
class DataShop;
class UIRuneCell;

class UIImproveForm : public UGuiFormEx {
public:
    // The three titles are text keys, not finished words. UIMainForm::OnFormTitleChange passes a
    // single title, and the first half of a double title, through ScreenUI::Word before showing
    // it, so a translated string must not be put here.
    static constexpr const char* CardsTitle = "UIMainForm_CardsTitle";
    static constexpr const char* SkillsTitle = "UIMainForm_SkillsTitle";
    static constexpr const char* RunesTitle = "UIMainForm_RunesTitle";

    void OnInit(GameFramework::IReference* userData) override;
    void OnOpen(GameFramework::IReference* userData) override;
    void OnClose(bool isShutdown, GameFramework::IReference* userData) override;

    void RefreshUI();
    void OnCardsToggle(bool isOn);
    void OnSkillsToggle(bool isOn);
    void OnRunesToggle(bool isOn);

    void LoadCardsUI();
    void RefreshCardsUI();
    void ClearCardsUI();
    void LoadSkillsUI();
    void RefreshSkillsUI();
    void ClearSkillsUI();
    void LoadRunesUI();
    void RefreshRunesUI();
    void ClearRunesUI();

    void OnCardSingleGachaBtnClick();
    void OnCardTenGachaBtnClick();
    void OnCardAdGachaBtnClick();
    void AdCardGachaSuccess(bool spendTicket);
    void DisplayAdNotReadyMessage(bool isReady);
    void OnSkillSingleGachaBtnClick();
    void OnSkillTenGachaBtnClick();
    void OnEquippedSkillBtnClick(int slot);

    // UIMainForm::OnUIFormOpened fires this event after a page form has reported itself open, so
    // it arrives later than the tab click that asked for the page.
    void OnMainFormToggleValueChanged(void* sender, MainFormTogglesEventArgs& e);
    void OnUIFormOpened(void* sender, UIFormOpenedEventArgs& e);
    void OnRefreshRedBottle(void* sender, RefreshRedBottleEventArgs& e);
    void OnRefreshEquippedSkill(void* sender, RefreshEquippedSkillEventArgs& e);
    void OnRefreshRuneTree(void* sender, RefreshRuneTreeEventArgs& e);

#ifndef NDEBUG
    // Cheats for trying the page out; debug builds only.
    void GM_AddBlueBottle();
    // Callers of these overloads need the same NDEBUG condition around them. With NDEBUG defined
    // the declarations are gone and the call no longer compiles.
    void GM_AddRedBottle();
    void GM_AddRedBottle(int32_t count);
#endif

    bool IsWatchingAd() const {
        return isWatchingAd;
    }
    // The scroll position of the rune tree's content for the highest open row: rows are `pitch`
    // apart and the content can move by at most `maxY`.
    static int32_t RuneScrollY(int32_t rowIdx, int32_t lastRow, int32_t maxY, int32_t pitch = 200);

private:
    // The parts of one sub-page tab. The pointers start null and the struct frees nothing, so
    // copying or dropping a SubPage leaves the objects in the scene alone.
    struct SubPage {
        Engine::Toggle* toggle = nullptr;
        Engine::GameObject* root = nullptr;
        Engine::GameObject* selectImg = nullptr;
        Engine::Text* selectText = nullptr;
        Engine::Text* bgText = nullptr;
        Engine::GameObject* redPoint = nullptr;
        Engine::GameObject* unlockMask = nullptr;
        Engine::Text* lockText = nullptr;
    };
    // One draw button with its two texts, held by value in the form. PaintPrice takes it by
    // reference, so a single helper serves the card and the skill buttons alike.
    struct DrawButton {
        Engine::Button* button = nullptr;
        Engine::Text* caption = nullptr;
        Engine::Text* price = nullptr;
    };
    // The index goes with the pages array, so only 0, 1 and 2 are in range.
    void OnSubPageToggle(int index, bool isOn);
    void CardDraw(int32_t price, int32_t count, const char* itemId);
    // Returns entries in the form that UICardGachaResultParam::Create takes over. That parameter
    // keeps them in draw order, so the order of the ids matters.
    std::vector<CardDrawEntry> CardEntries(const std::vector<int32_t>& ids);
    void SkillDraw(int32_t price, int32_t count, const char* itemId);
    void BuildCardCells();
    void BuildSkillCells();
    void RefreshCardsState();
    void RefreshSkillsState();
    void RefreshAdCard();
    void FireCardsTitle();
    void FireSkillsTitle();
    static void PaintPrice(DrawButton& b, bool covered);
    Engine::GameObject* SubPageChild(int index, const std::string& path) const;

    // These are plain pointers and the class declares no destructor, so the form releases none of
    // them. They are null until they are assigned.
    UIBehavior* uiBehavior = nullptr;
    DataPlayer* dataPlayer = nullptr;
    DataGacha* dataGacha = nullptr;
    DataCard* dataCard = nullptr;
    DataSkill* dataSkill = nullptr;
    DataRune* dataRune = nullptr;
    DataShop* dataShop = nullptr;

    SubPage pages[3];
    Engine::Toggle* defaultToggle = nullptr;
    Engine::ToggleGroup* toggleGroup = nullptr;
    // Read from outside through IsWatchingAd, which hands out the bare flag. It starts false, so a
    // form that has not begun a video reports none.
    bool isWatchingAd = false;
    bool shuttingDown = false;
    AdNotReadyBanner banner;
    Engine::GameObject* adNotReadyInfo = nullptr;
    Engine::GameObject* adTicketIcon = nullptr;
    Engine::GameObject* adIcon = nullptr;
    Engine::Transform* adapt = nullptr;

    // cards
    Engine::Transform* ownedCardsContent = nullptr;
    Engine::GameObject* cardCellTemplate = nullptr;
    Engine::GameObject* noCardsText = nullptr;
    Engine::GameObject* noSkillsText = nullptr;
    DrawButton cardSingle, cardTen, cardAd;
    Engine::Text* adNumText = nullptr;
    Engine::Button* cardTotalBoostsBtn = nullptr;
    Engine::Button* gachaInfoBtn = nullptr;
    Engine::Text* gachaLevelText = nullptr;
    Engine::Slider* gachaSlider = nullptr;
    Engine::Text* gachaProgress = nullptr;

    // skills
    Engine::Button* equippedSkills[3] = {};
    Engine::Image* equippedSkillIcons[3] = {};
    Engine::GameObject* equippedSkillMasks[3] = {};
    Engine::Text* equippedSkillLockTexts[3] = {};
    Engine::Text* blueBottleNum = nullptr;
    Engine::Transform* collectedSkills = nullptr;
    Engine::GameObject* skillCellTemplate = nullptr;
    DrawButton skillSingle, skillTen;
    bool skillsSubscribed = false;

    // runes
    Engine::Transform* runesTreeContent = nullptr;
    Engine::Transform* runesNodes = nullptr;
    // Holds bare pointers, so clearing the vector only forgets the cells. Their game objects have
    // to be destroyed separately if they are to go.
    std::vector<UIRuneCell*> runeCells;
    Engine::Button* runeTotalBoostsBtn = nullptr;
    Engine::Button* runeResetBtn = nullptr;
    Engine::Text* redBottleNum = nullptr;
    bool runesSubscribed = false;
};

}  // namespace Quillo

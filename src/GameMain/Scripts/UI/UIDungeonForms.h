// The dungeon page of the main screen (the zombie-rush and legends entries with their key counts)
// and the two prepare screens that browse a mode's levels and enter one: with a key, with one of
// the day's video entries (a rewarded video or a skip-ad ticket spent in its place), or, on the
// zombie-rush screen with the auto-complete rune, straight to the settlement below the newest level.
#pragma once
#include <cstdint>
#include <string>

#include "GameMain/Scripts/Data/Level/LevelType.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Data/Shop/EnumShop.h"
#include "GameMain/Scripts/Event/GameEvents.h"
#include "GameMain/Scripts/UI/ScreenUI.h"
#include "GameMain/Scripts/UI/UGuiFormEx.h"
#include "GameMain/Scripts/UI/UIComponent/AdNotReadyInfo.h"

namespace Quillo {

class DataLevel;
class DataShop;
class LevelData;
class WaveData;

// "{0}/{1}" of the count a mode's face shows, and which icon shows beside it.
struct DungeonKeyFace {
    enum class Icon { Key, Video, Ticket } icon = Icon::Key;
    int32_t shown = 0;  // the key count (key case) or the video entries left (video case)
    static DungeonKeyFace Of(int32_t keys, int32_t videoEntries, int32_t tickets);
    std::string Label() const;
};

// The level label "chapter - stage" of a dungeon level (1 -> "1 - 1", 11 -> "2 - 1").
std::string DungeonLevelLabel(int32_t level);

class UIDungeonsForm : public UGuiFormEx {
public:
    void OnInit(GameFramework::IReference* userData) override;
    void OnOpen(GameFramework::IReference* userData) override;
    void OnClose(bool isShutdown, GameFramework::IReference* userData) override;

    void RefreshUI();
    void Adapt();
    void OnZombieRushBtnClick();
    void OnLegendsBtnClick();
    void OnMainFormToggleValueChanged(void* sender, MainFormTogglesEventArgs& e);
    void OnChangeBattleState(void* sender, BattleStateChangedEventArgs& e);
    void OnPlayerTicketSkipAdChange(void* sender, PlayerTicketSkipAdChangeEventArgs& e);
    void OnLanguageChange(void* sender, LanguageChangeEventArgs& e);

private:
    struct Entry {
        Engine::GameObject* root = nullptr;
        Engine::Text* name = nullptr;
        Engine::Text* keyNum = nullptr;
        Engine::Button* enterBtn = nullptr;
        Engine::Text* enterBtnText = nullptr;
        Engine::GameObject* lock = nullptr;
        Engine::Text* lockName = nullptr;
        Engine::Text* timelineText = nullptr;
        Engine::GameObject* keyIcon = nullptr;
        Engine::GameObject* adIcon = nullptr;
        Engine::GameObject* ticketIcon = nullptr;
    };
    void SetTexts();
    void RefreshEntry(Entry& entry, int32_t keys, int32_t videoEntries);

    UIBehavior* _uiBehavior = nullptr;
    Entry zombieRush, legends;
    DataPlayer* dataPlayer = nullptr;
    Engine::Transform* adaptTrans = nullptr;
    Engine::Text* ticketSkipAdCount = nullptr;
    Engine::GameObject* ticketBadge = nullptr;
    Engine::Text* dungeonKeysInfoText = nullptr;
    Engine::Text* comingSoonText = nullptr;
};

// What the two prepare screens share: browsing, the key face, the entry paths and the HUD
// parameter. A screen enters at most once per open.
class UIDungeonPrepareForm : public UGuiFormEx {
public:
    void OnInit(GameFramework::IReference* userData) override;
    void OnOpen(GameFramework::IReference* userData) override;
    void OnClose(bool isShutdown, GameFramework::IReference* userData) override;

    virtual void RefreshUI() = 0;
    virtual void EnterLevel() = 0;
    virtual void DisplayAdNotReadyMessage(bool isReady);
    void OnBattleBtnClick();
    void OnLastBtnClick();
    void OnNextBtnClick();
    void OnCloseBtnClick();
    void OnPlayerTicketSkipAdChange(void* sender, PlayerTicketSkipAdChangeEventArgs& e);
    void OnLanguageChange(void* sender, LanguageChangeEventArgs& e);

    bool Entered() const { return entered; }

protected:
    // What tells the two modes apart: their level type, video row, ticket place name and the
    // profile fields of their keys, video entries and levels.
    struct Mode {
        LevelType levelType;
        EnumShop videoRow;
        const char* placeName;
        int32_t UserData::*keys;
        int32_t UserData::*videoEntries;
        int32_t DataPlayer::*currentLevel;
        int32_t UserData::*newestLevel;
    };
    virtual Mode GetMode() const = 0;
    // What a screen reads once per open, before its first refresh.
    virtual void ReadOpenState() {}
    int32_t& Keys();
    int32_t& VideoEntries();
    int32_t& CurrentLevel();
    int32_t NewestLevel() const;
    // The player's Level row, the food speed and the stage's Wave row of the current level; false
    // (logged) when the dungeon table has no such row or its wave list is too short.
    bool StageRows(const LevelData*& ourRow, int32_t& foodSpeed, const WaveData*& wave) const;

    // The key face, the ticket badge and whether the battle button can be pressed.
    void RefreshKeyFace();
    // Fires the reload, opens the HUD and closes this screen; false when the rows are missing.
    bool StartBattle();
    void LogProgression(int status);
    void ChangeLevel(int delta);

    UIBehavior* _uiBehavior = nullptr;
    Engine::Text* titleText = nullptr;
    Engine::Button* battleButton = nullptr;
    Engine::Text* battleButtonText = nullptr;
    Engine::Button* lastBattleButton = nullptr;
    Engine::Text* currentLevelText = nullptr;
    Engine::Button* nextBattleButton = nullptr;
    Engine::Text* rewardText = nullptr;
    Engine::Text* levelCaption = nullptr;
    Engine::GameObject* keyIcon = nullptr;
    Engine::GameObject* adIcon = nullptr;
    Engine::Text* keyNum = nullptr;
    Engine::Button* closeBtn = nullptr;
    Engine::GameObject* adNotReadyInfo = nullptr;
    Engine::Text* adNotReadyText = nullptr;
    Engine::GameObject* ticketSkipInfo = nullptr;
    Engine::Text* ticketSkipAdCount = nullptr;
    Engine::GameObject* ticketSkipAdIcon = nullptr;
    DataPlayer* dataPlayer = nullptr;
    DataLevel* dataLevel = nullptr;
    DataShop* dataShop = nullptr;
    AdNotReadyBanner banner;
    bool entered = false;
    bool rowsValid = true;
    int openGeneration = 0;
};

class UIZombieRushPrepareForm : public UIDungeonPrepareForm {
public:
    void OnInit(GameFramework::IReference* userData) override;
    void RefreshUI() override;
    void EnterLevel() override;
    // Every readiness answer also resets the battle label.
    void DisplayAdNotReadyMessage(bool isReady) override;
    bool CanAutoComplete() const { return canAutoComplete; }
    // The battle label: the auto-complete words (backslash-n read as a line break) below the
    // newest level with the rune, else the enter word.
    std::string BattleLabel() const;

protected:
    Mode GetMode() const override;
    void ReadOpenState() override;

private:
    Engine::Text* gemNum = nullptr;
    bool canAutoComplete = false;
};

class UILegendsPrepareForm : public UIDungeonPrepareForm {
public:
    void OnInit(GameFramework::IReference* userData) override;
    void RefreshUI() override;
    void EnterLevel() override;

protected:
    Mode GetMode() const override;

private:
    Engine::Text* redBottleNum = nullptr;
    Engine::GameObject* completeText = nullptr;
    Engine::Text* completeLabel = nullptr;
    Engine::Text* descText = nullptr;
};

}  // namespace Quillo

/*
 * Runs the dungeon page and the prepare screens it opens, one for zombie rush and one for legends.
 * The prepare base reaches the counters of its mode through the member pointers that GetMode
 * returns, so choosing a level, paying for entry and starting the battle are written once, while
 * the derived forms supply the mode, the texts and EnterLevel. A battle press leads to EnterLevel
 * directly when a key is held, or after a video entry has been exchanged for a key. The entered
 * flag blocks a second entry, and openGeneration discards video answers meant for an earlier
 * opening.
 */
#include "GameMain/Scripts/UI/UIDungeonForms.h"

#include "Engine/Debug.h"
#include "Extensions/DataManager/DataComponent.h"
#include "Framework/Components/EventComponent.h"
#include "Framework/Log.h"
#include "Framework/Text.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Level/DataLevel.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Data/Rune/EnumRune.h"
#include "GameMain/Scripts/Data/Shop/DataShop.h"
#include "GameMain/Scripts/Data/UI/UIFormParams.h"
#include "GameMain/Scripts/Definition/BattleState.h"
#include "GameMain/Scripts/Extension/UIExtension.h"
#include "GameMain/Scripts/Managers/DravoParloomSDK.h"
#include "GameMain/Scripts/Managers/GameAnalyticsManager.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include "GameMain/Scripts/UI/MetaForms.h"
#include "GameMain/Scripts/Utility/NumericalValueUtility.h"

namespace Quillo {

namespace {
// The analytics client's progression statuses.
constexpr int kStart = 1;
constexpr int kComplete = 2;
// Every count a dungeon face shows is against the day's refill.
constexpr int32_t kDailyCount = 2;
// A dungeon row holds ten stages.
constexpr size_t kStagesPerRow = 10;

void Tap() {
    SoundExtension::PlaySound(GameEntry::Sound(), EnumSound::Tap);
}

// These names go to analytics and into the log lines. Every type other than Legends is reported as
// ZombieRush.
std::string LevelTypeName(LevelType t) {
    return t == LevelType::Legends ? "Legends" : "ZombieRush";
}
}  // namespace

// Keys come first. With 1 key the face is Key with 1; with no keys and 2 video entries it is
// Ticket or Video with 2, depending on whether a ticket is held. When both counts are 0 it falls
// back to Key with 0, so an exhausted dungeon does not offer a video.
DungeonKeyFace DungeonKeyFace::Of(int32_t keys, int32_t videoEntries, int32_t tickets) {
    DungeonKeyFace f;
    if (keys > 0 || videoEntries == 0) {
        f.icon = Icon::Key;
        f.shown = keys;
    } else {
        f.icon = tickets > 0 ? Icon::Ticket : Icon::Video;
        f.shown = videoEntries;
    }
    return f;
}

// The count is not capped at the daily number, so three keys read "3/2".
std::string DungeonKeyFace::Label() const {
    return GameFramework::Text::Format("{0}/{1}", shown, kDailyCount);
}

// The wave index counts from 0 and the label from 1, hence the added one.
std::string DungeonLevelLabel(int32_t level) {
    return GameFramework::Text::Format("{0} - {1}", DataLevel::DungeonRowId(level),
                                       DataLevel::DungeonWaveIndex(level) + 1);
}

// ------------------------------------------------------------------------------------ the page

void UIDungeonsForm::OnInit(GameFramework::IReference* userData) {
    UGuiFormEx::OnInit(userData);
    _uiBehavior = gameObject()->GetComponent<UIBehavior>();
    // Builds most widget names from the mode, so "legends" finds "legends_name",
    // "legends_enter_btn" and "legends_lock". The icons and the key number do not follow that
    // pattern and are passed as full names.
    auto find = [this](Entry& e, const std::string& mode, const char* keyIcon, const char* adIcon,
                       const char* ticketIcon, const char* keyNum) {
        if (!_uiBehavior) return;
        e.root = _uiBehavior->FindGameObject(mode);
        e.name = _uiBehavior->FindTextMeshProUGUI(mode + "_name");
        e.keyNum = _uiBehavior->FindTextMeshProUGUI(keyNum);
        e.enterBtn = _uiBehavior->FindButton(mode + "_enter_btn");
        e.enterBtnText = _uiBehavior->FindTextMeshProUGUI(mode + "_enter_btn_text");
        e.lock = _uiBehavior->FindGameObject(mode + "_lock");
        e.timelineText = _uiBehavior->FindTextMeshProUGUI(mode + "_timeline_text");
        // The name on the lock is reached as a child of the lock object, not through UIBehavior as
        // the other widgets are.
        if (e.lock)
            if (auto* t = e.lock->transform()->Find("lock_name"))
                e.lockName = t->gameObject()->GetComponent<Engine::Text>();
        e.keyIcon = _uiBehavior->FindGameObject(keyIcon);
        e.adIcon = _uiBehavior->FindGameObject(adIcon);
        e.ticketIcon = _uiBehavior->FindGameObject(ticketIcon);
    };
    find(zombieRush, "zombie_rush", "keyIconZombic", "adIconZombic", "ticketIconZombic", "green_key_num");
    find(legends, "legends", "keyIconLegends", "adIconLegends", "ticketIconLegends", "red_key_num");
    if (_uiBehavior) {
        adaptTrans = _uiBehavior->FindTransForm("adapt");
        ticketSkipAdCount = _uiBehavior->FindTextMeshProUGUI("ticketCount");
        ticketBadge = _uiBehavior->FindGameObject("ticket_badge");
        dungeonKeysInfoText = _uiBehavior->FindTextMeshProUGUI("dungeon_keys_info");
        comingSoonText = _uiBehavior->FindTextMeshProUGUI("coming_soon_word");
    }
    UGuiForm::CheckAdaptScale(adaptTrans);
    dataPlayer = GameEntry::Data()->GetData<DataPlayer>();
}

void UIDungeonsForm::Adapt() {
    UGuiForm::ApplyAdapt(adaptTrans);
}

void UIDungeonsForm::OnOpen(GameFramework::IReference* userData) {
    UGuiFormEx::OnOpen(userData);
    Adapt();
    // Root and lock of a mode are opposites, so one of the two is visible. Without player data
    // both keep the state they already have.
    if (dataPlayer) {
        bool zombie = dataPlayer->CheckFunctionUnlocked(EnumFunction::DungeonZombie_Unlock);
        bool stories = dataPlayer->CheckFunctionUnlocked(EnumFunction::DungeonStories_Unlock);
        ScreenUI::Show(zombieRush.root, zombie);
        ScreenUI::Show(zombieRush.lock, !zombie);
        ScreenUI::Show(legends.root, stories);
        ScreenUI::Show(legends.lock, !stories);
    }
    SetTexts();
    RefreshUI();
    ScreenUI::OnClick(zombieRush.enterBtn, [this] { OnZombieRushBtnClick(); });
    ScreenUI::OnClick(legends.enterBtn, [this] { OnLegendsBtnClick(); });
    using GameFramework::EventHandler;
    Subscribe(MainFormTogglesEventArgs::EventId,
              EventHandler::Bind(this, &UIDungeonsForm::OnMainFormToggleValueChanged));
    Subscribe(BattleStateChangedEventArgs::EventId, EventHandler::Bind(this, &UIDungeonsForm::OnChangeBattleState));
    Subscribe(PlayerTicketSkipAdChangeEventArgs::EventId,
              EventHandler::Bind(this, &UIDungeonsForm::OnPlayerTicketSkipAdChange));
    Subscribe(LanguageChangeEventArgs::EventId, EventHandler::Bind(this, &UIDungeonsForm::OnLanguageChange));
    auto* events = GameEntry::Event();
    // Both events go out last, when the page is filled and subscribed, so a listener that answers
    // at once finds it complete.
    events->Fire(this,
                 MainFormTitleChangeEventArgs::Create(MainFormToggleType::Dungeon, "UIMainForm_DungeonsTitle", "", ""));
    events->Fire(this, UIFormOpenedEventArgs::Create(EnumUIForm::UIDungeonsForm));
}

void UIDungeonsForm::OnClose(bool isShutdown, GameFramework::IReference* userData) {
    UGuiFormEx::OnClose(isShutdown, userData);
    ScreenUI::ClearClicks(zombieRush.enterBtn);
    ScreenUI::ClearClicks(legends.enterBtn);
}

// Holds just the words that depend on the language; the counts belong to RefreshUI. That is why a
// language change needs only this call. The open face and the locked face of a mode share one
// name.
void UIDungeonsForm::SetTexts() {
    const std::string zombieName = ScreenUI::Word("UIDungeonsForm_zombie_rush_zombie_rush_name");
    const std::string legendsName = ScreenUI::Word("UIDungeonsForm_legends_legends_name");
    ScreenUI::SetText(zombieRush.name, zombieName);
    ScreenUI::SetText(zombieRush.lockName, zombieName);
    ScreenUI::SetText(zombieRush.timelineText, ScreenUI::Word("UIDungeonsForm_zombie_rush_lock_timeline_text"));
    ScreenUI::SetText(legends.name, legendsName);
    ScreenUI::SetText(legends.lockName, legendsName);
    ScreenUI::SetText(legends.timelineText, ScreenUI::Word("UIDungeonsForm_legends_lock_timeline_text"));
    ScreenUI::SetText(dungeonKeysInfoText, ScreenUI::Word("UIDungeonsForm_adapt_dungeon_keys_info"));
    ScreenUI::SetText(comingSoonText, ScreenUI::Word("UIDungeonsForm_adapt_coming_soon_word"));
    ScreenUI::SetText(zombieRush.enterBtnText, ScreenUI::Word("UIDungeonsForm_zombie_rush_enter_btn_Text"));
    ScreenUI::SetText(legends.enterBtnText, ScreenUI::Word("UIDungeonsForm_legends_enter_btn_Text"));
}

// Shows one of the three icons and hides the other two. It uses dataPlayer unchecked, so call it
// only after a null test such as the one in RefreshUI.
void UIDungeonsForm::RefreshEntry(Entry& e, int32_t keys, int32_t videoEntries) {
    DungeonKeyFace face = DungeonKeyFace::Of(keys, videoEntries, dataPlayer->GetSkipAdTicketCount());
    ScreenUI::Show(e.keyIcon, face.icon == DungeonKeyFace::Icon::Key);
    ScreenUI::Show(e.adIcon, face.icon == DungeonKeyFace::Icon::Video);
    ScreenUI::Show(e.ticketIcon, face.icon == DungeonKeyFace::Icon::Ticket);
    ScreenUI::SetText(e.keyNum, face.Label());
}

void UIDungeonsForm::RefreshUI() {
    if (!dataPlayer) return;
    const int32_t tickets = dataPlayer->GetSkipAdTicketCount();
    ScreenUI::SetText(ticketSkipAdCount, std::to_string(tickets));
    ScreenUI::Show(ticketBadge, tickets > 0);
    const UserData& u = dataPlayer->userData;
    RefreshEntry(zombieRush, u.greenKey, u.adGreenKey);
    RefreshEntry(legends, u.redKey, u.adRedKey);
}

// The page does not close itself here. It goes away when a battle begins or another main page is
// chosen, through the two handlers below.
void UIDungeonsForm::OnZombieRushBtnClick() {
    Tap();
    ScreenUI::OpenForm(EnumUIForm::UIZombieRushPrepareForm);
}

void UIDungeonsForm::OnLegendsBtnClick() {
    Tap();
    ScreenUI::OpenForm(EnumUIForm::UILegendsPrepareForm);
}

void UIDungeonsForm::OnMainFormToggleValueChanged(void*, MainFormTogglesEventArgs& e) {
    if (e.ToggleType() != MainFormToggleType::Dungeon) Close();
}

void UIDungeonsForm::OnChangeBattleState(void*, BattleStateChangedEventArgs& e) {
    if (e.StateAfterChange() == BattleState::Battling) Close();
}

void UIDungeonsForm::OnPlayerTicketSkipAdChange(void*, PlayerTicketSkipAdChangeEventArgs&) {
    RefreshUI();
}

void UIDungeonsForm::OnLanguageChange(void*, LanguageChangeEventArgs&) {
    SetTexts();
}

// ------------------------------------------------------------------------------------ prepare screens

void UIDungeonPrepareForm::OnInit(GameFramework::IReference* userData) {
    // The derived forms call this first, because it sets the _uiBehavior they use to find their
    // own key icon and key number.
    UGuiFormEx::OnInit(userData);
    _uiBehavior = gameObject()->GetComponent<UIBehavior>();
    if (_uiBehavior) {
        titleText = _uiBehavior->FindTextMeshProUGUI("title");
        battleButton = _uiBehavior->FindButton("battle_btn");
        battleButtonText = _uiBehavior->FindTextMeshProUGUI("battle_btn_text");
        lastBattleButton = _uiBehavior->FindButton("last_battle_btn");
        currentLevelText = _uiBehavior->FindTextMeshProUGUI("current_level");
        nextBattleButton = _uiBehavior->FindButton("next_battle_btn");
        rewardText = _uiBehavior->FindTextMeshProUGUI("reward_text");
        levelCaption = _uiBehavior->FindTextMeshProUGUI("level_caption");
        adIcon = _uiBehavior->FindGameObject("ad_icon");
        closeBtn = _uiBehavior->FindButton("close_btn");
        adNotReadyInfo = _uiBehavior->FindGameObject("ad_not_ready_info");
        adNotReadyText = _uiBehavior->FindTextMeshProUGUI("ad_not_ready_text");
        ticketSkipInfo = _uiBehavior->FindGameObject("skipAdTicket");
        ticketSkipAdCount = _uiBehavior->FindTextMeshProUGUI("ticketCount");
        ticketSkipAdIcon = _uiBehavior->FindGameObject("adTicket_icon");
    }
    auto* data = GameEntry::Data();
    dataPlayer = data->GetData<DataPlayer>();
    dataLevel = data->GetData<DataLevel>();
    dataShop = data->GetData<DataShop>();
    // Must follow the lookup above, which finds the panel handed over here.
    banner.Bind(adNotReadyInfo, gameObject());
}

void UIDungeonPrepareForm::OnOpen(GameFramework::IReference* userData) {
    UGuiFormEx::OnOpen(userData);
    // The same form object can be opened again, so the mark left by the last entry has to be
    // cleared or the battle button would stay without effect.
    entered = false;
    ++openGeneration;
    banner.Reset();
    using GameFramework::EventHandler;
    Subscribe(PlayerTicketSkipAdChangeEventArgs::EventId,
              EventHandler::Bind(this, &UIDungeonPrepareForm::OnPlayerTicketSkipAdChange));
    Subscribe(LanguageChangeEventArgs::EventId, EventHandler::Bind(this, &UIDungeonPrepareForm::OnLanguageChange));
    ScreenUI::OnClick(battleButton, [this] { OnBattleBtnClick(); });
    ScreenUI::OnClick(lastBattleButton, [this] { OnLastBtnClick(); });
    ScreenUI::OnClick(nextBattleButton, [this] { OnNextBtnClick(); });
    ScreenUI::OnClick(closeBtn, [this] { OnCloseBtnClick(); });
    // Must come before the refresh: the zombie rush form reads its auto-complete state here, and
    // its button label depends on it.
    ReadOpenState();
    RefreshUI();
}

void UIDungeonPrepareForm::OnClose(bool isShutdown, GameFramework::IReference* userData) {
    UGuiFormEx::OnClose(isShutdown, userData);
    // A video answer that arrives after the close grants nothing.
    ++openGeneration;
    banner.Reset();
    for (Engine::Button* b : {battleButton, lastBattleButton, nextBattleButton, closeBtn}) ScreenUI::ClearClicks(b);
}

// The part of the refresh that both modes share; the derived RefreshUI methods call it after their
// own null test and add their texts around it.
void UIDungeonPrepareForm::RefreshKeyFace() {
    if (!dataPlayer) return;
    const int32_t tickets = dataPlayer->GetSkipAdTicketCount();
    DungeonKeyFace face = DungeonKeyFace::Of(Keys(), VideoEntries(), tickets);
    ScreenUI::Show(keyIcon, face.icon == DungeonKeyFace::Icon::Key);
    ScreenUI::Show(adIcon, face.icon == DungeonKeyFace::Icon::Video);
    ScreenUI::Show(ticketSkipInfo, face.icon == DungeonKeyFace::Icon::Ticket);
    ScreenUI::Show(ticketSkipAdIcon, face.icon == DungeonKeyFace::Icon::Ticket);
    ScreenUI::SetText(ticketSkipAdCount, std::to_string(tickets));
    ScreenUI::SetText(keyNum, face.Label());
    const LevelData* ourRow = nullptr;
    const WaveData* wave = nullptr;
    int32_t foodSpeed = 0;
    // Only the verdict is kept, for OnBattleBtnClick to test. The rows themselves are dropped, and
    // StartBattle fetches them again.
    rowsValid = StageRows(ourRow, foodSpeed, wave);
    // Tickets do not count here, because a ticket replaces the watching of a video and not the
    // video entry: with 0 keys, 0 entries and 3 tickets the button is dead.
    SetPressable(battleButton, rowsValid && (Keys() > 0 || VideoEntries() > 0));
    ScreenUI::SetText(currentLevelText, DungeonLevelLabel(CurrentLevel()));
    // The arrows vanish at the ends of the range. With a newest level of 12, level 1 has no step
    // back and level 12 no step forward.
    ScreenUI::Show(lastBattleButton, CurrentLevel() > 1);
    ScreenUI::Show(nextBattleButton, CurrentLevel() < NewestLevel());
    ScreenUI::SetText(levelCaption, ScreenUI::Word("UIZombieRushPrepareForm_level_caption"));
    ScreenUI::SetText(rewardText, ScreenUI::Word("UIZombieRushPrepareForm_reward_reward_text"));
}

// Keeps the chosen level between 1 and the newest one, even if a press arrives from an arrow that
// should be hidden. After an entry the level is frozen, since the battle was started with it.
void UIDungeonPrepareForm::ChangeLevel(int delta) {
    Tap();
    if (entered) return;
    int32_t next = CurrentLevel() + delta;
    if (next < 1 || next > NewestLevel()) return;
    // CurrentLevel returns a reference, so this writes the choice into DataPlayer, where it
    // outlives the form. The refresh that follows checks the rows of the new level.
    CurrentLevel() = next;
    RefreshUI();
}

void UIDungeonPrepareForm::OnLastBtnClick() {
    ChangeLevel(-1);
}
void UIDungeonPrepareForm::OnNextBtnClick() {
    ChangeLevel(+1);
}

void UIDungeonPrepareForm::OnCloseBtnClick() {
    Tap();
    Close();
}

void UIDungeonPrepareForm::OnBattleBtnClick() {
    Tap();
    if (entered || !dataPlayer || !rowsValid) return;
    // Holding a key is enough to go on; the count is tested here and not reduced.
    if (Keys() > 0) {
        EnterLevel();
        return;
    }
    if (VideoEntries() <= 0) return;
    const Mode mode = GetMode();
    // Exchanges one video entry for one key, for example 0 keys and 2 entries become 1 and 1, and
    // then enters. The exchange is saved before EnterLevel, so the key remains if the start is
    // refused. The ticket path and the video path share this.
    auto grant = [this] {
        Keys() += 1;
        VideoEntries() -= 1;
        dataPlayer->SaveData();
        EnterLevel();
        GameEntry::Event()->Fire(this, WatchAdSucceedEventArgs::Create());
    };
    // With a ticket the grant follows at once, without going through the video service.
    if (dataPlayer->GetSkipAdTicketCount() > 0) {
        dataPlayer->ViewAd("AD", mode.placeName);
        grant();
        return;
    }
    // The shop row supplies the ad id for the video call. If the row or the service is missing,
    // the player gets the not-ready banner and the counters stay as they are.
    const ShopData* row = dataShop ? dataShop->GetShopData(mode.videoRow) : nullptr;
    auto* sdk = DravoParloomSDK::instance;
    if (!row || !sdk) {
        GameFramework::Log::Error("{0}: no video service or no shop row {1}.", LevelTypeName(mode.levelType),
                                  static_cast<int>(mode.videoRow));
        DisplayAdNotReadyMessage(false);
        return;
    }
    // Copied into the callback to tie the answer to this opening. If it is 3 here, closing makes
    // it 4 and opening again 5, so an answer carrying 3 no longer matches and grants nothing.
    const int generation = openGeneration;
    sdk->ShowVideoAd(
        [this, generation, grant](bool earned) {
            // The entered test also covers a second answer within the same opening, which would
            // otherwise grant twice.
            if (earned && generation == openGeneration && !entered) grant();
        },
        row->AdId(), [this](bool isReady) { DisplayAdNotReadyMessage(isReady); });
}

bool UIDungeonPrepareForm::StartBattle() {
    const LevelData* ourRow = nullptr;
    const WaveData* wave = nullptr;
    int32_t foodSpeed = 0;
    // The rows are fetched and checked before anything is changed. On failure entered stays false
    // and the button goes dead, so the player can still pick another level or close the form.
    if (!StageRows(ourRow, foodSpeed, wave)) {
        rowsValid = false;
        SetPressable(battleButton, false);
        return false;
    }
    const Mode mode = GetMode();
    // Set before the event is fired, so a press or video answer that comes in while the battle is
    // being set up is turned away.
    entered = true;
    GameEntry::Event()->Fire(this, ReloadLevelEventArgs::Create(mode.levelType, 0, CurrentLevel()));
    dataPlayer->LastBattleType = mode.levelType;
    UIExtension::OpenUIForm(GameEntry::UI(), EnumUIForm::UIBattlingForm,
                            UIBattlingParam::Create(mode.levelType, ourRow->Units(), {3, 5, 7},
                                                    static_cast<float>(foodSpeed), wave->EnemyCount(), 1.0f));
    Close();
    return true;
}

// Reports the level selected at the moment of the call and does nothing when there is no analytics
// instance.
void UIDungeonPrepareForm::LogProgression(int status) {
    if (auto* a = ::GameAnalyticsManager::Instance)
        a->LogDungeonProgression(status, LevelTypeName(GetMode().levelType), CurrentLevel());
}

void UIDungeonPrepareForm::DisplayAdNotReadyMessage(bool isReady) {
    banner.DisplayAdNotReadyMessage(isReady);
}

void UIDungeonPrepareForm::OnPlayerTicketSkipAdChange(void*, PlayerTicketSkipAdChangeEventArgs&) {
    RefreshUI();
}

void UIDungeonPrepareForm::OnLanguageChange(void*, LanguageChangeEventArgs&) {
    RefreshUI();
}

namespace {
// The stage's rows of a dungeon record, checked: the player's Level row and the Wave row of the
// stage's entry; a record whose wave list holds fewer than ten stages is refused whole.
template <class Row>
bool CheckStage(const char* mode, int32_t level, const Row* row, DataLevel* dataLevel, const LevelData*& ourRow,
                int32_t& foodSpeed, const WaveData*& wave) {
    // Serves both dungeon tables, whose rows offer the same accessors. The output arguments may be
    // partly filled when it returns false, so callers must test the result before using them.
    if (!row || !dataLevel) {
        GameFramework::Log::Error("{0}: no dungeon row for level {1}.", mode, level);
        return false;
    }
    // Has to come before the indexing below, which picks the stage's entry from this list.
    if (row->WaveConfig().size() < kStagesPerRow) {
        GameFramework::Log::Error("{0}: dungeon row {1} lists {2} stages instead of {3}.", mode, row->Id(),
                                  row->WaveConfig().size(), kStagesPerRow);
        return false;
    }
    // The record's player age is used as the id of a Level row, whose units StartBattle hands to
    // the battle form.
    ourRow = dataLevel->GetLevelData(row->PlayerAge());
    wave = dataLevel->GetWaveData(row->WaveConfig()[DataLevel::DungeonWaveIndex(level)]);
    foodSpeed = row->FoodSpeed();
    if (!ourRow || !wave) {
        GameFramework::Log::Error("{0}: level {1} names a missing Level row {2} or Wave row.", mode, level,
                                  row->PlayerAge());
        return false;
    }
    return true;
}
}  // namespace

// Applies the mode's member pointer to the saved user data, so for zombie rush this is
// userData.greenKey itself and a change through the reference changes the save data. dataPlayer
// must not be null; the same goes for the three accessors below.
int32_t& UIDungeonPrepareForm::Keys() {
    return dataPlayer->userData.*GetMode().keys;
}
int32_t& UIDungeonPrepareForm::VideoEntries() {
    return dataPlayer->userData.*GetMode().videoEntries;
}
// The chosen level is a member of DataPlayer itself, while the keys, video entries and newest
// level are members of its userData.
int32_t& UIDungeonPrepareForm::CurrentLevel() {
    return dataPlayer->*GetMode().currentLevel;
}
// Returned by value, unlike the others, because this form only reads it.
int32_t UIDungeonPrepareForm::NewestLevel() const {
    return dataPlayer->userData.*GetMode().newestLevel;
}

bool UIDungeonPrepareForm::StageRows(const LevelData*& ourRow, int32_t& foodSpeed, const WaveData*& wave) const {
    const Mode mode = GetMode();
    // Goes through the member pointer because this method is const and CurrentLevel is not.
    const int32_t L = dataPlayer->*mode.currentLevel;
    const int row = DataLevel::DungeonRowId(L);
    if (mode.levelType == LevelType::Legends)
        return CheckStage("Legends", L, dataLevel ? dataLevel->GetDungeonIIData(row) : nullptr, dataLevel, ourRow,
                          foodSpeed, wave);
    return CheckStage("ZombieRush", L, dataLevel ? dataLevel->GetDungeonIData(row) : nullptr, dataLevel, ourRow,
                      foodSpeed, wave);
}

// ------------------------------------------------------------------------------------ zombie rush

void UIZombieRushPrepareForm::OnInit(GameFramework::IReference* userData) {
    UIDungeonPrepareForm::OnInit(userData);
    if (_uiBehavior) {
        gemNum = _uiBehavior->FindTextMeshProUGUI("gem_num");
        keyIcon = _uiBehavior->FindGameObject("green_key_icon");
        keyNum = _uiBehavior->FindTextMeshProUGUI("green_key_num");
    }
}

// Only the presence of the rune effect matters, not its value. It is read once for each opening,
// so a rune gained while the form is open takes effect the next time.
void UIZombieRushPrepareForm::ReadOpenState() {
    canAutoComplete = false;
    if (dataPlayer) {
        auto runes = dataPlayer->GetAllRunesEffect();
        canAutoComplete = runes.count(static_cast<int32_t>(EnumRune::AutoCompleteZombieRush)) > 0;
    }
}

// Ties this form to the green counters. The values are matched to the fields of Mode by position,
// so their order has to follow that type.
UIDungeonPrepareForm::Mode UIZombieRushPrepareForm::GetMode() const {
    return {LevelType::ZombieRush,
            EnumShop::AdZombieEnter,
            "ZombieEnter",
            &UserData::greenKey,
            &UserData::adGreenKey,
            &DataPlayer::CurrentZombieRushLevel,
            &UserData::NewestZombieRushLevel};
}

// Uses the same condition as EnterLevel, so the label tells what a press will do. Change both
// together.
std::string UIZombieRushPrepareForm::BattleLabel() const {
    if (canAutoComplete && dataPlayer &&
        dataPlayer->CurrentZombieRushLevel < dataPlayer->userData.NewestZombieRushLevel) {
        std::string text = ScreenUI::Word("UIZombieRushPrepareForm_auto_complete");
        // The localised text may hold a backslash and an n as two characters; each such pair
        // becomes one real line break, and the search goes on behind it.
        for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
            text.replace(at, 2, "\n");
        return text;
    }
    return ScreenUI::Word("UIZombieRushPrepareForm_battle_btn_battle_btn_text");
}

void UIZombieRushPrepareForm::RefreshUI() {
    if (!dataPlayer) return;
    ScreenUI::SetText(titleText, ScreenUI::Word("UIZombieRushPrepareForm_popup_bg_title"));
    ScreenUI::Show(adNotReadyInfo, banner.isAnimating());
    ScreenUI::SetText(adNotReadyText, ScreenUI::Word("UIZombieRushPrepareForm_ad_not_ready_info_ad_not_ready_text"));
    // Computed from the selected level, so the figure changes with the arrows.
    ScreenUI::SetText(gemNum, std::to_string(NumericalValueUtility::ZombieRushRewardGem(CurrentLevel())));
    RefreshKeyFace();
    ScreenUI::SetText(battleButtonText, BattleLabel());
}

void UIZombieRushPrepareForm::DisplayAdNotReadyMessage(bool isReady) {
    ScreenUI::SetText(battleButtonText, BattleLabel());
    UIDungeonPrepareForm::DisplayAdNotReadyMessage(isReady);
}

void UIZombieRushPrepareForm::EnterLevel() {
    if (entered) return;
    // Logged ahead of the branch, so a skipped battle reports a start as well as a completion.
    LogProgression(kStart);
    const int32_t L = CurrentLevel();
    // A level below the newest can be settled without a fight: at level 4 with newest 7 the
    // settlement form opens as a win with the reward of level 4. The newest level is always
    // fought.
    if (canAutoComplete && L < NewestLevel()) {
        entered = true;
        dataPlayer->LastBattleType = LevelType::ZombieRush;
        ScreenUI::OpenForm(
            EnumUIForm::UISettlementForm,
            UISettlementParam::Create(true, LevelType::ZombieRush, NumericalValueUtility::ZombieRushRewardGem(L)));
        LogProgression(kComplete);
        Close();
        return;
    }
    StartBattle();
}

// ------------------------------------------------------------------------------------ legends

void UILegendsPrepareForm::OnInit(GameFramework::IReference* userData) {
    UIDungeonPrepareForm::OnInit(userData);
    if (_uiBehavior) {
        redBottleNum = _uiBehavior->FindTextMeshProUGUI("red_bottle_num");
        keyIcon = _uiBehavior->FindGameObject("red_key_icon");
        keyNum = _uiBehavior->FindTextMeshProUGUI("red_key_num");
        // One widget name is looked up twice: the object is shown or hidden, and its text
        // component receives the words.
        completeText = _uiBehavior->FindGameObject("complete_text");
        completeLabel = _uiBehavior->FindTextMeshProUGUI("complete_text");
        descText = _uiBehavior->FindTextMeshProUGUI("legends_desc");
    }
}

// The counterpart of the zombie rush mode on the red counters; the base methods work unchanged
// with either.
UIDungeonPrepareForm::Mode UILegendsPrepareForm::GetMode() const {
    return {LevelType::Legends,
            EnumShop::AdStoryEnter,
            "StoryEnter",
            &UserData::redKey,
            &UserData::adRedKey,
            &DataPlayer::CurrentLegendsLevel,
            &UserData::NewestLegendsLevel};
}

void UILegendsPrepareForm::RefreshUI() {
    if (!dataPlayer) return;
    const int32_t L = CurrentLevel();
    const int32_t N = NewestLevel();
    const DungeonIIData* row = dataLevel ? dataLevel->GetDungeonIIData(DataLevel::DungeonRowId(L)) : nullptr;
    // Each row carries its own title and description. Without a row the title falls back to the
    // general name of the mode and the description is emptied.
    ScreenUI::SetText(titleText, row ? row->NameKey() : ScreenUI::Word("UIDungeonsForm_legends_legends_name"));
    ScreenUI::SetText(descText, row ? row->Desc() : "");
    ScreenUI::Show(adNotReadyInfo, banner.isAnimating());
    // The button and the completed mark exclude each other: with newest level 5, level 5 shows the
    // button and level 3 the mark. RefreshKeyFace below decides only whether the button can be
    // pressed, not whether it is visible.
    ScreenUI::Show(battleButton, L == N);
    ScreenUI::Show(completeText, L < N);
    ScreenUI::SetText(completeLabel, ScreenUI::Word("UILegendsPrepareForm_complete_text"));
    ScreenUI::SetText(redBottleNum, "1");
    RefreshKeyFace();
    ScreenUI::SetText(battleButtonText, ScreenUI::Word("UILegendsPrepareForm_battle_btn_battle_btn_text"));
    ScreenUI::SetText(adNotReadyText, ScreenUI::Word("UILegendsPrepareForm_ad_not_ready_info_ad_not_ready_text"));
}

void UILegendsPrepareForm::EnterLevel() {
    if (entered) return;
    // Legends are fought at the newest level only.
    if (CurrentLevel() != NewestLevel()) return;
    // Logged after the checks above, so a refused entry leaves no start in the analytics.
    LogProgression(kStart);
    StartBattle();
}

}  // namespace Quillo

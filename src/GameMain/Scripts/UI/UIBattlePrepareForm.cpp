/*
 * Runs the screen shown before a battle: the player picks an enemy age, opens side popups and
 * starts the level. OnOpen binds clicks and events, refreshes the widgets, then offers at most one
 * automatic popup. Starting a battle opens the battling form and asks for the level to be loaded,
 * but this form stays up until two flags agree: logicCanClose, set by the battle press, and
 * eventCanClose, set when the battling form reports itself open. OnUpdate watches both and closes
 * the form.
 */
#include "GameMain/Scripts/UI/UIBattlePrepareForm.h"

#include "Engine/Debug.h"
#include "Extensions/DataManager/DataComponent.h"
#include "Framework/Components/EventComponent.h"
#include "Framework/Log.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Level/DataLevel.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Data/UI/UIFormParams.h"
#include "GameMain/Scripts/Extension/UIExtension.h"
#include "GameMain/Scripts/Managers/GameAnalyticsManager.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include "GameMain/Scripts/Utility/NumericalValueUtility.h"

namespace Quillo {

void UIBattlePrepareForm::OnInit(GameFramework::IReference* userData) {
    UGuiFormEx::OnInit(userData);
    _uiBehavior = gameObject()->GetComponent<UIBehavior>();
    if (_uiBehavior) {
        battleButton = _uiBehavior->FindButton("battle_btn");
        lastBattleButton = _uiBehavior->FindButton("last_battle_btn");
        nextBattleButton = _uiBehavior->FindButton("next_battle_btn");
        settingsButton = _uiBehavior->FindButton("settings_btn");
        privilegeButton = _uiBehavior->FindButton("privilege_btn");
        piggyBankBtn = _uiBehavior->FindButton("piggy_bank_btn");
        starterPackageBtn = _uiBehavior->FindButton("starter_package_btn");
        starterPackageRedPoint = _uiBehavior->FindGameObject("starterPackageRedPoint");
        privilegeRedPoint = _uiBehavior->FindGameObject("privilegeRedPoint");
        piggyMaxValue = _uiBehavior->FindGameObject("piggyMaxValue");
        goinBtnText = _uiBehavior->FindTextMeshProUGUI("text");
    }
    dataPlayer = GameEntry::Data()->GetData<DataPlayer>();
    dataLevel = GameEntry::Data()->GetData<DataLevel>();
}

void UIBattlePrepareForm::OnOpen(GameFramework::IReference* userData) {
    UGuiFormEx::OnOpen(userData);
    // Cleared on each open, because it stays true after a battle start and would block both the
    // battle button and the age buttons.
    battleStarted = false;
    ScreenUI::OnClick(battleButton, [this] { OnBattleBtnClick(); });
    ScreenUI::OnClick(lastBattleButton, [this] { OnLastBtnClick(); });
    ScreenUI::OnClick(nextBattleButton, [this] { OnNextBtnClick(); });
    ScreenUI::OnClick(settingsButton, [this] { OnSettingsBtnClick(); });
    ScreenUI::OnClick(privilegeButton, [this] { OnPrivilegeBtnClick(); });
    ScreenUI::OnClick(piggyBankBtn, [this] { OnPiggyBankBtnClick(); });
    ScreenUI::OnClick(starterPackageBtn, [this] { OnStarterPackageBtnClick(); });

    // A battle start hides this button, so a reopened form has to show it again.
    ScreenUI::Show(settingsButton, true);
    if (dataPlayer) {
        ScreenUI::Show(privilegeButton, dataPlayer->CheckFunctionUnlocked(EnumFunction::PrivilegeCard_Unlock));
        // The starter package needs both conditions: its function unlocked and at least one of its
        // rewards still unclaimed.
        ScreenUI::Show(starterPackageBtn, dataPlayer->CheckFunctionUnlocked(EnumFunction::StarterPackage_Unlock) &&
                                              !dataPlayer->CheckAllStarterRewardClaimed());
    }

    using GameFramework::EventHandler;
    Subscribe(MainFormTogglesEventArgs::EventId,
              EventHandler::Bind(this, &UIBattlePrepareForm::OnMainFormToggleValueChanged));
    Subscribe(UIFormOpenedEventArgs::EventId, EventHandler::Bind(this, &UIBattlePrepareForm::OnUIFormOpened));
    Subscribe(RefreshBattlePrepareFormRedPointEventArgs::EventId,
              EventHandler::Bind(this, &UIBattlePrepareForm::OnRefreshRedPoint));
    Subscribe(UIPopupFormClosedEventArgs::EventId, EventHandler::Bind(this, &UIBattlePrepareForm::OnOtherPopupClosed));

    RefreshUI();
    TryAutoOpenUI();
    // While the battle guide step is due, a pointing finger is requested at the button's world
    // position. OnBattleBtnClick finishes the step and fires the matching hide event.
    if (dataPlayer && battleButton && dataPlayer->CheckGuideShouldBeShow(GuideStep::Battle)) {
        Engine::Vector3 w = battleButton->transform()->position();
        GameEntry::Event()->Fire(this, ShowGuidePrintFingerEventArgs::Create(battleButton->gameObject(), w.x, w.y));
    }
    FireBattleTitle();
    // OnUpdate clears only logicCanClose, so eventCanClose is still true from the last battle.
    // Without this reset the next battle press would close the form before the battling form had
    // opened.
    eventCanClose = false;
    logicCanClose = false;
    GameEntry::Event()->Fire(this, UIFormOpenedEventArgs::Create(EnumUIForm::UIBattlePrepareForm));
}

void UIBattlePrepareForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiFormEx::OnUpdate(elapseSeconds, realElapseSeconds);
    if (eventCanClose && logicCanClose) {
        // Dropped before closing so that later updates do not call Close again.
        logicCanClose = false;
        Close();
    }
}

void UIBattlePrepareForm::OnClose(bool isShutdown, GameFramework::IReference* userData) {
    UGuiFormEx::OnClose(isShutdown, userData);
    // OnOpen adds a listener to each of these buttons, so each must be cleared here or a reopened
    // form would answer one press several times.
    for (Engine::Button* b : {battleButton, lastBattleButton, nextBattleButton, settingsButton, privilegeButton,
                              piggyBankBtn, starterPackageBtn})
        ScreenUI::ClearClicks(b);
}

void UIBattlePrepareForm::RefreshUI() {
    if (dataPlayer) {
        // Enemy ages run from 1 to NewestEnemyAge. With a newest age of 3, age 1 shows only the
        // next button, age 2 shows both and age 3 shows only the last button.
        ScreenUI::Show(lastBattleButton, dataPlayer->CurrentEnemyAge > 1);
        ScreenUI::Show(nextBattleButton, dataPlayer->CurrentEnemyAge < dataPlayer->userData.NewestEnemyAge);
    }
    SetLanguage();
    RefreshRedPoint();
}

void UIBattlePrepareForm::SetLanguage() {
    ScreenUI::SetText(goinBtnText, ScreenUI::Word("UIBattlePrepareForm_go_in_btn_Text"));
}

void UIBattlePrepareForm::RefreshRedPoint() {
    if (!dataPlayer) return;
    auto& manual = dataPlayer->userData.uiFormManualPopupDic;
    auto seen = [&](EnumUIForm f) {
        const bool* v = manual.Find(f);
        // A form with no entry counts as not seen, just like a stored false, so its red point
        // shows.
        return v && *v;
    };
    ScreenUI::Show(starterPackageRedPoint, !seen(EnumUIForm::UIStarterPackageForm));
    ScreenUI::Show(privilegeRedPoint, !seen(EnumUIForm::UIPrivilegeForm));
}

// Walks the list in order and opens the first form that passes, so the list order is the priority.
// If the first entry's rule refuses and the second has no screen, the third is tried. The return
// keeps popups from stacking; OnOtherPopupClosed calls this again for the next one.
void UIBattlePrepareForm::TryAutoOpenUI() {
    if (!dataPlayer) return;
    for (EnumUIForm form : DataPlayer::CanAutoPopupUIFormList) {
        AutoPopupRule rule = dataPlayer->IsCanAutoPopupUIForm(form);
        // A popup whose screen is not in this build is passed over like one that cannot open.
        if (!rule.canOpen || !ScreenUI::FormAvailable(form)) continue;
        if (rule.logIt && ::GameAnalyticsManager::Instance)
            ::GameAnalyticsManager::Instance->LogFormOpenDesign(rule.eventName);
        ScreenUI::OpenForm(form);
        return;
    }
}

void UIBattlePrepareForm::FireBattleTitle() {
    GameEntry::Event()->Fire(
        this, MainFormTitleChangeEventArgs::Create(MainFormToggleType::Battle, "UIMainForm_BattleTitle", "", ""));
}

// Shared by both arrow buttons, with delta -1 or +1. The tap sound plays even when the change is
// then refused.
void UIBattlePrepareForm::ChangeEnemyAge(int delta) {
    SoundExtension::PlaySound(GameEntry::Sound(), EnumSound::Tap);
    if (!dataPlayer || battleStarted) return;
    int next = dataPlayer->CurrentEnemyAge + delta;
    // Checks the range again although RefreshUI hides the arrow at each end. With a newest age of
    // 3, a step from 3 gives 4 and is dropped.
    if (next < 1 || next > dataPlayer->userData.NewestEnemyAge) return;
    dataPlayer->CurrentEnemyAge = next;
    // The new age must be stored before this call, since the arrows are shown or hidden from it.
    RefreshUI();
    GameEntry::Event()->Fire(this, ChangeLevelEventArgs::Create());
    FireBattleTitle();
}

void UIBattlePrepareForm::OnLastBtnClick() {
    ChangeEnemyAge(-1);
}
void UIBattlePrepareForm::OnNextBtnClick() {
    ChangeEnemyAge(+1);
}

void UIBattlePrepareForm::PlayBattleSoundEffect() {
    SoundExtension::PlaySound(GameEntry::Sound(), EnumSound::battle1);
}

// Starts the main-line battle for the chosen enemy age. All lookups come before any state changes,
// so a failed one leaves the form usable and the button can be pressed again.
void UIBattlePrepareForm::OnBattleBtnClick() {
    if (battleStarted || !dataPlayer || !dataLevel) return;
    PlayBattleSoundEffect();
    UserData& user = dataPlayer->userData;
    // The player's side comes from the current age and the enemy's from the selected one, both in
    // the same timeline. Units and food values are taken from the first, the wave from the second.
    const LevelData* own = dataLevel->GetLevelData(user.CurrentTimeline, user.CurrentAge);
    const LevelData* enemy = dataLevel->GetLevelData(user.CurrentTimeline, dataPlayer->CurrentEnemyAge);
    const WaveData* wave = enemy ? dataLevel->GetWaveData(enemy->WaveConfig()) : nullptr;
    if (!own || !enemy) {
        GameFramework::Log::Error("UIBattlePrepareForm: no level for timeline {0}, age {1} / enemy age {2}.",
                                  user.CurrentTimeline, user.CurrentAge, dataPlayer->CurrentEnemyAge);
        return;
    }
    // From here on further battle presses and age changes are ignored until the next open.
    battleStarted = true;
    if (dataPlayer->CheckGuideShouldBeShow(GuideStep::Battle)) {
        dataPlayer->FinishGuideStep(GuideStep::Battle);
        GameEntry::Event()->Fire(this, HideGuidePrintFingerEventArgs::Create());
    }
    float foodSpeed = NumericalValueUtility::FoodProductionSpeed(user.AgeFoodSpeedLevel);
    // A level without wave data still starts, with an enemy count of 0.
    int32_t enemyCount = wave ? wave->EnemyCount() : 0;
    UIExtension::OpenUIForm(GameEntry::UI(), EnumUIForm::UIBattlingForm,
                            UIBattlingParam::Create(LevelType::MainLine, own->Units(), own->UnitFood(), foodSpeed,
                                                    enemyCount, own->AdFoodMultiple()));
    GameEntry::Event()->Fire(
        this, ReloadLevelEventArgs::Create(LevelType::MainLine, user.CurrentTimeline, dataPlayer->CurrentEnemyAge));
    dataPlayer->LastBattleType = LevelType::MainLine;
    // The form remains visible until the battling form is open, so settings is taken away now to
    // keep it from being opened in between.
    ScreenUI::ClearClicks(settingsButton);
    ScreenUI::Show(settingsButton, false);
    // Only half of the close condition; OnUpdate waits for the battling form's opened event as
    // well.
    logicCanClose = true;
}

void UIBattlePrepareForm::OnSettingsBtnClick() {
    SoundExtension::PlaySound(GameEntry::Sound(), EnumSound::Tap);
    ScreenUI::OpenForm(EnumUIForm::UISettingForm);
}

void UIBattlePrepareForm::OnStarterPackageBtnClick() {
    SoundExtension::PlaySound(GameEntry::Sound(), EnumSound::Tap);
    // The analytics manager may be absent; the popup is opened either way.
    if (auto* a = ::GameAnalyticsManager::Instance) a->LogFormOpenDesign("Open_StarterPackage");
    ScreenUI::OpenForm(EnumUIForm::UIStarterPackageForm);
}

void UIBattlePrepareForm::OnPrivilegeBtnClick() {
    SoundExtension::PlaySound(GameEntry::Sound(), EnumSound::Tap);
    if (auto* a = ::GameAnalyticsManager::Instance) a->LogFormOpenDesign("Open_Privilege");
    ScreenUI::OpenForm(EnumUIForm::UIPrivilegeForm);
}

void UIBattlePrepareForm::OnPiggyBankBtnClick() {
    SoundExtension::PlaySound(GameEntry::Sound(), EnumSound::Tap);
    if (auto* a = ::GameAnalyticsManager::Instance) a->LogFormOpenDesign("Open_PiggyBank");
    ScreenUI::OpenForm(EnumUIForm::UIPiggyBankPopupForm);
}

void UIBattlePrepareForm::OnMainFormToggleValueChanged(void*, MainFormTogglesEventArgs& e) {
    // Choosing any other main tab closes this form, while an event for the battle tab leaves it
    // open.
    if (e.ToggleType() != MainFormToggleType::Battle) Close();
}

void UIBattlePrepareForm::OnUIFormOpened(void*, UIFormOpenedEventArgs& e) {
    // Other forms' opened events, including the one this form fires for itself in OnOpen, must not
    // count towards closing.
    if (e.OpenedUIForm() == EnumUIForm::UIBattlingForm) eventCanClose = true;
}

void UIBattlePrepareForm::OnRefreshRedPoint(void*, RefreshBattlePrepareFormRedPointEventArgs&) {
    RefreshRedPoint();
}

void UIBattlePrepareForm::OnOtherPopupClosed(void*, UIPopupFormClosedEventArgs&) {
    // A closed popup frees the place for the next automatic one, so the list is tried again from
    // its start.
    TryAutoOpenUI();
}

}  // namespace Quillo

/*
 * Pays out the result of a battle, at most once per open. OnOpen takes the settlement parameter
 * and RefreshUI lays the popup out by level type. The plain collect, the skip-ad ticket and the
 * finished video then run the same sequence: TakeReward claims the grant, RefreshPlayerLevelData
 * changes and saves the profile, and Close ends the popup. That order is needed because OnClose
 * drops the parameter the grant reads. A video answers later, so its callback first checks that
 * the same open is still showing.
 */
#include "GameMain/Scripts/UI/UISettlementForm.h"

#include <charconv>
#include <cmath>

#include "Engine/Debug.h"
#include "Extensions/DataManager/DataComponent.h"
#include "Framework/Components/EventComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Data/Shop/DataShop.h"
#include "GameMain/Scripts/Definition/BattleState.h"
#include "GameMain/Scripts/Extension/UIExtension.h"
#include "GameMain/Scripts/Managers/DravoParloomSDK.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include "GameMain/Scripts/Utility/IntStringUtility.h"
#include "Platform/NumberFormat.h"

namespace Quillo {

void UISettlementForm::OnInit(GameFramework::IReference* userData) {
    UGuiFormEx::OnInit(userData);
    _uiBehavior = gameObject()->GetComponent<UIBehavior>();
    if (_uiBehavior) {
        titleText = _uiBehavior->FindTextMeshProUGUI("title_text");
        rewardNumText = _uiBehavior->FindTextMeshProUGUI("reward_num");
        ticketSkipAdCount = _uiBehavior->FindTextMeshProUGUI("ticketCount");
        goinText = _uiBehavior->FindTextMeshProUGUI("goin_text");
        collect_btn_text = _uiBehavior->FindTextMeshProUGUI("collect_btn_text");
        ad_not_ready_text = _uiBehavior->FindTextMeshProUGUI("ad_not_ready_text");
        closeText = _uiBehavior->FindTextMeshProUGUI("close_text");
        rewardItemIcon = _uiBehavior->FindImage("reward_item_icon");
        adButton = _uiBehavior->FindButton("ad_btn");
        collectBtn = _uiBehavior->FindButton("collect_btn");
        closeButton = _uiBehavior->FindButton("close_btn");
        adIcon = _uiBehavior->FindGameObject("ad_icon");
        ticketSkipAdIcon = _uiBehavior->FindGameObject("adTicket_icon");
        ticketSkipInfo = _uiBehavior->FindGameObject("skipAdTicket");
        adNotReadyInfo = _uiBehavior->FindGameObject("ad_not_ready_info");
    }
    dataPlayer = GameEntry::Data()->GetData<DataPlayer>();
    dataShop = GameEntry::Data()->GetData<DataShop>();
    banner.Bind(adNotReadyInfo, gameObject());
}

void UISettlementForm::OnOpen(GameFramework::IReference* userData) {
    UGuiFormEx::OnOpen(userData);
    // Gives this open its own number, which OnAdBtnClick hands to the video callback.
    ++openSerial;
    isOpen = true;
    closeAtUpdate = false;
    rewardTaken = false;
    banner.Reset();
    ScreenUI::Show(adNotReadyInfo, false);
    // Null comes out both for missing user data and for data of another type; the two cases are
    // handled alike below.
    settlementParam = dynamic_cast<UISettlementParam*>(userData);
    if (!settlementParam || !dataPlayer) {
        // Without a reward to show the popup would block the game: close, which returns to Stop.
        settlementParam = nullptr;
        Engine::Debug::LogError("UISettlementParam is nil");
        // Marks the reward as taken so that TakeReward refuses until OnUpdate closes the form.
        rewardTaken = true;
        closeAtUpdate = true;
        return;
    }
    auto effects = dataPlayer->GetAllEffect();
    auto booster = effects.find(EffectType::AdBooster);
    // Without an AdBooster effect the factor is 1, which FactorPercent turns into a plain
    // doubling.
    adBoosterIncrease = booster == effects.end() ? 1.0f : booster->second.f;
    ScreenUI::OnClick(adButton, [this] { OnAdBtnClick(); });
    ScreenUI::OnClick(collectBtn, [this] { OnCloseBtnClick(); });
    ScreenUI::OnClick(closeButton, [this] { OnCloseBtnClick(); });
    Subscribe(PlayerTicketSkipAdChangeEventArgs::EventId,
              GameFramework::EventHandler::Bind(this, &UISettlementForm::OnPlayerTicketSkipAdChange));
    // Comes after the booster is read, because the label on the video button is built from it.
    RefreshUI();
}

void UISettlementForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiFormEx::OnUpdate(elapseSeconds, realElapseSeconds);
    if (closeAtUpdate) {
        // Cleared before the call, so the close is asked for once.
        closeAtUpdate = false;
        Close();
    }
}

// Ends the open and gives control back to the battle. With isOpen false and the parameter gone, a
// late video result or message finds nothing to act on. On shutdown no state change is fired.
void UISettlementForm::OnClose(bool isShutdown, GameFramework::IReference* userData) {
    UGuiFormEx::OnClose(isShutdown, userData);
    ScreenUI::ClearClicks(adButton);
    ScreenUI::ClearClicks(collectBtn);
    ScreenUI::ClearClicks(closeButton);
    isOpen = false;
    settlementParam = nullptr;
    if (!isShutdown) GameEntry::Event()->Fire(this, ChangeBattleStateEventArgs::Create(BattleState::Stop));
}

// Goes through the text on purpose: a booster of 1.333 gives 2.666, is shown as "2.67" and pays
// 267 hundredths, not 266.6.
std::pair<int32_t, std::string> UISettlementForm::FactorPercent(float adBooster) {
    // The grant uses exactly the figure the button shows.
    std::string shown = Platform::NumberFormat::Custom(adBooster * 2.0f, "0.##");
    // The fallback if the text can't be parsed: 2, so 200 hundredths.
    double value = 2;
    std::from_chars(shown.data(), shown.data() + shown.size(), value);
    // Rounding is needed because a decimal such as 2.3 has no exact double: 2.3 * 100 comes out
    // just below 230, and cutting it off would pay 229.
    return {static_cast<int32_t>(std::llround(value * 100.0)), shown};
}

// Sets the label and the stored percentage together, so the grant after a video or a ticket
// matches what the player last saw.
void UISettlementForm::SetGoinText() {
    auto [percent, shown] = FactorPercent(adBoosterIncrease);
    adFactorPercent = percent;
    ScreenUI::SetText(goinText, GameFramework::Text::Format(ScreenUI::Word("UISettlementForm_goin_goin_text"), shown));
}

void UISettlementForm::RefreshUI() {
    ScreenUI::Show(adNotReadyInfo, false);
    ScreenUI::SetText(collect_btn_text, ScreenUI::Word("UISettlementForm_collect_btn_Text"));
    ScreenUI::SetText(closeText, ScreenUI::Word("UISettlementForm_collect_btn_Text"));
    ScreenUI::SetText(ad_not_ready_text, ScreenUI::Word("UISettlementForm_ad_not_ready_info_ad_not_ready_text"));
    if (!settlementParam) return;
    // Switches between two layouts: the main line has the video button, the ticket info and a
    // close button, the other level types a single collect button. Close and collect share one
    // label and one handler, OnCloseBtnClick.
    auto mainLine = [&](bool on) {
        ScreenUI::Show(adButton, on);
        ScreenUI::Show(ticketSkipInfo, on);
        ScreenUI::Show(closeButton, on);
        ScreenUI::Show(collectBtn, !on);
    };
    const char* title = nullptr;
    const char* icon = nullptr;
    switch (settlementParam->SettlementLevelType) {
        case LevelType::MainLine:
            title = "UISettlementForm_popup_bg_title_text1";
            icon = "icon_jinbi";
            break;
        case LevelType::ZombieRush:
            title = "UISettlementForm_popup_bg_title_text2";
            icon = "icon_baoshi";
            break;
        case LevelType::Legends:
            title = "UISettlementForm_popup_bg_title_text3";
            icon = "icon_hongping";
            break;
        // An unknown level type leaves title, icon, amount and buttons as they were.
        default:
            return;
    }
    ScreenUI::SetText(titleText, ScreenUI::Word(title));
    ScreenUI::SetSprite(rewardItemIcon, "Icons", icon);
    ScreenUI::SetText(rewardNumText, IntStringUtility::IntToString2(settlementParam->RewardNum));
    if (settlementParam->SettlementLevelType == LevelType::MainLine) {
        mainLine(true);
        // Must follow mainLine(true), which shows the ticket info whatever the count; this hides
        // it again when there are no tickets.
        RefreshTicket();
        SetGoinText();
    } else {
        mainLine(false);
    }
}

// Chooses between the ticket icon and the video icon on the button by the number of tickets. It
// also runs from the ticket event, whatever the level type, so it checks for the main line itself
// before showing the ticket info.
void UISettlementForm::RefreshTicket() {
    if (!dataPlayer) return;
    int32_t n = dataPlayer->GetSkipAdTicketCount();
    ScreenUI::SetText(ticketSkipAdCount, std::to_string(n));
    bool mainLine = settlementParam && settlementParam->SettlementLevelType == LevelType::MainLine;
    ScreenUI::Show(ticketSkipInfo, mainLine && n > 0);
    ScreenUI::Show(ticketSkipAdIcon, n > 0);
    ScreenUI::Show(adIcon, n <= 0);
}

void UISettlementForm::OnPlayerTicketSkipAdChange(void*, PlayerTicketSkipAdChangeEventArgs&) {
    RefreshTicket();
}

// The claim is made before anything is granted, so a second press or a video result that arrives
// after a collect gets false and pays nothing.
bool UISettlementForm::TakeReward() {
    if (rewardTaken || !settlementParam) return false;
    rewardTaken = true;
    return true;
}

void UISettlementForm::OnCloseBtnClick() {
    SoundExtension::PlaySound(GameEntry::Sound(), EnumSound::Tap);
    if (!TakeReward()) return;
    // 100 hundredths is the reward without any doubling.
    RefreshPlayerLevelData(100);
    Close();
}

// Pays at once if there is a skip-ad ticket, otherwise asks for a video and pays when it was
// earned. The reward is not claimed while the video is pending, so after a failed or aborted one
// the plain collect still works.
void UISettlementForm::OnAdBtnClick() {
    if (rewardTaken || !settlementParam || settlementParam->SettlementLevelType != LevelType::MainLine) return;
    const ShopData* row = dataShop ? dataShop->GetShopData(EnumShop::AdDoubleCoin) : nullptr;
    // Tested before the video service and the shop row, so a ticket works even when neither is
    // available.
    if (dataPlayer->GetSkipAdTicketCount() > 0) {
        if (!TakeReward()) return;
        dataPlayer->ViewAd("AD", "DoubleCoin");
        RefreshPlayerLevelData(adFactorPercent);
        GameEntry::Event()->Fire(this, WatchAdSucceedEventArgs::Create());
        Close();
        return;
    }
    auto* sdk = DravoParloomSDK::instance;
    if (!sdk || !row) {
        Engine::Debug::LogError("UISettlementForm: no video service or no AdDoubleCoin row");
        DisplayAdNotReadyMessage(false);
        return;
    }
    uint64_t serial = openSerial;
    sdk->ShowVideoAd(
        [this, serial](bool earned) {
            // If open 3 asked for the video and the popup has since been opened again as open 4,
            // the serials differ and the result is dropped. The isOpen test covers a popup that
            // was closed and not opened again.
            if (!earned || serial != openSerial || !isOpen) return;
            if (!TakeReward()) return;
            RefreshPlayerLevelData(adFactorPercent);
            GameEntry::Event()->Fire(this, WatchAdSucceedEventArgs::Create());
            Close();
        },
        row->AdId(), [this](bool isReady) { DisplayAdNotReadyMessage(isReady); });
}

void UISettlementForm::DisplayAdNotReadyMessage(bool isReady) {
    // The video service may answer after the popup has closed; the banner is then left alone.
    if (!isOpen) return;
    SetGoinText();
    banner.DisplayAdNotReadyMessage(isReady);
}

// Applies the result to the profile by level type. It does not guard against a second call:
// callers go through TakeReward first, and call it before Close. The main line pays after a defeat
// too, the other two pay on success alone.
void UISettlementForm::RefreshPlayerLevelData(int32_t rewardMultiPercent) {
    if (!settlementParam || !dataPlayer) return;
    UserData& user = dataPlayer->userData;
    const int32_t reward = settlementParam->RewardNum;
    switch (settlementParam->SettlementLevelType) {
        case LevelType::MainLine: {
            if (settlementParam->IsSuccess) {
                int32_t a = dataPlayer->CurrentEnemyAge;
                int32_t n = user.NewestEnemyAge;
                // Replaying an older age moves the current age alone: current 2 with newest 4
                // becomes 3 and 4. When both are equal and at most 5, both advance, so 5 leads to
                // 6. At 6 neither grows; the win sets CanTravel instead.
                if (a != n) {
                    dataPlayer->CurrentEnemyAge = a + 1;
                } else if (a <= 5) {
                    user.NewestEnemyAge = a + 1;
                    dataPlayer->CurrentEnemyAge = a + 1;
                } else if (a == 6) {
                    user.CanTravel = true;
                }
            }
            // Widened before multiplying, because a reward of 20,000,000 times 267 exceeds 32
            // bits. The division drops the fraction: 15 coins at 250 give 3750 / 100 = 37.
            const int64_t coins = static_cast<int64_t>(reward) * rewardMultiPercent / 100;
            dataPlayer->AddCoin2(coins, true);
            PlayFlyCoinAnim(coins);
            SoundExtension::PlaySound(GameEntry::Sound(), EnumSound::coincollect);
            dataPlayer->AddBattleNum();
            // Set after a win and a defeat alike, and before the red-point event so that its
            // receivers find the new values.
            user.canAdUpgradeFood = true;
            user.canAdUpgradeBaseHealth = true;
            GameEntry::Event()->Fire(this, RefreshMainFormRedPointEventArgs::Create(RedPointTypeEnum::MainFormUpgrade,
                                                                                    RefreshRedPointRule::ByData));
            break;
        }
        case LevelType::ZombieRush:
            if (settlementParam->IsSuccess) {
                // Progress is made by beating the newest level while it is below 100. Winning
                // level 40 with 57 as the newest pays the gems but moves neither number.
                if (dataPlayer->CurrentZombieRushLevel == user.NewestZombieRushLevel &&
                    user.NewestZombieRushLevel < 100) {
                    user.NewestZombieRushLevel += 1;
                    dataPlayer->CurrentZombieRushLevel += 1;
                }
                dataPlayer->AddGem(reward, "ZombieRush", "reward", true, false);
                PlayFlyGemAnim(reward);
                // An entry paid by video spent no key: never below zero.
                user.greenKey = std::max(0, user.greenKey - 1);
            }
            break;
        case LevelType::Legends:
            // Follows the zombie-rush rules with red bottles and the red key: the key is deducted
            // on a win, and a defeat leaves it. The red-point event below is fired in both cases.
            if (settlementParam->IsSuccess) {
                if (dataPlayer->CurrentLegendsLevel == user.NewestLegendsLevel && user.NewestLegendsLevel < 100) {
                    user.NewestLegendsLevel += 1;
                    dataPlayer->CurrentLegendsLevel += 1;
                }
                dataPlayer->AddRedBottle(reward, "Legend", "Reward", false);
                PlayFlyRedBottleAnim(reward);
                user.redKey = std::max(0, user.redKey - 1);
            }
            GameEntry::Event()->Fire(this, RefreshMainFormRedPointEventArgs::Create(RedPointTypeEnum::MainFormImprove,
                                                                                    RefreshRedPointRule::ByData));
            break;
        default:
            break;
    }
    // One save after all the changes, so reward, progress and keys are written together.
    dataPlayer->SaveData();
}

void UISettlementForm::PlayFlyCoinAnim(int64_t deltaCoinCount) {
    // A reward of zero flies no icons.
    if (dataPlayer && deltaCoinCount > 0) dataPlayer->PlayFlyCoinAnim(deltaCoinCount);
}

void UISettlementForm::PlayFlyGemAnim(int64_t deltaGemCount) {
    if (dataPlayer && deltaGemCount > 0) dataPlayer->PlayFlyGemAnim(deltaGemCount);
}

// The amount is not used: the same fly animation is opened for any reward.
void UISettlementForm::PlayFlyRedBottleAnim(int32_t) {
    UIExtension::OpenUIForm(GameEntry::UI(), EnumUIForm::UIItemsFlyForm,
                            UIItemsFlyParam::Create(UIItemsFlyParam::ItemType::REDBOTTLE,
                                                    UIItemsFlyParam::FlyTrackType::PointExplosion_PointBack, 20,
                                                    nullptr, {Engine::Vector3{0, 0, 0}}));
}

}  // namespace Quillo

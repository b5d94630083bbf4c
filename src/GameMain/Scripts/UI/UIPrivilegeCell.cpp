/*
 * Fills one privilege card and its reward items from configuration and the player's profile, and
 * pays out the daily rewards. ConfigureCell is the entry: it stores the data, ensures a profile
 * record exists, dresses the card, then calls InitRewardList and RefreshUI and binds the claim
 * button. CanClaim is the single gate, used both to enable the button and to recheck the tap. A
 * claim gives the rewards, marks the record, saves and redraws, in that order. The profile record
 * is the shared state and is fetched through privilegeInfo() each time.
 */
#include "GameMain/Scripts/UI/UIPrivilegeCell.h"

#include "Engine/Debug.h"
#include "Extensions/DataManager/DataComponent.h"
#include "Framework/Text.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Data/Privilege/PrivilegeData.h"
#include "GameMain/Scripts/Data/Shop/DataShop.h"
#include "GameMain/Scripts/Managers/GameAnalyticsManager.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include "GameMain/Scripts/UI/ScreenUI.h"
#include "GameMain/Scripts/UI/UIComponent/UIBehavior.h"
#include "GameMain/Scripts/UI/UIOfferPopup.h"
#include "GameMain/Scripts/Utility/TimeUtility.h"
#include "GameMain/Scripts/Utility/UIUtility.h"

namespace Quillo {

namespace {
constexpr const char* kAtlas = "Optimize1104";

// Builds the tick count from the Unix epoch and marks it as UTC, because ToLocalTime needs that
// kind to shift it. For example, 0 seconds becomes 1970-01-01 00:00 UTC, shown as 08:00 on a
// machine at UTC+8.
DateTime LocalOfUnix(int64_t seconds) {
    return DateTime(DateTime::UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, Platform::DateTimeKind::Utc)
        .ToLocalTime();
}
}  // namespace

// ---- reward item ----------------------------------------------------------------------------

void UIPrivilegeItemCell::Awake() {
    Find();
}

// Without a UIBehavior the widget pointers stay null, which is why ConfigureCell tests the images
// before using them. ConfigureCell calls this again as long as uiBehavior is null.
void UIPrivilegeItemCell::Find() {
    uiBehavior = gameObject()->GetComponent<UIBehavior>();
    if (!uiBehavior) return;
    rewardBg = uiBehavior->FindImage("rewardBg");
    rewardIcon = uiBehavior->FindImage("rewardIcon");
    rewardNumText = uiBehavior->FindTextMeshProUGUI("rewarNumText");
}

// Accepts only rewards of kind 1 whose item is an ad ticket, a blue bottle or a gem. For anything
// else it returns early and leaves the icon and count as they were; the background has already
// been set by then.
void UIPrivilegeItemCell::ConfigureCell(const RewardTuple& reward, EnumPrivilege card) {
    if (!uiBehavior) Find();
    // Only the two card types swap the background. The instant reward passes EnumPrivilege::None
    // and so keeps the one it already has.
    if (rewardBg && (card == EnumPrivilege::MonthCard || card == EnumPrivilege::WeekCard))
        ScreenUI::SetSprite(rewardBg, kAtlas, card == EnumPrivilege::MonthCard ? "SJ_YK_013" : "SJ_YK_006");
    if (reward.kind == 2) {
        Engine::Debug::LogError("MyError: 周月卡能获取卡牌");
        return;
    }
    if (reward.kind != 1) return;
    auto item = static_cast<EnumItem>(reward.id);
    if (item != EnumItem::AdTicket && item != EnumItem::BlueBottle && item != EnumItem::Gem) {
        Engine::Debug::LogError("MyError: 未知的枚举值");
        return;
    }
    // When the shop has no icon for the item, the previous sprite stays.
    if (rewardIcon)
        if (const Engine::Sprite* s = DataShop::GetItemIcon(item)) rewardIcon->SetSprite(s);
    ScreenUI::SetText(rewardNumText, UIOfferPopup::CountText(reward.count));
}

// ---- card -------------------------------------------------------------------------------------

void UIPrivilegeCell::Awake() {
    Find();
}

// Collects the widgets and the two data managers separately, so a missing UIBehavior does not
// prevent the data lookup.
void UIPrivilegeCell::Find() {
    uiBehavior = gameObject()->GetComponent<UIBehavior>();
    if (uiBehavior) {
        itemCellTemplate = uiBehavior->FindGameObject("UIPrivilegeItemCell");
        titleText = uiBehavior->FindTextMeshProUGUI("titleText");
        descText = uiBehavior->FindTextMeshProUGUI("descText");
        statusText = uiBehavior->FindTextMeshProUGUI("statusText");
        claimText = uiBehavior->FindTextMeshProUGUI("claimText");
        instantText = uiBehavior->FindTextMeshProUGUI("instantText");
        dailyText = uiBehavior->FindTextMeshProUGUI("dailyText");
        Icon = uiBehavior->FindImage("Icon");
        statusBg = uiBehavior->FindImage("statusBg");
        descBg = uiBehavior->FindImage("descBg");
        rewardInstantBg = uiBehavior->FindImage("rewardInstantBg");
        dailyRewardList = uiBehavior->FindTransForm("dailyRewardList");
        claimBtn = uiBehavior->FindButton("claimBtn");
        uIPrivilegeInstantItemCell = uiBehavior->Find<UIPrivilegeItemCell>("UIPrivilegeInstantItemCell");
    }
    // Either manager can end up null: without dataPlayer, ConfigureCell stops early, and without
    // dataShop the card has no product id.
    if (auto* data = GameEntry::Data()) {
        dataPlayer = data->GetData<DataPlayer>();
        dataShop = data->GetData<DataShop>();
    }
}

// Can run before Awake, hence the late Find. It can also be called again on the same cell: the
// reward list is rebuilt and the click handler replaced rather than added to.
void UIPrivilegeCell::ConfigureCell(const PrivilegeData* data) {
    if (!uiBehavior) Find();
    privilegeData = data;
    if (!data || !dataPlayer) return;
    auto id = static_cast<EnumPrivilege>(data->Id());
    // Both privilegeData and cardId have to be set before privilegeInfo() is called below. With
    // either one stale the lookup could miss, and an existing record would then be overwritten by
    // a fresh one.
    cardId = id;
    // A profile from before the card existed: the card starts as never bought.
    if (!privilegeInfo()) dataPlayer->userData.privilegeInfoDic[id] = PrivilegeInfo(id);
    // One row per card type keeps the sprites, the shop entry and the title key together, so a new
    // type needs a row and a branch in the selection below.
    struct Look {
        const char *status, *icon, *desc, *instant, *card;
        EnumShop shop;
        const char* title;
    };
    const Look* look = nullptr;
    static constexpr Look kMonth{"SJ_YK_010",
                                 "SJ_YK_011",
                                 "SJ_YK_008",
                                 "SJ_YK_012",
                                 "SJ_YK_016",
                                 EnumShop::MonthCard,
                                 "UIPrivilegeForm_MonthText"};
    static constexpr Look kWeek{"SJ_YK_003",
                                "SJ_YK_004",
                                "SJ_YK_018",
                                "SJ_YK_005",
                                "SJ_YK_015",
                                EnumShop::WeekCard,
                                "UIPrivilegeForm_WeekText"};
    // An id that is neither card logs an error and leaves look null. The sprites, title and
    // shopData then stay unchanged, while the remaining texts, rewards and status are still filled
    // in.
    if (id == EnumPrivilege::MonthCard)
        look = &kMonth;
    else if (id == EnumPrivilege::WeekCard)
        look = &kWeek;
    else
        Engine::Debug::LogError("MyError: 错误的Icon");
    if (look) {
        ScreenUI::SetSprite(statusBg, kAtlas, look->status);
        ScreenUI::SetSprite(Icon, kAtlas, look->icon);
        ScreenUI::SetSprite(descBg, kAtlas, look->desc);
        ScreenUI::SetSprite(rewardInstantBg, kAtlas, look->instant);
        ScreenUI::SetSprite(gameObject()->GetComponent<Engine::Image>(), kAtlas, look->card);
        // Kept for OnClaimBtnClick, which reports the product id along with each reward.
        shopData = dataShop ? dataShop->GetShopData(look->shop) : nullptr;
        ScreenUI::SetText(titleText, ScreenUI::Word(look->title));
    }
    ScreenUI::SetText(instantText, ScreenUI::Word("UIPrivilegeForm_InstantText"));
    ScreenUI::SetText(dailyText, ScreenUI::Word("UIPrivilegeForm_DailyText"));
    ScreenUI::SetText(claimText, ScreenUI::Word("UIStarterPackageForm_ClaimText"));
    ScreenUI::SetText(descText,
                      GameFramework::Text::Format(ScreenUI::Word("UIPrivilegeForm_DescText"), data->Duration()));
    InitRewardList();
    RefreshUI();
    // Old handlers go first, since a second one on the same button would run OnClaimBtnClick twice
    // for a single tap.
    ScreenUI::ClearClicks(claimBtn);
    ScreenUI::OnClick(claimBtn, [this] { OnClaimBtnClick(); });
}

// The instant reward has a fixed cell of its own, while the daily rewards are cloned from a
// template under dailyRewardList.
void UIPrivilegeCell::InitRewardList() {
    if (!privilegeData) return;
    if (uIPrivilegeInstantItemCell)
        uIPrivilegeInstantItemCell->ConfigureCell(privilegeData->InstantReward(), EnumPrivilege::None);
    if (!dailyRewardList) return;
    // Clearing comes before cloning, otherwise a second configuration would append the same
    // rewards again.
    UIUtility::DestroyImmediateContent(dailyRewardList);
    if (!itemCellTemplate) return;
    auto card = static_cast<EnumPrivilege>(privilegeData->Id());
    for (const RewardTuple& reward : privilegeData->DailyRewards()) {
        Engine::GameObject* go = Engine::GameObject::Instantiate(itemCellTemplate, dailyRewardList);
        // Activates the clone explicitly, so it shows even if the template is kept inactive.
        go->SetActive(true);
        if (auto* cell = go->GetComponent<UIPrivilegeItemCell>()) cell->ConfigureCell(reward, card);
    }
}

// Null means that the player data or configuration is absent or that no record exists for cardId.
// Callers use the pointer at once and do not store it.
PrivilegeInfo* UIPrivilegeCell::privilegeInfo() const {
    return dataPlayer && privilegeData ? dataPlayer->userData.privilegeInfoDic.Find(cardId) : nullptr;
}

// Reads isClaimToDay, which OnClaimBtnClick sets; nothing in this class clears it.
bool UIPrivilegeCell::CanClaim() const {
    const PrivilegeInfo* info = privilegeInfo();
    if (!info || info->isClaimToDay) return false;
    // Nothing starts a card's period in this game (no purchase): a card that never ran, or whose
    // period is over, has nothing to give.
    int64_t now = TimeUtility::ConvertDateTimeToTimestamp(TimeUtility::GetNetNow());
    // The comparison is strict, so a card whose end equals the current second gives nothing. An
    // end of 0, meaning never active, fails the same test.
    return info->endTimeStamp > now;
}

// The button stays visible in every state and only its interactability follows CanClaim.
void UIPrivilegeCell::RefreshUI() {
    ScreenUI::Show(claimBtn, true);
    ScreenUI::SetInteractable(claimBtn, CanClaim());
    const PrivilegeInfo* info = privilegeInfo();
    if (!info) return;
    // An end of zero or less means the card never ran. A period that is already over still shows
    // its end date, with the button disabled.
    if (info->endTimeStamp <= 0) {
        ScreenUI::SetText(statusText, ScreenUI::Word("UIPrivilegeForm_NotActiveText"));
        return;
    }
    DateTime end = LocalOfUnix(info->endTimeStamp);
    // A four-digit year gives 19 characters plus the terminator, which fits, and snprintf cuts off
    // anything longer.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %02d:%02d:%02d", end.Year(), end.Month(), end.Day(), end.Hour(),
                  end.Minute(), end.Second());
    ScreenUI::SetText(statusText, buf);
}

// Both sides are cut to midnight, so the time of day does not matter. With a duration of 30 and an
// end 10 days after today the result is 30 - 10 = 20; on the end day itself it is 30. nowTicks is
// used unconverted, so it has to be on the local clock already.
int32_t UIPrivilegeCell::DayInPeriod(int32_t duration, int64_t endTimeStamp, int64_t nowTicks) {
    DateTime today = DateTime(nowTicks).Date();
    DateTime endDay = LocalOfUnix(endTimeStamp).Date();
    return duration - static_cast<int32_t>((endDay - today).Days());
}

// The tap sound plays for every press, the coin sound only once the claim is accepted. CanClaim is
// asked again because the period may have ended since the button was last drawn.
void UIPrivilegeCell::OnClaimBtnClick() {
    SoundExtension::PlaySound(GameEntry::Sound(), EnumSound::Tap);
    if (!privilegeData || !dataPlayer || !CanClaim()) return;
    SoundExtension::PlaySound(GameEntry::Sound(), EnumSound::coincollect);
    const std::string product = shopData ? shopData->ProductId() : "";
    // Only the daily rewards are paid here; the instant reward is display only in this class.
    for (const RewardTuple& reward : privilegeData->DailyRewards()) dataPlayer->ClaimReward(reward, "Shop", product);
    auto id = static_cast<EnumPrivilege>(privilegeData->Id());
    const char* name = id == EnumPrivilege::MonthCard  ? "MonthCard"
                       : id == EnumPrivilege::WeekCard ? "WeekCard"
                                                       : "None";
    // Fetched after the rewards are given, so the pointer cannot have been moved by changes they
    // make to the profile. CanClaim has already shown that the record exists.
    PrivilegeInfo* info = privilegeInfo();
    int32_t day = DayInPeriod(privilegeData->Duration(), info->endTimeStamp, TimeUtility::GetNetNow().Ticks());
    // A month card of 30 days with 10 days left reports ClaimPrivilege_MonthCard_20.
    if (auto* a = ::GameAnalyticsManager::Instance)
        a->ClaimPrivilegeDesign(GameFramework::Text::Format("ClaimPrivilege_{0}_{1}", name, day));
    // The flag has to be set before SaveData so that it is stored with the rewards, and before
    // RefreshUI so that the button turns off.
    info->isClaimToDay = true;
    dataPlayer->SaveData();
    RefreshUI();
}

}  // namespace Quillo

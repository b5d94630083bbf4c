// Form ids: the ids of the UI table's rows.
#pragma once
#include <cstdint>

namespace Quillo {

// The numbers are spelled out because they have to equal row ids in the UI table: renumbering an
// entry would make it select another row. A new form needs both an unused number here and a row
// with that id; the values now run from 101 to 137 without a gap.
enum class EnumUIForm : int32_t {
    // Lies outside the range of the forms, and is what a value-initialized EnumUIForm holds.
    None = 0,
    UIOptionsForm = 101,
    UIMainForm = 102,
    UIAgreementForm = 103,
    UIBattlePrepareForm = 104,
    UIBattlingForm = 105,
    UISettingForm = 106,
    UIBattlePauseForm = 107,
    UISettlementForm = 108,
    UIBattleUpgradeForm = 109,
    UITimelineForm = 110,
    UIImproveForm = 111,
    UICardDetailPopupForm = 112,
    UICardGachaResultForm = 113,
    UICardTotalBoostsForm = 114,
    UICardGachaInfoForm = 115,
    UISkillDetailPopupForm = 116,
    UISkillAscendForm = 117,
    UISkillGachaResultForm = 118,
    UIRuneDetailPopupForm = 119,
    UIRuneTotalBoostsForm = 120,
    UIRuneResetForm = 121,
    UIDungeonsForm = 122,
    UIZombieRushPrepareForm = 123,
    UILegendsPrepareForm = 124,
    UIShopForm = 125,
    UIDailyTaskForm = 126,
    UITimelineTravelForm = 127,
    UIItemsFlyForm = 128,
    UIGuideForm = 129,
    UISkipTimelineForm = 130,
    UIShopSpeedGiftBoughtForm = 131,
    UIRatingForm = 132,
    UITipsForm = 133,
    UIBuyCoinPopupForm = 134,
    UIStarterPackageForm = 135,
    UIPrivilegeForm = 136,
    UIPiggyBankPopupForm = 137,
};

}  // namespace Quillo

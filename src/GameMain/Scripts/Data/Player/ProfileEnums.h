// Enumerations the saved profile is built from; those that are table or form ids come from
// their own headers.
#pragma once
#include <cstdint>

#include "GameMain/Scripts/Data/Function/EnumFunction.h"
#include "GameMain/Scripts/Data/Level/LevelType.h"
#include "GameMain/Scripts/Data/Privilege/EnumPrivilege.h"
#include "GameMain/Scripts/Data/Rune/EnumRune.h"
#include "GameMain/Scripts/Data/Shop/EnumShop.h"
#include "GameMain/Scripts/Data/Skill/EnumSkill.h"
#include "GameMain/Scripts/Definition/EnumUIForm.h"

namespace Quillo {

// A slot goes from Lock to Free in UnlockSkillSlot, and then between Free and Equipped as skills
// are equipped and removed. No step in ProfileProgress locks it again.
enum class SkillSlotState : int32_t { Lock = 1, Free = 2, Equipped = 3 };
// Any state other than Lock makes a node count in GetHighestRuneTreeNode. A reset puts roots back
// to NotFull and other nodes back to Lock.
enum class RuneTreeNodeState : int32_t { Lock = 1, NotFull = 2, Filled = 3 };
enum class GuideStep : int32_t { Battle = 1, SummonUnit = 2, UpgradeFoodSpeed = 3, Evolution = 4, SummonCard = 5 };

// The skill stored in a slot that is Free, so a search for a real skill does not match it.
inline constexpr EnumSkill EnumSkillNone = EnumSkill::None;
inline constexpr EnumUIForm UIStarterPackageFormId = EnumUIForm::UIStarterPackageForm;
inline constexpr EnumUIForm UIPrivilegeFormId = EnumUIForm::UIPrivilegeForm;

}  // namespace Quillo

namespace Quillo {

enum class EnumItem : int32_t {
    None = 0,
    Gem = 1001,
    Coin = 1002,
    BlueBottle = 1003,
    GreenKey = 1004,
    AdTicket = 1005,
    RedBottle = 1006,
    RedKey = 1007,
};

// GetAllEffect loops over these numbers from 1 to 11, so they must stay without gaps.
enum class EffectType : int32_t {
    UnitHealth = 1,
    UnitDamage = 2,
    BaseHealth = 3,
    CoinsGained = 4,
    FoodProduction = 5,
    CriticalChance = 6,
    CriticalDamage = 7,
    BlockChance = 8,
    AdBooster = 9,
    ExtraCoins = 10,
    ExtraFood = 11,
};

// Sent as a plain integer in a ProfileEvent and cast back in GameProfileContext::Fire, so the
// numbers must match on both sides.
enum class RedPointTypeEnum : int32_t {
    MainFormDungeon = 1,
    MainFormUpgrade = 2,
    MainFormImprove = 3,
    MainFormShop = 4,
    UpgradeFormUpgrade = 5,
    UpgradeFormEvolve = 6,
    ImproveFormCard = 7,
    ImproveFormSkill = 8,
    ImproveFormRune = 9,
};
// Travels in field b of the red point event, next to the red point type in field a.
enum class RefreshRedPointRule : int32_t { Open = 1, Close = 2, ByData = 3 };

// The numbers are set explicitly and have gaps, for example at 8, so a name inserted in the middle
// does not shift the others.
enum class EnumTaskResc : int32_t {
    UpgradeMaterials = 1,
    CompleteOrders = 2,
    HarvestMaterials = 3,
    ActivateBoostersTimes = 4,
    UpgradeItems = 5,
    LevelUpOnce = 6,
    OpenTheGameTimes = 7,
    LevelUpTimes = 9,
    UpgradeAToolToLevel = 10,
    UpgradeAHatToLevel = 11,
    UpgradeABackpackToLevel = 12,
    UpgradeAShoeToLevel = 13,
    UpgradeAShirtToLevel = 14,
    UpgradeABeltToLevel = 15,
    SpendDiamond = 16,
    CompleteEventStages = 17,
    LoginForATotalOfDays = 18,
    CollectUniqueItems = 19,
    EarnDiamond = 20,
    SpendGold = 21,
    CollectMaterials = 22,
    ReachLevel = 23,
    EarnGold = 24,
    coin = 101,
    gem = 102,
    costCoin = 106,
    costGem = 107,
    enterGame = 201,
    upRoom = 202,
    director = 206,
    roomMaxLevel = 216,
};

inline constexpr LevelType LevelTypeMainLine = LevelType::MainLine;
// UpgradeAge looks this rune up to decide whether the newest enemy age survives the upgrade.
inline constexpr EnumRune EnumRuneBattleRest = EnumRune::BattleRest;

}  // namespace Quillo

// The player's saved record: every field of the profile with its default, and its JSON form
// (keys are the field names). Reading is tolerant of missing and unknown fields and strict
// about types: a field of the wrong type makes the whole record unreadable.
#pragma once
#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "GameMain/Scripts/Data/Player/DailyTaskData.h"
#include "GameMain/Scripts/Data/Player/OrderedMap.h"
#include "GameMain/Scripts/Data/Player/PrivilegeInfo.h"
#include "GameMain/Scripts/Data/Player/ProfileEnums.h"
#include "GameMain/Scripts/Data/Player/RuneTreeNode.h"
#include "GameMain/Scripts/Data/Player/SkillSlot.h"

namespace Quillo {

class UserData {
public:
    using Json = nlohmann::ordered_json;

    std::string userID;
    int32_t level = 1;
    int64_t coin = 0;
    int32_t gem = 0;
    int32_t blueBottle = 0;
    int32_t redBottle = 0;
    int32_t greenKey = 2;
    int32_t adGreenKey = 2;
    int32_t redKey = 2;
    int32_t adRedKey = 2;
    int32_t adGem = 2;
    bool hasGiftGem = false;
    int32_t adCardGacha = 1;
    int32_t ticketSkipAd = 0;
    int64_t ticksForFreeTicket = 0;
    std::vector<int64_t> UserActualVisitTimeStamp;
    int64_t LastActiveTime = 0;
    OrderedMap<int32_t, int32_t> DicItem;
    int32_t BattleCountNum = 0;
    int32_t CurrentTimeline = 1;
    int32_t CurrentAge = 1;
    std::array<bool, 3> CurrentUnitsUnlock{true, false, false};
    int32_t AgeFoodSpeedLevel = 0;
    int32_t AgeBaseHealthLevel = 0;
    int32_t NewestEnemyAge = 1;
    bool CanTravel = false;
    bool isOpenAmbinence = true;
    bool isOpenSoundEffect = true;
    int32_t NewestZombieRushLevel = 1;
    int32_t NewestLegendsLevel = 1;
    OrderedMap<int32_t, std::pair<int32_t, int32_t>> CollectedCards;  // (level, copies)
    OrderedMap<int32_t, bool> hasLookedCardDetail;
    OrderedMap<int32_t, bool> hasLockedSkillDetail;
    int32_t GachaLevel = 1;
    int32_t GachaExp = 0;
    bool canAdUpgradeFood = true;
    bool canAdUpgradeBaseHealth = true;
    OrderedMap<int32_t, std::tuple<int32_t, int32_t, int32_t>> CollectedSkills;  // (stars, level, copies)
    std::vector<SkillSlot> skillSlots;
    OrderedMap<int32_t, RuneTreeNode> RuneTreeNodes;
    DailyTaskData dailyTaskData;
    float lastSpeedUpTime = 0;
    OrderedMap<GuideStep, bool> GuideInfo;
    OrderedMap<std::string, OrderedMap<EnumShop, int32_t>> userShopAdInfo;  // ISO local date -> counts
    bool isRating = false;
    std::vector<std::pair<int32_t, int32_t>> sevenDaysRewardInfo;
    std::vector<int32_t> starterRewardInfo;
    OrderedMap<EnumPrivilege, PrivilegeInfo> privilegeInfoDic;
    OrderedMap<EnumUIForm, bool> isNeedAutoPopupUIFormDic;
    OrderedMap<EnumUIForm, bool> uiFormManualPopupDic;
    int32_t piggyBankValue = -99999;
    bool isPrivilegeAutoPopup = false;

    UserData() : UserData(1) {}
    explicit UserData(int32_t level);

    Json ToJson() const;
    // Fills `into` (which holds the defaults) from j. False, with the reason, when a field has
    // the wrong type or shape; `into` is then partly filled and must be dropped.
    static bool FromJson(const Json& j, UserData& into, std::string* error = nullptr);

    bool operator==(const UserData&) const = default;

    // A new random identifier: 32 lower-case hex digits grouped 8-4-4-4-12.
    static std::string NewIdentifier();
    // A local date-time in ticks as "yyyy-MM-ddTHH:mm:ss.fffffff", and back (false when unreadable).
    static std::string TicksToIso(int64_t ticks);
    static bool IsoToTicks(const std::string& text, int64_t& ticks);
};

}  // namespace Quillo

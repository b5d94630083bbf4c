/*
 * Answers unlock, red-dot and popup questions by comparing the shared record with rule rows and
 * level counts from the context and with computed costs. Popup rules build on the feature check
 * and, for the starter package, on a tutorial step; the dots of the main form's upgrade and
 * improve entries ask the dots below them through the same method. Tutorial steps are kept in the
 * saved user data, while guide groups and their log live in the record's runtime fields. Starter
 * days need InitStarterData to fill the list before UnlockNextStarterReward can open one.
 */
#include "GameMain/Scripts/Data/Player/ProfileUnlocks.h"

#include <algorithm>

#include "Engine/Debug.h"
#include "Framework/Text.h"
#include "GameMain/Scripts/Data/Function/FunctionCheckType.h"
#include "GameMain/Scripts/Utility/NumericalValueUtility.h"
#include "GameMain/Scripts/Utility/TimeUtility.h"

namespace Quillo {
namespace Text = GameFramework::Text;

namespace {
// At these caps the red-dot checks stop looking for a next level's count or a next age's price.
constexpr int32_t MaxCardLevel = 100;
constexpr int32_t MaxSkillLevel = 20;
constexpr int32_t MaxAge = 6;

const char* GuideStepName(GuideStep step) {
    switch (step) {
        case GuideStep::Battle:
            return "Battle";
        case GuideStep::SummonUnit:
            return "SummonUnit";
        case GuideStep::UpgradeFoodSpeed:
            return "UpgradeFoodSpeed";
        case GuideStep::Evolution:
            return "Evolution";
        case GuideStep::SummonCard:
            return "SummonCard";
    }
    // Reached by a value without a case above, so the design log still gets a printable name.
    return "Unknown";
}

// Puts a comma before each value but the first, so 1, 0, 0 becomes "1,0,0" and an empty list gives
// an empty string.
std::string Joined(const std::vector<int32_t>& values) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + std::to_string(values[i]);
    return out;
}
}  // namespace

const std::vector<EnumUIForm> ProfileUnlocks::CanAutoPopupUIFormList = {
    EnumUIForm::UISkipTimelineForm, EnumUIForm::UIRatingForm, UIStarterPackageFormId, UIPrivilegeFormId};

bool ProfileUnlocks::CheckFunctionUnlocked(EnumFunction f) const {
    auto rule = context_.GetFunction(static_cast<int32_t>(f));
    if (!rule) {
        Engine::Debug::LogError(
            Text::Format("Function row {0} is missing; the feature counts as locked.", static_cast<int32_t>(f)));
        return false;
    }
    const UserData& u = record_.userData;
    switch (static_cast<FunctionCheckType>(rule->Type)) {
        case FunctionCheckType::Age:
            // Any timeline after the first satisfies an age rule, whatever the newest enemy age
            // is. With a rule value of 3, timeline 1 needs enemy age 3, but timeline 2 passes even
            // at enemy age 1.
            return u.CurrentTimeline > 1 || u.NewestEnemyAge >= rule->Value;
        case FunctionCheckType::Timeline:
            return u.CurrentTimeline >= rule->Value;
        case FunctionCheckType::BattleNum:
            return u.BattleCountNum >= rule->Value;
        default:
            return false;
    }
}

bool ProfileUnlocks::CheckRedPoint(RedPointTypeEnum redPoint) const {
    const UserData& u = record_.userData;
    switch (redPoint) {
        case RedPointTypeEnum::MainFormDungeon:
            return u.redKey > 0 || u.greenKey > 0;
        case RedPointTypeEnum::MainFormUpgrade:
            // A parent dot is lit when one of its children is, so a new child kind has to be added
            // here as well as given its own case.
            return CheckRedPoint(RedPointTypeEnum::UpgradeFormUpgrade) ||
                   CheckRedPoint(RedPointTypeEnum::UpgradeFormEvolve);
        case RedPointTypeEnum::MainFormImprove:
            return CheckRedPoint(RedPointTypeEnum::ImproveFormCard) ||
                   CheckRedPoint(RedPointTypeEnum::ImproveFormSkill) ||
                   CheckRedPoint(RedPointTypeEnum::ImproveFormRune);
        case RedPointTypeEnum::MainFormShop:
            return u.adGem > 0;
        case RedPointTypeEnum::UpgradeFormUpgrade: {
            BigInteger coin(u.coin);
            if (coin >= NumericalValueUtility::FoodSpeedUpgradeCost(u.AgeFoodSpeedLevel)) return true;
            if (coin >= NumericalValueUtility::BaseHealthUpgradeCost(u.CurrentAge, u.AgeBaseHealthLevel)) return true;
            // The unlock flags count from 0 but the cost function takes units from 1, so flag 0
            // goes with unit 1. One affordable locked unit is enough to light the dot.
            for (int i = 0; i < 3; ++i)
                if (!u.CurrentUnitsUnlock[static_cast<size_t>(i)] &&
                    NumericalValueUtility::UnitUnlockCost(i + 1, u.CurrentAge, u.CurrentTimeline) <= u.coin)
                    return true;
            return false;
        }
        case RedPointTypeEnum::UpgradeFormEvolve:
            // The last age has no next one to buy, so the dot follows CanTravel there. Below it
            // the price asked is that of the following age: at age 5 the coins are compared with
            // the cost of age 6.
            if (u.CurrentAge >= MaxAge) return u.CanTravel;
            return u.coin >= NumericalValueUtility::AgeUpgradeCost(u.CurrentAge + 1, u.CurrentTimeline);
        case RedPointTypeEnum::ImproveFormCard:
            for (const auto& [id, card] : u.CollectedCards) {
                if (card.first >= MaxCardLevel) continue;
                // The count wanted is the one for the next level: a card at level 4 is held
                // against the count for level 5. When the context has no count for that level, the
                // card is passed over and cannot light the dot.
                auto count = context_.GetCardLevelCount(card.first + 1);
                if (count && card.second >= *count) return true;
            }
            return false;
        case RedPointTypeEnum::ImproveFormSkill:
            for (const auto& [id, skill] : u.CollectedSkills) {
                int32_t level = std::get<1>(skill);
                if (level >= MaxSkillLevel) continue;
                // Skill counts are looked up by skill id as well as level, unlike card counts,
                // which depend on the level alone.
                auto count = context_.GetSkillLevelCount(id, level + 1);
                if (count && std::get<2>(skill) >= *count) return true;
            }
            return false;
        case RedPointTypeEnum::ImproveFormRune:
            return u.redBottle > 0;
    }
    return false;
}

// Not const, because the starter package case may add a tutorial entry through
// CheckGuideShouldBeShow. The log flag and event name are filled in for both offers even when the
// form may not open.
AutoPopupRule ProfileUnlocks::IsCanAutoPopupUIForm(EnumUIForm form) {
    const UserData& u = record_.userData;
    switch (form) {
        case EnumUIForm::UISkipTimelineForm:
            return {record_.CanSkipTimeline, false, ""};
        case EnumUIForm::UIRatingForm:
            if (CheckFunctionUnlocked(EnumFunction::Rate_Show)) return {!u.isRating, false, ""};
            return {false, false, ""};
        case EnumUIForm::UIStarterPackageForm: {
            const bool* allowed = u.isNeedAutoPopupUIFormDic.Find(UIStarterPackageFormId);
            // The package may open only once the SummonCard step is finished. That step is asked
            // about last, after the feature and the stored permission have passed, so a locked
            // feature does not add a tutorial entry. A form without a stored permission counts as
            // not allowed.
            if (CheckFunctionUnlocked(EnumFunction::StarterPackage_Show) && allowed && *allowed)
                return {!CheckGuideShouldBeShow(GuideStep::SummonCard), true, "Open_StarterPackage_Auto"};
            return {false, true, "Open_StarterPackage_Auto"};
        }
        case EnumUIForm::UIPrivilegeForm: {
            if (CheckFunctionUnlocked(EnumFunction::PrivilegeCard_Show)) {
                const bool* allowed = u.isNeedAutoPopupUIFormDic.Find(UIPrivilegeFormId);
                return {allowed && *allowed, true, "Open_Privilege_Auto"};
            }
            return {false, true, "Open_Privilege_Auto"};
        }
        default:
            Engine::Debug::LogError("MyError: 错误的打开枚举值, 如果新增了要自动打开的弹窗, 请使用TryGetKey");
            return {false, false, ""};
    }
}

// ---- tutorial ------------------------------------------------------------------------------

bool ProfileUnlocks::CheckGuideShouldBeShow(GuideStep guideStep) {
    // The first question about a step stores it as unfinished and returns true. Later questions
    // keep returning true until FinishGuideStep sets the entry.
    auto& guide = record_.userData.GuideInfo;
    if (const bool* done = guide.Find(guideStep)) return !*done;
    guide[guideStep] = false;
    return true;
}

void ProfileUnlocks::FinishGuideStep(GuideStep guideStep) {
    record_.userData.GuideInfo[guideStep] = true;
    context_.LogGuideDesign(GuideStepName(guideStep), static_cast<int32_t>(guideStep));
}

void ProfileUnlocks::AddGuideGroupFinish(int32_t groupId) {
    // The check keeps each group in the list once, however often it is reported as finished.
    if (!GuideGroupIsFinish(groupId)) record_.GuideFinishGroup.push_back(groupId);
}

bool ProfileUnlocks::GuideGroupIsFinish(int32_t groupId) const {
    const auto& finished = record_.GuideFinishGroup;
    return std::find(finished.begin(), finished.end(), groupId) != finished.end();
}

// Keeps the highest guide id seen for an unfinished group: ids 3, 5, 4 leave 5. Once the group is
// finished its entry no longer changes.
void ProfileUnlocks::GuideLog(int32_t groupId, int32_t guideId) {
    if (GuideGroupIsFinish(groupId)) return;
    auto& log = record_.DicGuideLog;
    auto it = log.find(groupId);
    if (it == log.end())
        log[groupId] = guideId;
    else if (guideId > it->second)
        it->second = guideId;
}

int32_t ProfileUnlocks::GetGuideLogId(int32_t groupId) const {
    auto it = record_.DicGuideLog.find(groupId);
    // A group with no entry reads as 0.
    return it == record_.DicGuideLog.end() ? 0 : it->second;
}

// ---- offers --------------------------------------------------------------------------------

void ProfileUnlocks::InitPrivilegeData() {
    // Only an empty record is filled, so a filled one keeps its claim state when this runs again.
    // Ids that the context gains later are not added to it.
    auto& privileges = record_.userData.privilegeInfoDic;
    if (!privileges.Empty()) return;
    for (int32_t id : context_.GetPrivilegeIds()) {
        auto privilege = static_cast<EnumPrivilege>(id);
        privileges[privilege] = PrivilegeInfo(privilege);
    }
    saving_.SaveData();
}

// Clears today's claim mark on every privilege in the record, so this should run once per new day;
// a second run on the same day would reopen rewards already claimed.
void ProfileUnlocks::UnlockNextPrivilegeReward() {
    for (auto& [id, info] : record_.userData.privilegeInfoDic) {
        Engine::Debug::Log(Text::Format("start unlock next privilege reward. values:{0}", info.ToString()));
        info.isClaimToDay = false;
        Engine::Debug::Log(Text::Format("end unlock next privilege reward. values:{0}", info.ToString()));
    }
}

void ProfileUnlocks::InitStarterData() {
    auto& days = record_.userData.starterRewardInfo;
    if (!days.empty()) return;
    // Each day starts at 0, not yet open. The lower bound of 0 matters because a negative day
    // count converted to size_t would ask for an enormous list.
    days.assign(static_cast<size_t>(std::max(0, context_.GetStarterPackageDays())), 0);
    saving_.SaveData();
}

// Opens one day per call by turning the first 0 into 1, so 2, 1, 0, 0 becomes 2, 1, 1, 0. With no
// 0 left nothing changes and the closing log line is skipped.
void ProfileUnlocks::UnlockNextStarterReward() {
    auto& list = record_.userData.starterRewardInfo;
    Engine::Debug::Log(Text::Format("start unlock next starter login reward. values:{0}", Joined(list)));
    auto it = std::find(list.begin(), list.end(), 0);
    if (it == list.end()) return;
    *it = 1;
    Engine::Debug::Log(Text::Format("end unlock next starter login reward. values:{0}", Joined(list)));
}

bool ProfileUnlocks::CheckAllStarterRewardClaimed() const {
    const auto& list = record_.userData.starterRewardInfo;
    // The value 2 marks a claimed day. An empty list also gives true, so the answer means
    // something only after InitStarterData has filled the list.
    return std::all_of(list.begin(), list.end(), [](int32_t v) { return v == 2; });
}

bool ProfileUnlocks::CheckStarterRewardCanClaim() const {
    const auto& list = record_.userData.starterRewardInfo;
    // The value 1 marks a day that is open but not claimed; one such day is enough.
    return std::find(list.begin(), list.end(), 1) != list.end();
}

void ProfileUnlocks::UpdateUserActualVisitTimeStamp() {
    // Each call appends a stamp without looking for an earlier one from the same day.
    record_.userData.UserActualVisitTimeStamp.push_back(TimeUtility::GetCurrentTimeStamp());
}

}  // namespace Quillo

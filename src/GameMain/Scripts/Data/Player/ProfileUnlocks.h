// Unlock and red-dot rules: which features are open, where the red dots are lit, which popups
// may open by themselves, the tutorial's finished steps and guide groups, and the daily state of
// the offers (privilege cards, starter package). The two offer initialisers save when they fill
// their record; nothing else here saves.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "GameMain/Scripts/Data/Player/ProfileContext.h"
#include "GameMain/Scripts/Data/Player/ProfileRecord.h"
#include "GameMain/Scripts/Data/Player/ProfileSaving.h"

namespace Quillo {

struct AutoPopupRule {
    bool canOpen = false;
    bool logIt = false;
    std::string eventName;
};

class ProfileUnlocks {
public:
    // The forms tried for automatic opening, in this order.
    static const std::vector<EnumUIForm> CanAutoPopupUIFormList;

    ProfileUnlocks(ProfileRecord& record, ProfileContext& context, ProfileSaving& saving)
        : record_(record), context_(context), saving_(saving) {}

    bool CheckFunctionUnlocked(EnumFunction f) const;
    bool CheckRedPoint(RedPointTypeEnum redPoint) const;
    AutoPopupRule IsCanAutoPopupUIForm(EnumUIForm enumUIForm);

    bool CheckGuideShouldBeShow(GuideStep guideStep);
    void FinishGuideStep(GuideStep guideStep);
    void AddGuideGroupFinish(int32_t groupId);
    bool GuideGroupIsFinish(int32_t groupId) const;
    void GuideLog(int32_t groupId, int32_t guideId);
    int32_t GetGuideLogId(int32_t groupId) const;

    void InitPrivilegeData();
    void UnlockNextPrivilegeReward();
    void InitStarterData();
    void UnlockNextStarterReward();
    bool CheckAllStarterRewardClaimed() const;
    bool CheckStarterRewardCanClaim() const;
    void UpdateUserActualVisitTimeStamp();

private:
    ProfileRecord& record_;
    ProfileContext& context_;
    ProfileSaving& saving_;
};

}  // namespace Quillo

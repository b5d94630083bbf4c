// The player profile: owns the saved record and every operation that changes it. This class is
// the front door the rest of the game calls; the work is done by its parts beside it, which all
// work on the one shared record (ProfileRecord, of which the profile is built):
//   ProfileWallet        currencies, their events and reward flights, shop video counts
//   ProfileProgress      evolution and travel, cards, skills and slots, the rune tree, rewards
//   ProfileEffects       the combined bonuses the battle reads
//   ProfileUnlocks       feature unlocks, red dots, auto pop-ups, tutorial, offers
//   ProfileSaving        what is written and when, and the save notices
//   ProfileTaskCounters  the task counters kept while the game runs
// Nothing here saves by itself except the start-up initialisers; callers save.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GameMain/Scripts/Data/Base/DataBase.h"
#include "GameMain/Scripts/Data/Player/ProfileContext.h"
#include "GameMain/Scripts/Data/Player/ProfileEffects.h"
#include "GameMain/Scripts/Data/Player/ProfileEnums.h"
#include "GameMain/Scripts/Data/Player/ProfileProgress.h"
#include "GameMain/Scripts/Data/Player/ProfileRecord.h"
#include "GameMain/Scripts/Data/Player/ProfileSaving.h"
#include "GameMain/Scripts/Data/Player/ProfileTaskCounters.h"
#include "GameMain/Scripts/Data/Player/ProfileUnlocks.h"
#include "GameMain/Scripts/Data/Player/ProfileWallet.h"
#include "GameMain/Scripts/Data/Player/UserData.h"
#include "GameMain/Scripts/Data/Shop/RewardTuple.h"
#include "GameMain/Scripts/Utility/BIorF.h"
#include "Platform/SaveGame.h"

namespace Quillo {

class DataPlayer : public DataBase, public ProfileRecord {
    // Declared first: the parts below are built over it.
    std::unique_ptr<ProfileContext> ownContext_;
    ProfileContext* context_;

public:
    using EffectMap = ProfileEffects::EffectMap;
    static inline const std::vector<EnumUIForm>& CanAutoPopupUIFormList = ProfileUnlocks::CanAutoPopupUIFormList;

    // The game's profile: tables, events, analytics and forms through GameEntry.
    DataPlayer();
    // A profile over another context (tests); the context outlives the profile.
    explicit DataPlayer(ProfileContext* context);
    ~DataPlayer() override;
    // The parts hold references into this object.
    DataPlayer(const DataPlayer&) = delete;
    DataPlayer& operator=(const DataPlayer&) = delete;

    // ---- life
    void OnInit() override;
    void OnLoad() override;
    void LoadData() { saving_.LoadData(); }
    // Writes the profile; false when it could not be written, and the profile stays unsaved
    // until a later save (the next autosave) succeeds.
    bool SaveData() { return saving_.SaveData(); }
    bool HasUnsavedProgress() const { return saving_.HasUnsavedProgress(); }
    // The word key of the tips line that tells the player why saving failed.
    static const char* SaveProblemWordKey(Platform::SaveGame::Problem problem) {
        return ProfileSaving::SaveProblemWordKey(problem);
    }
    // The word key of the save notice for the tips banner (saving failed, or works again), once
    // per failure streak; empty when there is none. Taking it clears it.
    std::string TakeSaveNotice() { return saving_.TakeSaveNotice(); }
    // The steps preload runs once every data manager has loaded, in this order: the enterGame
    // counter, the visit time stamp, the rune tree, the privilege cards, the starter package.
    void RunStartupSteps();

    // ---- currencies, rewards, ads
    void AddCoin(int32_t value, const std::string& /*itemId*/, bool isEventFire, bool isShowFlyAnim) {
        wallet_.AddCoin(value, isEventFire, isShowFlyAnim);
    }
    void AddCoin2(int64_t value, bool isEventFire) { wallet_.AddCoin2(value, isEventFire); }
    void AddGem(int32_t value, const std::string& itemType, const std::string& itemId, bool isEventFire,
                bool isShowFlyAnim) {
        wallet_.AddGem(value, itemType, itemId, isEventFire, isShowFlyAnim);
    }
    void AddBlueBottle(int32_t value, const std::string& itemType, const std::string& itemId, bool isShowFlyAnim) {
        wallet_.AddBlueBottle(value, itemType, itemId, isShowFlyAnim);
    }
    void AddRedBottle(int32_t value, const std::string& itemType, const std::string& itemId, bool isShowFlyAnim) {
        wallet_.AddRedBottle(value, itemType, itemId, isShowFlyAnim);
    }
    void AddTicketSkipAd(int32_t value, const std::string& itemType, const std::string& itemId, bool isShowFlyAnim) {
        wallet_.AddTicketSkipAd(value, itemType, itemId, isShowFlyAnim);
    }
    int32_t GetSkipAdTicketCount() const { return userData.ticketSkipAd; }
    void ViewAd(const std::string& itemType, const std::string& itemId) { wallet_.ViewAd(itemType, itemId); }
    void DisplayAdNotReadyMessage(bool isReady) { wallet_.DisplayAdNotReadyMessage(isReady); }
    void ClaimReward(const RewardTuple& reward, const std::string& itemType, const std::string& itemId) {
        progress_.ClaimReward(reward, itemType, itemId);
    }
    void AddItem(int32_t id, int32_t num) { wallet_.AddItem(id, num); }
    int32_t GetTodayShopAdViewCount(EnumShop enumShop) const { return wallet_.GetTodayShopAdViewCount(enumShop); }
    void AddTodayShopAdViewCount(EnumShop enumShop, int32_t count) { wallet_.AddTodayShopAdViewCount(enumShop, count); }
    void PlayFlyCoinAnim(int64_t deltaCoinCount) { wallet_.PlayFlyCoinAnim(deltaCoinCount); }
    void PlayFlyGemAnim(int64_t deltaGemCount) { wallet_.PlayFlyGemAnim(deltaGemCount); }
    void PlayFlyBottleAnim(FlyItemType itemType) { wallet_.PlayFlyBottleAnim(itemType); }
    void PlayFlyCardAnim(int32_t cardId, int32_t flycardCount) { wallet_.PlayFlyCardAnim(cardId, flycardCount); }
    void PlayFlyAdTicketAnim(int32_t flyAdTicketCount) { wallet_.PlayFlyAdTicketAnim(flyAdTicketCount); }
    // Flies `icons` icons of `type` while the counter of `kind` steps from now - delta up to now by
    // ceil(delta / icons) per arriving icon; the last step always lands on now.
    void PlayCounterFlyAnim(ProfileEventKind kind, FlyItemType type, int64_t now, int64_t delta, int32_t icons) {
        wallet_.PlayCounterFlyAnim(kind, type, now, delta, icons);
    }
    // The key of today in userShopAdInfo: the local date as "yyyy-MM-dd".
    static std::string TodayKey() { return ProfileWallet::TodayKey(); }

    // ---- task counters
    void AddTaskData(EnumTaskResc key, int32_t value) { taskCounters_.AddTaskData(key, value); }
    void ResetTaskDayData() { taskCounters_.ResetTaskDayData(); }
    void ResetTaskWeekData() { taskCounters_.ResetTaskWeekData(); }

    // ---- progression
    void UpgradeAge() { progress_.UpgradeAge(); }
    void ToNextTimeline() { progress_.ToNextTimeline(); }
    bool CheckFunctionUnlocked(EnumFunction f) const { return unlocks_.CheckFunctionUnlocked(f); }
    void AddBattleNum() { progress_.AddBattleNum(); }
    void AddSpeedUpTime() { progress_.AddSpeedUpTime(); }

    // ---- collections and effects
    bool AddCard(int32_t cardId) { return progress_.AddCard(cardId); }
    void AddGachaExp(int32_t num) { progress_.AddGachaExp(num); }
    void AddSkill(int32_t skillId) { progress_.AddSkill(skillId); }
    void EquipSkill(EnumSkill skill) { progress_.EquipSkill(skill); }
    void RemoveSkill(EnumSkill skill) { progress_.RemoveSkill(skill); }
    bool CheckSkillEquipped(EnumSkill skill) const { return progress_.CheckSkillEquipped(skill); }
    void UnlockSkillSlot(int32_t slotIdx) { progress_.UnlockSkillSlot(slotIdx); }
    // The skill record of an equipped slot (0 to 2); null for a locked or free slot.
    const SkillData* GetSkillDataInSlot(int32_t slotIdx) const { return progress_.GetSkillDataInSlot(slotIdx); }
    void InitRuneTree() { progress_.InitRuneTree(); }
    // The record of the open node on the highest row (the later one on a tie); null when all are locked.
    const RuneTreeData* GetHighestRuneTreeNode() const { return progress_.GetHighestRuneTreeNode(); }
    void ResetRuneTree() { progress_.ResetRuneTree(); }
    EffectMap GetAllCardsEffect() const { return effects_.GetAllCardsEffect(); }
    EffectMap GetAllSkillPassiveEffect() const { return effects_.GetAllSkillPassiveEffect(); }
    EffectMap GetAllRunesEffect() const { return effects_.GetAllRunesEffect(); }
    std::map<EffectType, BIorF> GetAllEffect() const { return effects_.GetAllEffect(); }

    // ---- tutorial, pop-ups, red dots, offers
    bool CheckGuideShouldBeShow(GuideStep guideStep) { return unlocks_.CheckGuideShouldBeShow(guideStep); }
    void FinishGuideStep(GuideStep guideStep) { unlocks_.FinishGuideStep(guideStep); }
    void AddGuideGroupFinish(int32_t groupId) { unlocks_.AddGuideGroupFinish(groupId); }
    bool GuideGroupIsFinish(int32_t groupId) const { return unlocks_.GuideGroupIsFinish(groupId); }
    void GuideLog(int32_t groupId, int32_t guideId) { unlocks_.GuideLog(groupId, guideId); }
    int32_t GetGuideLogId(int32_t groupId) const { return unlocks_.GetGuideLogId(groupId); }
    AutoPopupRule IsCanAutoPopupUIForm(EnumUIForm enumUIForm) { return unlocks_.IsCanAutoPopupUIForm(enumUIForm); }
    bool CheckRedPoint(RedPointTypeEnum redPoint) const { return unlocks_.CheckRedPoint(redPoint); }
    void InitPrivilegeData() { unlocks_.InitPrivilegeData(); }
    void UnlockNextPrivilegeReward() { unlocks_.UnlockNextPrivilegeReward(); }
    void InitStarterData() { unlocks_.InitStarterData(); }
    void UnlockNextStarterReward() { unlocks_.UnlockNextStarterReward(); }
    bool CheckAllStarterRewardClaimed() const { return unlocks_.CheckAllStarterRewardClaimed(); }
    bool CheckStarterRewardCanClaim() const { return unlocks_.CheckStarterRewardCanClaim(); }
    void UpdateUserActualVisitTimeStamp() { unlocks_.UpdateUserActualVisitTimeStamp(); }

    static int32_t SaturatingAdd32(int32_t a, int64_t b) { return Quillo::SaturatingAdd32(a, b); }
    static int64_t SaturatingAdd64(int64_t a, int64_t b) { return Quillo::SaturatingAdd64(a, b); }

    ProfileContext& Context() const { return *context_; }

private:
    ProfileTaskCounters taskCounters_;
    ProfileSaving saving_;
    ProfileWallet wallet_;
    ProfileEffects effects_;
    ProfileUnlocks unlocks_;
    ProfileProgress progress_;
};

}  // namespace Quillo

// The player profile: owns the saved record and every operation that changes it (currencies,
// rewards, progression, collections and effects, tutorial, pop-ups, red dots and offers).
// Nothing here saves by itself except the start-up initialisers; callers save.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "GameMain/Scripts/Data/Base/DataBase.h"
#include "GameMain/Scripts/Data/Player/ProfileContext.h"
#include "GameMain/Scripts/Data/Player/ProfileEnums.h"
#include "GameMain/Scripts/Data/Player/UserData.h"
#include "GameMain/Scripts/Data/Shop/RewardTuple.h"
#include "GameMain/Scripts/Utility/BIorF.h"
#include "Platform/SaveGame.h"

namespace Quillo {

struct AutoPopupRule {
    bool canOpen = false;
    bool logIt = false;
    std::string eventName;
};

class DataPlayer : public DataBase {
public:
    using EffectMap = std::map<int32_t, std::pair<BigInteger, int32_t>>;  // key -> (product, scale)

    UserData userData;
    int32_t CurrentEnemyAge = 1;
    int32_t CurrentZombieRushLevel = 1;
    int32_t CurrentLegendsLevel = 1;
    LevelType LastBattleType = LevelTypeMainLine;
    bool CanSkipTimeline = false;
    static const std::vector<EnumUIForm> CanAutoPopupUIFormList;
    std::vector<int32_t> GuideFinishGroup;
    std::map<int32_t, int32_t> DicGuideLog;
    float saveDownTime = 0;
    int32_t TaskDayExp = 0;
    int32_t TaskWeekExp = 0;
    std::map<EnumTaskResc, int32_t> TaskDayData, TaskWeekData, TaskAchievementData;
    std::vector<int32_t> ReceivedTaskDay, ReceivedTaskWeek, ReceivedTaskAchievement, ReceivedTaskDayReward,
        ReceivedTaskWeekReward;

    // The game's profile: tables, events, analytics and forms through GameEntry.
    DataPlayer();
    // A profile over another context (tests); the context outlives the profile.
    explicit DataPlayer(ProfileContext* context);
    ~DataPlayer() override;

    // ---- life
    void OnInit() override;
    void OnLoad() override;
    void LoadData();
    // Writes the profile; false when it could not be written, and the profile stays unsaved
    // until a later save (the next autosave) succeeds.
    bool SaveData();
    bool HasUnsavedProgress() const { return unsaved_; }
    // The word key of the tips line that tells the player why saving failed.
    static const char* SaveProblemWordKey(Platform::SaveGame::Problem problem);
    // The word key of the save notice for the tips banner (saving failed, or works again), once
    // per failure streak; empty when there is none. Taking it clears it.
    std::string TakeSaveNotice();
    // The steps preload runs once every data manager has loaded, in this order: the enterGame
    // counter, the visit time stamp, the rune tree, the privilege cards, the starter package.
    void RunStartupSteps();

    // ---- currencies, rewards, ads
    void AddCoin(int32_t value, const std::string& itemId, bool isEventFire, bool isShowFlyAnim);
    void AddCoin2(int64_t value, bool isEventFire);
    void AddGem(int32_t value, const std::string& itemType, const std::string& itemId, bool isEventFire,
                bool isShowFlyAnim);
    void AddBlueBottle(int32_t value, const std::string& itemType, const std::string& itemId, bool isShowFlyAnim);
    void AddRedBottle(int32_t value, const std::string& itemType, const std::string& itemId, bool isShowFlyAnim);
    void AddTicketSkipAd(int32_t value, const std::string& itemType, const std::string& itemId, bool isShowFlyAnim);
    int32_t GetSkipAdTicketCount() const { return userData.ticketSkipAd; }
    void ViewAd(const std::string& itemType, const std::string& itemId);
    void DisplayAdNotReadyMessage(bool isReady);
    void ClaimReward(const RewardTuple& reward, const std::string& itemType, const std::string& itemId);
    void AddItem(int32_t id, int32_t num);
    int32_t GetTodayShopAdViewCount(EnumShop enumShop) const;
    void AddTodayShopAdViewCount(EnumShop enumShop, int32_t count);
    void PlayFlyCoinAnim(int64_t deltaCoinCount);
    void PlayFlyGemAnim(int64_t deltaGemCount);
    void PlayFlyBottleAnim(FlyItemType itemType);
    void PlayFlyCardAnim(int32_t cardId, int32_t flycardCount);
    void PlayFlyAdTicketAnim(int32_t flyAdTicketCount);
    // Flies `icons` icons of `type` while the counter of `kind` steps from now - delta up to now by
    // ceil(delta / icons) per arriving icon; the last step always lands on now.
    void PlayCounterFlyAnim(ProfileEventKind kind, FlyItemType type, int64_t now, int64_t delta, int32_t icons);
    // The key of today in userShopAdInfo: the local date as "yyyy-MM-dd".
    static std::string TodayKey();

    // ---- task counters
    void AddTaskData(EnumTaskResc key, int32_t value);
    void ResetTaskDayData();
    void ResetTaskWeekData();

    // ---- progression
    void UpgradeAge();
    void ToNextTimeline();
    bool CheckFunctionUnlocked(EnumFunction f) const;
    void AddBattleNum() { userData.BattleCountNum = SaturatingAdd32(userData.BattleCountNum, 1); }
    void AddSpeedUpTime() { userData.lastSpeedUpTime = 300; }

    // ---- collections and effects
    bool AddCard(int32_t cardId);
    void AddGachaExp(int32_t num);
    void AddSkill(int32_t skillId);
    void EquipSkill(EnumSkill skill);
    void RemoveSkill(EnumSkill skill);
    bool CheckSkillEquipped(EnumSkill skill) const;
    void UnlockSkillSlot(int32_t slotIdx);
    // The skill record of an equipped slot (0 to 2); null for a locked or free slot.
    const SkillData* GetSkillDataInSlot(int32_t slotIdx) const;
    void InitRuneTree();
    // The record of the open node on the highest row (the later one on a tie); null when all are locked.
    const RuneTreeData* GetHighestRuneTreeNode() const;
    void ResetRuneTree();
    EffectMap GetAllCardsEffect() const;
    EffectMap GetAllSkillPassiveEffect() const;
    EffectMap GetAllRunesEffect() const;
    std::map<EffectType, BIorF> GetAllEffect() const;

    // ---- tutorial, pop-ups, red dots, offers
    bool CheckGuideShouldBeShow(GuideStep guideStep);
    void FinishGuideStep(GuideStep guideStep);
    void AddGuideGroupFinish(int32_t groupId);
    bool GuideGroupIsFinish(int32_t groupId) const;
    void GuideLog(int32_t groupId, int32_t guideId);
    int32_t GetGuideLogId(int32_t groupId) const;
    AutoPopupRule IsCanAutoPopupUIForm(EnumUIForm enumUIForm);
    bool CheckRedPoint(RedPointTypeEnum redPoint) const;
    void InitPrivilegeData();
    void UnlockNextPrivilegeReward();
    void InitStarterData();
    void UnlockNextStarterReward();
    bool CheckAllStarterRewardClaimed() const;
    bool CheckStarterRewardCanClaim() const;
    void UpdateUserActualVisitTimeStamp();

    static int32_t SaturatingAdd32(int32_t a, int64_t b);
    static int64_t SaturatingAdd64(int64_t a, int64_t b);

    ProfileContext& Context() const { return *context_; }

private:
    bool unsaved_ = false;
    std::string saveNotice_;
    std::unique_ptr<ProfileContext> ownContext_;
    ProfileContext* context_;
};

}  // namespace Quillo

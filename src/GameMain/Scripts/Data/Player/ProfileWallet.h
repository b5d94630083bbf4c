// The wallet: coins, gems, blue and red bottles and skip-ad tickets, their change events,
// analytics and task counters, the reward flights to the main screen's counters, and the per-day
// count of shop videos. Nothing here saves.
#pragma once
#include <cstdint>
#include <string>

#include "GameMain/Scripts/Data/Player/ProfileContext.h"
#include "GameMain/Scripts/Data/Player/ProfileRecord.h"
#include "GameMain/Scripts/Data/Player/ProfileTaskCounters.h"

namespace Quillo {

class ProfileWallet {
public:
    ProfileWallet(ProfileRecord& record, ProfileContext& context, ProfileTaskCounters& taskCounters)
        : record_(record), context_(context), taskCounters_(taskCounters) {}

    void AddCoin(int32_t value, bool isEventFire, bool isShowFlyAnim);
    void AddCoin2(int64_t value, bool isEventFire);
    void AddGem(int32_t value, const std::string& itemType, const std::string& itemId, bool isEventFire,
                bool isShowFlyAnim);
    void AddBlueBottle(int32_t value, const std::string& itemType, const std::string& itemId, bool isShowFlyAnim);
    void AddRedBottle(int32_t value, const std::string& itemType, const std::string& itemId, bool isShowFlyAnim);
    void AddTicketSkipAd(int32_t value, const std::string& itemType, const std::string& itemId, bool isShowFlyAnim);
    // Spends one ticket in place of a video; without a ticket it only logs.
    void ViewAd(const std::string& itemType, const std::string& itemId);
    void DisplayAdNotReadyMessage(bool isReady);
    // Grants a reward tuple of kind 1 (an item); other ids grant nothing.
    void ClaimItem(int32_t itemId, int32_t count, const std::string& itemType, const std::string& sourceId);
    void AddItem(int32_t id, int32_t num);
    int32_t GetTodayShopAdViewCount(EnumShop enumShop) const;
    void AddTodayShopAdViewCount(EnumShop enumShop, int32_t count);
    static std::string TodayKey();

    void PlayFlyCoinAnim(int64_t deltaCoinCount);
    void PlayFlyGemAnim(int64_t deltaGemCount);
    void PlayFlyBottleAnim(FlyItemType itemType);
    void PlayFlyCardAnim(int32_t cardId, int32_t flycardCount);
    void PlayFlyAdTicketAnim(int32_t flyAdTicketCount);
    void PlayCounterFlyAnim(ProfileEventKind kind, FlyItemType type, int64_t now, int64_t delta, int32_t icons);

private:
    ProfileRecord& record_;
    ProfileContext& context_;
    ProfileTaskCounters& taskCounters_;
};

}  // namespace Quillo

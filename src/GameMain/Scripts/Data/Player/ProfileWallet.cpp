/*
 * Changes the currencies, items and shop ad counts in the shared record and tells the rest of the
 * game about it. A currency change updates the balance first; then, depending on the currency, it
 * fires a change event, logs the resource, feeds the task counters and starts a fly animation.
 * ClaimItem routes an item id to the matching currency method. The coin and gem animations read
 * the new balance as their end value, so they must follow the addition. Currency additions do not
 * stop at zero, so a spender has to check the balance beforehand, as ViewAd does.
 */
#include "GameMain/Scripts/Data/Player/ProfileWallet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

#include "Engine/Debug.h"
#include "Platform/DateTime.h"

namespace Quillo {

namespace {
int32_t Abs32(int32_t v) {
    // The smallest int32 has no positive counterpart, so it maps to the largest value instead of
    // overflowing in abs.
    return v == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : std::abs(v);
}
int32_t Flow(int32_t v) {
    return v > 0 ? 1 : 2;
}  // Source / Sink

int64_t SaturateToInt64(double v) {
    // NaN is the one value that differs from itself; it becomes 0.
    if (!(v == v)) return 0;
    // The bound is 2 to the power 63, one more than the largest int64, and converting a double
    // that large would be undefined. Values at or past either bound are therefore caught before
    // the cast.
    if (v >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
    if (v <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

// Progress of one counter animation, shared by its successive callbacks: the amount shown so far,
// the step per callback and the final amount.
struct CounterFly {
    int64_t step;
    int64_t from;
    int64_t now;
    bool last = false;
};
}  // namespace

void ProfileWallet::AddCoin(int32_t value, bool isEventFire, bool isShowFlyAnim) {
    // A zero amount ends here, without an event or a task count.
    if (value == 0) return;
    UserData& u = record_.userData;
    int64_t old = u.coin;
    u.coin = SaturatingAdd64(u.coin, value);
    if (isEventFire) context_.Fire({ProfileEventKind::PlayerCoinChange, old, u.coin});
    taskCounters_.AddTaskData(value > 0 ? EnumTaskResc::coin : EnumTaskResc::costCoin, value);
    if (isShowFlyAnim) PlayFlyCoinAnim(value);
}

void ProfileWallet::AddCoin2(int64_t value, bool isEventFire) {
    if (value == 0) return;
    UserData& u = record_.userData;
    int64_t old = u.coin;
    u.coin = SaturatingAdd64(u.coin, value);
    if (isEventFire) context_.Fire({ProfileEventKind::PlayerCoinChange, old, u.coin});
    // The balance takes the full 64-bit amount, but the task counters take 32 bits: 3,000,000,000
    // coins are counted as 2,147,483,647.
    int32_t counted = static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
    taskCounters_.AddTaskData(value > 0 ? EnumTaskResc::coin : EnumTaskResc::costCoin, counted);
}

void ProfileWallet::AddGem(int32_t value, const std::string& itemType, const std::string& itemId, bool isEventFire,
                           bool isShowFlyAnim) {
    UserData& u = record_.userData;
    int32_t old = u.gem;
    u.gem = SaturatingAdd32(u.gem, value);
    if (value != 0) context_.LogResource(ResourceKind::Gem, Flow(value), Abs32(value), itemType, itemId);
    // Fired for a zero amount too, with equal old and new values; only the resource log skips
    // zero.
    if (isEventFire) context_.Fire({ProfileEventKind::PlayerDiamondChange, old, u.gem});
    if (value <= 0) {
        taskCounters_.AddTaskData(EnumTaskResc::costGem, value);
        return;
    }
    taskCounters_.AddTaskData(EnumTaskResc::gem, value);
    if (isShowFlyAnim) PlayFlyGemAnim(value);
}

void ProfileWallet::AddBlueBottle(int32_t value, const std::string& itemType, const std::string& itemId,
                                  bool isShowFlyAnim) {
    record_.userData.blueBottle = SaturatingAdd32(record_.userData.blueBottle, value);
    if (value != 0) context_.LogResource(ResourceKind::BlueBottle, Flow(value), Abs32(value), itemType, itemId);
    if (value > 0 && isShowFlyAnim) PlayFlyBottleAnim(FlyItemType::BLUEBOTTLE);
}

void ProfileWallet::AddRedBottle(int32_t value, const std::string& itemType, const std::string& itemId,
                                 bool isShowFlyAnim) {
    record_.userData.redBottle = SaturatingAdd32(record_.userData.redBottle, value);
    if (value != 0) context_.LogResource(ResourceKind::RedBottle, Flow(value), Abs32(value), itemType, itemId);
    if (value > 0 && isShowFlyAnim) PlayFlyBottleAnim(FlyItemType::REDBOTTLE);
}

void ProfileWallet::AddTicketSkipAd(int32_t value, const std::string& itemType, const std::string& itemId,
                                    bool isShowFlyAnim) {
    UserData& u = record_.userData;
    int32_t old = u.ticketSkipAd;
    u.ticketSkipAd = SaturatingAdd32(u.ticketSkipAd, value);
    context_.Fire({ProfileEventKind::PlayerTicketSkipAdChange, old, u.ticketSkipAd});
    if (value != 0) context_.LogResource(ResourceKind::AdTicket, Flow(value), Abs32(value), itemType, itemId);
    if (value > 0 && isShowFlyAnim) PlayFlyAdTicketAnim(value);
}

void ProfileWallet::ViewAd(const std::string& itemType, const std::string& itemId) {
    // The balance is checked here because AddTicketSkipAd would go below zero.
    if (record_.userData.ticketSkipAd <= 0) {
        Engine::Debug::LogError("没有广告卷了");
        return;
    }
    AddTicketSkipAd(-1, itemType, itemId, false);
}

void ProfileWallet::DisplayAdNotReadyMessage(bool isReady) {
    if (isReady) return;
    ProfileEvent e{ProfileEventKind::Tips};
    e.text = context_.Localize("UIShopForm_ad_not_ready_info_ad_not_ready_text");
    context_.Fire(e);
}

void ProfileWallet::ClaimItem(int32_t itemId, int32_t count, const std::string& itemType, const std::string& sourceId) {
    switch (static_cast<EnumItem>(itemId)) {
        case EnumItem::Gem:
            AddGem(count, itemType, sourceId, true, true);
            break;
        case EnumItem::Coin:
            // Coins are added without the source names, since AddCoin writes no resource log, and
            // without a fly animation.
            AddCoin(count, true, false);
            break;
        case EnumItem::BlueBottle:
            AddBlueBottle(count, itemType, sourceId, true);
            break;
        case EnumItem::AdTicket:
            AddTicketSkipAd(count, itemType, sourceId, true);
            break;
        case EnumItem::RedBottle:
            AddRedBottle(count, itemType, sourceId, true);
            break;
        default:
            // Other ids are ignored silently; they do not go to AddItem.
            break;
    }
}

void ProfileWallet::AddItem(int32_t id, int32_t num) {
    auto& items = record_.userData.DicItem;
    // A held count stops at 0: removing 5 from 3 leaves 0, and the entry stays. Removing an item
    // that has no entry does nothing.
    if (int32_t* count = items.Find(id)) {
        *count = std::max(0, SaturatingAdd32(*count, num));
    } else if (num > 0) {
        items[id] = num;
    }
}

std::string ProfileWallet::TodayKey() {
    Platform::DateTime today = Platform::DateTime::Now();
    char buf[16];
    // Zero padding gives each day a single spelling, which matters because reading and writing
    // must build the same key.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", today.Year(), today.Month(), today.Day());
    return buf;
}

int32_t ProfileWallet::GetTodayShopAdViewCount(EnumShop enumShop) const {
    // Looks up with Find so that asking about a day or shop without views adds no entry; the
    // writing method below creates them by indexing.
    const auto* day = record_.userData.userShopAdInfo.Find(TodayKey());
    if (!day) return 0;
    const int32_t* count = day->Find(enumShop);
    return count ? *count : 0;
}

void ProfileWallet::AddTodayShopAdViewCount(EnumShop enumShop, int32_t count) {
    int32_t& stored = record_.userData.userShopAdInfo[TodayKey()][enumShop];
    stored = SaturatingAdd32(stored, count);
}

// Replays a gain on the displayed counter while icons fly. With a balance of 150 after gaining 50
// over 20 icons, it starts at 100 and steps by 50 / 20 rounded up, which is 3. Callbacks show 103,
// 106 and so on to 148; the 17th would reach 151, so it is held at 150 and marked last. Any
// further callback repeats 150.
void ProfileWallet::PlayCounterFlyAnim(ProfileEventKind kind, FlyItemType type, int64_t now, int64_t delta,
                                       int32_t icons) {
    // At least one icon, since the count divides the gain below.
    icons = std::max(1, icons);
    auto state = std::make_shared<CounterFly>();
    state->now = now;
    // Negating the smallest int64 would overflow, so that one value is replaced by the largest.
    state->from = SaturatingAdd64(
        now, delta == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max() : -delta);
    state->step = SaturateToInt64(std::ceil(static_cast<double>(delta) / static_cast<double>(icons)));
    // The callback holds the context and the shared state, not the wallet, because it can run
    // after this method has returned. The context has to outlive the animation.
    ProfileContext* context = &context_;
    // Sends the starting amount first, so the display can go back to it before the steps arrive.
    context->Fire({kind, state->from, 0, true, false});
    context->OpenFlyForm(type, icons, 0, [context, kind, state] {
        int64_t to = SaturatingAdd64(state->from, state->step);
        if (to >= state->now) {
            to = state->now;
            state->last = true;
        }
        context->Fire({kind, state->from, to, false, state->last});
        state->from = to;
    });
}

void ProfileWallet::PlayFlyCoinAnim(int64_t deltaCoinCount) {
    PlayCounterFlyAnim(ProfileEventKind::CoinUIChange, FlyItemType::COIN, record_.userData.coin, deltaCoinCount, 20);
}
void ProfileWallet::PlayFlyGemAnim(int64_t deltaGemCount) {
    PlayCounterFlyAnim(ProfileEventKind::GemUIChange, FlyItemType::GEM, record_.userData.gem, deltaGemCount, 20);
}
// Shows 10 icons whatever the amount. Like cards and tickets below, bottles pass an empty
// callback, so no counter events accompany them.
void ProfileWallet::PlayFlyBottleAnim(FlyItemType itemType) {
    context_.OpenFlyForm(itemType, 10, 0, {});
}
void ProfileWallet::PlayFlyCardAnim(int32_t cardId, int32_t flycardCount) {
    context_.OpenFlyForm(FlyItemType::CARD, flycardCount, cardId, {});
}
// The amount itself is the icon count here, unlike the fixed 20 for coins and gems.
void ProfileWallet::PlayFlyAdTicketAnim(int32_t flyAdTicketCount) {
    context_.OpenFlyForm(FlyItemType::ADTICKET, flyAdTicketCount, 0, {});
}

}  // namespace Quillo

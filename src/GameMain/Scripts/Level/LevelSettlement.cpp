/*
 * Ends a battle and keeps its coin account. Dropped coins wait in a ledger until their entity
 * arrives or a settlement collects them early; either way the callback leaves the ledger before it
 * runs, so it pays once. Both ways of ending a battle empty that ledger first, then pause, move
 * the battle state on, open the settlement form when there is a reward to show, and log the
 * result.
 */
#include "GameMain/Scripts/Level/LevelSettlement.h"

#include <algorithm>
#include <limits>

#include "Framework/Log.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Data/Rune/EnumRune.h"
#include "GameMain/Scripts/Data/UI/UIFormParams.h"
#include "GameMain/Scripts/Definition/EnumUIForm.h"
#include "GameMain/Scripts/Entity/EntityData/EntityDataCoinBase.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityCoinBase.h"
#include "GameMain/Scripts/Entity/EnumEntity.h"
#include "GameMain/Scripts/Extension/EntityLoader.h"
#include "GameMain/Scripts/Extension/UIExtension.h"
#include "GameMain/Scripts/Level/LevelControl.h"
#include "GameMain/Scripts/Level/LevelHelpers.h"
#include "GameMain/Scripts/Managers/GameAnalyticsManager.h"
#include "GameMain/Scripts/Utility/NumericalValueUtility.h"

namespace Quillo {
using namespace GameFramework;
using LevelHelpers::LevelTypeName;

namespace {

constexpr int kProgressionComplete = 2;
constexpr int kProgressionFail = 3;

}  // namespace

// Earned coins count as they are; with none, a player whose newest enemy age is 1 still gets a
// minimum that grows with the timeline. Timeline 2 gives 2 * 3 + 6 = 12. The sum is made in 64
// bits, so a huge timeline is clamped instead of overflowing.
int LevelSettlement::GetRealBattleCoinCount(int battleCoinCount) const {
    if (battleCoinCount > 0) return battleCoinCount;
    const DataPlayer* player = control_.dataPlayer;
    if (player && player->userData.NewestEnemyAge == 1) {
        int64_t v = static_cast<int64_t>(player->userData.CurrentTimeline) * 3 + 6;
        return static_cast<int>(std::clamp<int64_t>(v, 0, std::numeric_limits<int32_t>::max()));
    }
    return 0;
}

// isEnemy true is the player's win: it is logged as complete and can pay a dungeon reward.
void LevelSettlement::SettleLevel(bool isEnemy) {
    LevelControl& c = control_;
    // Has to precede the reward calculation below, or coins still flying would be missing from
    // battleCoin.
    CreditCoinsInFlight();
    c.ChangeBattleState(BattleState::Settlement);
    c.Pause();
    DataPlayer* player = c.dataPlayer;
    // Without player data the battle is still paused and in Settlement, but no form opens and
    // nothing is logged.
    if (!player) return;
    const UserData& u = player->userData;
    GameAnalyticsManager* analytics = GameAnalyticsManager::Instance;
    int status = isEnemy ? kProgressionComplete : kProgressionFail;
    const LevelType type = c.levelInitData.currentLevelType;
    const int level = c.levelInitData.currentLevel;
    if (type == LevelType::MainLine) {
        // The skip is granted only for a win at the current age with units 1 and 2 locked, both
        // upgrade levels at 0 and the TimelineSkip rune in effect.
        if (isEnemy && !u.CurrentUnitsUnlock[1] && !u.CurrentUnitsUnlock[2] && u.AgeFoodSpeedLevel == 0 &&
            u.AgeBaseHealthLevel == 0 && level == u.CurrentAge &&
            player->GetAllRunesEffect().count(static_cast<int32_t>(EnumRune::TimelineSkip)) > 0)
            player->CanSkipTimeline = true;
        int reward = GetRealBattleCoinCount(c.levelBattlingData.battleCoin);
        // With nothing to pay there is no form to wait for, so the state goes straight on to Stop.
        if (reward < 1) {
            c.ChangeBattleState(BattleState::Stop);
        } else if (auto* ui = GameEntry::UI()) {
            UIExtension::OpenUIForm(ui, EnumUIForm::UISettlementForm, UISettlementParam::Create(isEnemy, type, reward));
        }
        if (analytics)
            analytics->LogProgression(status, "MainLine", u.CurrentTimeline, u.CurrentAge, player->CurrentEnemyAge);
        return;
    }
    // A lost dungeon pays nothing and stops at once; a won one pays 1 for Legends, or an amount
    // based on the level otherwise.
    if (!isEnemy) {
        c.ChangeBattleState(BattleState::Stop);
    } else if (auto* ui = GameEntry::UI()) {
        int reward = type == LevelType::Legends ? 1 : NumericalValueUtility::ZombieRushRewardGem(level);
        UIExtension::OpenUIForm(ui, EnumUIForm::UISettlementForm, UISettlementParam::Create(true, type, reward));
    }
    if (analytics) analytics->LogDungeonProgression(status, LevelTypeName(type), level);
}

void LevelSettlement::SettleLevel(bool isEnemy, uint32_t generation) {
    // A delayed request may arrive after the next battle is set up; the generation it carries then
    // no longer matches, and the new battle is left alone.
    if (generation != control_.battleGeneration) {
        Log::Warning("A settlement of an earlier battle was ignored.");
        return;
    }
    SettleLevel(isEnemy);
}

void LevelSettlement::PauseSettleLevel() {
    LevelControl& c = control_;
    // The break of a base has decided the battle already; its own settlement follows.
    if (c.battleState != BattleState::Battling) {
        Log::Warning("Ending the battle was ignored: it is already being settled.");
        return;
    }
    CreditCoinsInFlight();
    c.Pause();
    DataPlayer* player = c.dataPlayer;
    if (!player) return;
    const UserData& u = player->userData;
    GameAnalyticsManager* analytics = GameAnalyticsManager::Instance;
    const LevelType type = c.levelInitData.currentLevelType;
    const int level = c.levelInitData.currentLevel;
    // Takes the raw count, not GetRealBattleCoinCount: quitting with 0 coins earns no minimum,
    // whereas losing on timeline 2 at newest enemy age 1 would pay 12.
    const int coins = c.levelBattlingData.battleCoin;
    if (type == LevelType::MainLine && coins > 0) {
        c.ChangeBattleState(BattleState::Settlement);
        if (auto* ui = GameEntry::UI())
            UIExtension::OpenUIForm(ui, EnumUIForm::UISettlementForm, UISettlementParam::Create(false, type, coins));
        if (analytics)
            analytics->LogProgression(kProgressionFail, "MainLine", u.CurrentTimeline, u.CurrentAge,
                                      player->CurrentEnemyAge);
        return;
    }
    c.ChangeBattleState(BattleState::Stop);
    if (!analytics) return;
    if (type == LevelType::MainLine)
        analytics->LogProgression(kProgressionFail, "MainLine", u.CurrentTimeline, u.CurrentAge,
                                  player->CurrentEnemyAge);
    else
        analytics->LogDungeonProgression(kProgressionFail, LevelTypeName(type), level);
}

void LevelSettlement::AddBattleCoin(int num) {
    int& coins = control_.levelBattlingData.battleCoin;
    // Widened before adding: 2147483600 + 100 ends at 2147483647, and a negative num can't take
    // the total below 0.
    int64_t sum = static_cast<int64_t>(coins) + num;
    coins = static_cast<int>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
}

void LevelSettlement::CreateFlyCoin(Engine::Vector3 startPos, std::function<void()> completedCallback) {
    EntityLoader* loader = control_.entityLoader;
    // With no loader there is no flight to wait for, so the coin is credited immediately.
    if (!loader) {
        if (completedCallback) completedCallback();
        return;
    }
    const uint64_t ticket = ++nextCoinTicket_;
    (*coinsInFlight_)[ticket] = std::move(completedCallback);
    // The coin entity holds only a weak reference, so a coin that outlives the ledger finds
    // nothing to credit and does no harm.
    std::weak_ptr<CoinLedger> ledger = coinsInFlight_;
    auto credit = [ledger, ticket] {
        auto l = ledger.lock();
        if (!l) return;
        auto it = l->find(ticket);
        if (it == l->end()) return;
        // Moved out and erased before the call, because the callback may itself change the ledger
        // and invalidate the iterator.
        std::function<void()> cb = std::move(it->second);
        l->erase(it);
        if (cb) cb();
    };
    loader->ShowEntity<EntityCoinBase>(static_cast<int>(EnumEntity::CoinUnit), nullptr,
                                       EntityDataCoinBase::Create(loader, startPos, std::move(credit)));
}

void LevelSettlement::CreditCoinsInFlight() {
    // A credit may drop another coin: take the ledger whole until it stays empty.
    while (!coinsInFlight_->empty()) {
        // Swapping first lets callbacks add coins without disturbing this loop. If one of three
        // pending coins drops a fourth, that one lands in the emptied ledger and is paid on the
        // next pass.
        CoinLedger pending;
        pending.swap(*coinsInFlight_);
        for (auto& [ticket, cb] : pending)
            if (cb) cb();
    }
}

}  // namespace Quillo

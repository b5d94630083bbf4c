// The battle entities on a small battlefield: the unit's attack cycle on skeletons of chosen clip
// lengths, damage and death, the skill reactions, launches, bases, projectiles, corpses and meteors.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <typeindex>
#include <vector>

#include "BattleEntityFixture.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Skeleton/SkeletonAnimation.h"
#include "Framework/Components/EventComponent.h"
#include "GameMain/Scripts/Data/Player/ProfileEnums.h"
#include "GameMain/Scripts/Entity/EntityData/EntityDataMeteor.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityBallisticObject.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityCoinBase.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityDeathUnit.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityMeteor.h"
#include "GameMain/Scripts/Event/GameEvents.h"
#include "GameMain/Scripts/FSM/UnitAnticipationState.h"
#include "GameMain/Scripts/FSM/UnitPrepareState.h"
#include "GameMain/Scripts/FSM/UnitRecoveryState.h"
#include "GameMain/Scripts/FSM/UnitStrikeState.h"
#include "GameMain/Scripts/Utility/NumericalValueUtility.h"

using namespace Quillo;
using Engine::Vector3;

namespace {

// What the battle reported, in order.
struct Record {
    // The vectors grow in the order the events arrive. coins and coinAt gain one entry per coin
    // event, so the same index in both means the same drop.
    std::vector<std::string> kinds;
    std::vector<int> coins;
    std::vector<int> food;
    std::vector<EffectType> texts;
    std::vector<Engine::Vector2> coinAt;
    // Gives 0 for a kind that was never reported, which is how the tests prove that something did
    // not happen.
    int Count(const std::string& k) const { return static_cast<int>(std::count(kinds.begin(), kinds.end(), k)); }
};

// Subscribes to the battle's events and keeps what they carry. GoogleTest builds a new fixture
// object for each test, so the record starts empty every time.
class BattleTest : public TestSupport::BattleEntityTest {
protected:
    void SetUp() override {
        // The base class goes first, because the skeletons and the event component are used right
        // below.
        BattleEntityTest::SetUp();
        PutSkeleton("Test/fx", TestSupport::EffectSkeleton(0.3f));
        // Clip lengths in seconds for the wind-up, the strike and the recovery, in the order the
        // attack cycle table uses.
        PutSkeleton("Test/unit", TestSupport::UnitSkeleton(0.3f, 0.4f, 2.0f));
        auto* events = GameEntry::Event();
        // The handler's identity is this fixture plus the event id, so each id gets a handler of
        // its own. fn is captured by value, because the events fire long after SetUp has returned.
        auto on = [&](int id, std::function<void(GameFramework::GameEventArgs&)> fn) {
            events->Subscribe(
                id, GameFramework::EventHandler::Make(this, static_cast<uintptr_t>(id),
                                                      [fn](void*, GameFramework::GameEventArgs& e) { fn(e); }));
        };
        on(CoinDropEventArgs::EventId, [this](auto& e) {
            // The cast holds because this handler is registered under the coin event's id alone.
            auto& c = static_cast<CoinDropEventArgs&>(e);
            record.kinds.push_back("coin");
            record.coins.push_back(c.CoinNum());
            record.coinAt.push_back(c.Position());
        });
        on(FoodDropEventArgs::EventId, [this](auto& e) {
            record.kinds.push_back("food");
            record.food.push_back(static_cast<FoodDropEventArgs&>(e).FoodNum());
        });
        on(TextAppearEventArgs::EventId, [this](auto& e) {
            record.kinds.push_back("text");
            record.texts.push_back(static_cast<TextAppearEventArgs&>(e).EffectType());
        });
        on(KillEnemyUnitEventArgs::EventId, [this](auto&) { record.kinds.push_back("kill"); });
        on(BattleStateChangedEventArgs::EventId, [this](auto&) { record.kinds.push_back("state"); });
    }
    Record record;
};

// typeid on the dereferenced pointer gives the state's dynamic type. The comparison is exact: a
// class derived from UnitStrikeState would not count as UnitStrikeState.
std::type_index StateOf(EntityUnitLogicBase* u) {
    return typeid(*u->Fsm()->CurrentState());
}

}  // namespace

// Seconds from the wind-up to the unit walking again, for clip lengths and speeds of the table.
TEST_F(BattleTest, AttackCycleTiming) {
    struct Case {
        // Lengths in seconds at normal speed. A negative clip length builds the skeleton without
        // that clip. attackDuration runs from the start of the wind-up, not of the strike.
        float anticipation, atk, recovery, attackDuration;
        bool speedUp;
        float leave;  // expected seconds from the anticipation start to walking again
    };
    // The unit walks again when the timer or the recovery clip ends, whichever is first, but not
    // before the strike is over. Row one: 0.3 + 0.4 = 0.7 s of clips, then recovery until the
    // timer's 1.0 s. Row three: the timer ends at 0.5 s, inside the strike, so 0.7 s counts. Row
    // four: 0.4 + 0.2 = 0.6 s, ahead of the timer.
    const Case cases[] = {
        {0.3f, 0.4f, 2.0f, 1.0f, false, 1.0f},    // the timer ends the recovery 0.3 s into its clip
        {0.3f, 0.4f, 2.0f, 1.0f, true, 0.6667f},  // everything 1.5 times faster
        {0.3f, 0.4f, 2.0f, 0.5f, false, 0.7f},    // timer out during the strike: recovery ends at once
        {-1.0f, 0.4f, 0.2f, 1.0f, false, 0.6f},   // no wind-up clip; the recovery clip ends first
    };
    int n = 0;
    for (const Case& c : cases) {
        // Traced before n is raised below, so a failure shows the same number as the skeleton's
        // name.
        SCOPED_TRACE(n);
        const std::string spine = "Test/cycle" + std::to_string(n++);
        PutSkeleton(spine, TestSupport::UnitSkeleton(c.anticipation, c.atk, c.recovery));
        // Set before the unit is shown, because its rate is checked right after showing, before
        // any step has run.
        level->levelBattlingData.inSpeedUp = c.speedUp;
        auto* us = ShowUnit(MakeUnit({{"SpineName", spine}, {"AttackDuration", std::to_string(c.attackDuration)}}),
                            false, {0, 0, 0});
        // A million health keeps the target alive, so its death cannot cut the cycle short.
        auto* target = ShowUnit(MakeUnit({{"AttackRange", "0"}}), true, {0.5f, 0, 0}, 1e6f);
        ASSERT_TRUE(us && target);
        EXPECT_FLOAT_EQ(us->SpeedUpRate(), c.speedUp ? 1.5f : 1.0f);
        float t = 0, start = -1, leave = -1;
        bool recovered = false, sawAnticipationWithoutClip = false;
        // At most 200 steps, or 3.3 s, well past the longest expected cycle. If the unit never
        // walks again, leave stays -1 and the check below fails instead of the loop hanging.
        for (int i = 0; i < 200 && leave < 0; ++i) {
            Step();
            t += 1.0f / 60.0f;
            // InStrike() is already true in the wind-up, so its first true step marks the start of
            // the cycle.
            if (start < 0 && us->InStrike()) start = t;
            if (c.anticipation < 0 && start >= 0 && !sawAnticipationWithoutClip) {
                // Without the clip the strike starts on the wind-up's first update.
                EXPECT_EQ(StateOf(us), std::type_index(typeid(UnitStrikeState)));
                sawAnticipationWithoutClip = true;
            }
            // Leaving counts only once recovery has been seen, otherwise the wind-up and strike
            // states would pass for walking. Even a recovery that ends at once must therefore be
            // visible after at least one step.
            if (StateOf(us) == std::type_index(typeid(UnitRecoveryState))) recovered = true;
            if (recovered && StateOf(us) != std::type_index(typeid(UnitRecoveryState))) leave = t - start;
        }
        EXPECT_TRUE(recovered);
        // States are sampled once per step of 1/60 s, so both ends of the measurement can be late.
        // The margin of 2.5 steps is about 0.042 s.
        EXPECT_NEAR(leave, c.leave, 2.5f / 60.0f);
        EXPECT_EQ(us->AtkEventCount(), 0);  // counted again from the walk
        EXPECT_LT(target->health.f, 1e6f);  // the strike's event hit
        // All rows share one battlefield. The old units must leave the loader and both maps, and
        // the two steps let the hiding finish, or the next row's units could meet them.
        level->entityLoader->HideAllEntity();
        level->levelBattlingData.dicOurUnits.clear();
        level->levelBattlingData.dicEnemyUnits.clear();
        Steps(2);
    }
}

// The target is moved away while the strike clip is still short of its hit event. The attacker
// must drop the strike and go back to preparing, without dealing damage.
TEST_F(BattleTest, StrikeCalledOffWhenTheTargetLeavesBeforeTheEvent) {
    PutSkeleton("Test/late", TestSupport::UnitSkeleton(0.1f, 1.0f, 0.5f, 0.9f));
    auto* us = ShowUnit(MakeUnit({{"SpineName", "Test/late"}}), false, {0, 0, 0});
    auto* target = ShowUnit(MakeUnit({{"AttackRange", "0"}}), true, {0.5f, 0, 0}, 1e6f);
    // Steps until the strike has just begun, for at most 1 s. The assertion after the loop tells a
    // reached strike from a loop that ran out.
    for (int i = 0; i < 60 && StateOf(us) != std::type_index(typeid(UnitStrikeState)); ++i) Step();
    ASSERT_EQ(StateOf(us), std::type_index(typeid(UnitStrikeState)));
    // Transform and body are moved together so that they agree on the new place. Without a body
    // the transform alone is enough.
    target->transform()->SetPosition({5, 0, 0});
    if (auto* rig = target->Rig()) rig->SetPosition({5, 0});
    Steps(2);
    EXPECT_EQ(StateOf(us), std::type_index(typeid(UnitPrepareState)));
    EXPECT_FALSE(us->InStrike());
    EXPECT_FLOAT_EQ(target->health.f, 1e6f);
}

// With no recovery clip and a looped attack, neither a clip's end nor the timer brings the unit
// back to walking. Losing the target has to do it.
TEST_F(BattleTest, LoopedAttackerWithoutRecoveryClipWalksAgain) {
    PutSkeleton("Test/loop", TestSupport::UnitSkeleton(0.1f, 0.2f, -1.0f));
    auto* us = ShowUnit(MakeUnit({{"SpineName", "Test/loop"}, {"HasLoopedAttack", "1"}, {"AttackDuration", "0.3"}}),
                        false, {0, 0, 0});
    auto* target = ShowUnit(MakeUnit({{"AttackRange", "0"}}), true, {0.5f, 0, 0}, 1e6f);
    // 1.5 s, enough for several rounds of a 0.1 s wind-up and 0.2 s strikes.
    Steps(90);
    EXPECT_GE(us->AtkEventCount(), 2);  // strike, interval, strike ... counting on
    EXPECT_FALSE(us->InStrike());       // no timer for a looped attack
    target->transform()->SetPosition({6, 0, 0});
    if (auto* rig = target->Rig()) rig->SetPosition({6, 0});
    Steps(3);
    EXPECT_EQ(StateOf(us), std::type_index(typeid(UnitPrepareState)));
}

TEST_F(BattleTest, DeathInTheMainLineDropsFoodAndCoins) {
    // A chance of 1 makes both extras certain, so the counts below can be exact.
    level->levelConstData.extraFoodChance = 1;
    level->levelConstData.extraCoinChance = 1;
    auto* enemy = ShowUnit(MakeUnit({{"Type", "2"}}), true, {1.5f, 0.2f, 0}, 10);
    // Kept to look the unit up in the map after its death.
    const int id = enemy->Id();
    enemy->ReceiveDamage(BIorF(4), false);
    EXPECT_FLOAT_EQ(enemy->health.f, 6);
    EXPECT_TRUE(enemy->Blood()->activeSelf());
    // The bar's x scale is the share of health left: 6 of 10.
    EXPECT_FLOAT_EQ(enemy->BloodIcon()->localScale().x, 0.6f);
    enemy->ReceiveDamage(BIorF(20), false);
    enemy->UnitDie();  // a second death changes nothing
    Steps(10);         // the corpse and the coins load
    EXPECT_TRUE(enemy->IsPause());
    EXPECT_FALSE(enemy->gameObject()->activeSelf());
    EXPECT_EQ(level->levelBattlingData.dicEnemyUnits.count(id), 0u);
    EXPECT_EQ(Shown<EntityDeathUnit>().size(), 1u);
    // One ordinary coin and one from the extra chance.
    EXPECT_EQ(Shown<EntityCoinBase>().size(), 2u);
    // Inert until its hide, whatever reaches it.
    enemy->Resume();
    enemy->SpeedUp();
    enemy->UnFreeze();
    enemy->BeRecovered(1);
    enemy->ReceiveDamage(BIorF(5), true);
    EXPECT_TRUE(enemy->IsPause());
    EXPECT_FLOAT_EQ(enemy->SpeedUpRate(), 0);
    Steps(2);
    // Counted after the late calls above, so these also show that neither the second UnitDie() nor
    // the damage after death paid or reported anything again.
    EXPECT_EQ(record.Count("food"), 1);
    EXPECT_EQ(record.food[0], 8);
    EXPECT_EQ(record.Count("kill"), 1);
    ASSERT_EQ(record.texts.size(), 1u);
    EXPECT_EQ(record.texts[0], EffectType::ExtraCoins);
    EXPECT_EQ(Shown<EntityDeathUnit>().size(), 1u);

    // The coins rest, then go to the counter; with no flying form they are counted at once.
    Steps(100);
    const int value = NumericalValueUtility::EnemyUnitDropCoin(2, 3);
    ASSERT_EQ(record.coins.size(), 2u);
    EXPECT_EQ(record.coins[0], value);
    EXPECT_EQ(record.coins[1], value);
    EXPECT_EQ(level->levelBattlingData.battleCoin, 2 * value);
    EXPECT_NEAR(record.coinAt[0].x, 1.5f, 1e-4f);  // where it died, not where its object went
    EXPECT_EQ(Shown<EntityCoinBase>().size(), 0u);
}

// Both chances are 1 again, so a missing coin is due to the level type and not to luck. Food and
// the corpse still come.
TEST_F(BattleTest, DeathInADungeonDropsNoCoin) {
    level->levelInitData.currentLevelType = LevelType::ZombieRush;
    level->levelConstData.extraFoodChance = 1;
    level->levelConstData.extraCoinChance = 1;
    auto* enemy = ShowUnit(MakeUnit({}), true, {1, 0, 0}, 5);
    // Damage equal to the remaining health is enough to kill.
    enemy->ReceiveDamage(BIorF(5), false);
    // 2 s, longer than the main line test needs for its coins to be counted, so a coin would have
    // shown up by now.
    Steps(120);
    EXPECT_EQ(record.Count("food"), 1);
    EXPECT_EQ(record.Count("coin"), 0);
    EXPECT_EQ(record.Count("kill"), 0);
    EXPECT_EQ(Shown<EntityCoinBase>().size(), 0u);
    EXPECT_EQ(Shown<EntityDeathUnit>().size(), 1u);
}

TEST_F(BattleTest, CriticalsOnEnemiesBlocksOnPlayersWithFlash) {
    level->levelConstData.criticalChance = 1;
    level->levelConstData.criticalDamage = 3;
    level->levelConstData.blockChance = 1;
    auto* ours = ShowUnit(MakeUnit({}), false, {-1, 0, 0}, 100);
    auto* enemy = ShowUnit(MakeUnit({}), true, {1, 0, 0}, 100);
    enemy->ReceiveDamage(BIorF(10), true);
    // A critical multiplies the hit: 100 - 10 x 3 = 70.
    EXPECT_FLOAT_EQ(enemy->health.f, 70);
    ours->ReceiveDamage(BIorF(10), true);
    EXPECT_FLOAT_EQ(ours->health.f, 100);
    EXPECT_TRUE(ours->Blood()->activeSelf());  // a blocked hit still shows the bar
    EXPECT_FLOAT_EQ(ours->UnitSpine()->materialOverride().fillPhase, 0.7f);
    // 8 steps, about 0.13 s, after which the flash has to be gone.
    Steps(8);
    EXPECT_FLOAT_EQ(ours->UnitSpine()->materialOverride().fillPhase, 0);
    ASSERT_EQ(record.texts.size(), 2u);
    EXPECT_EQ(record.texts[0], EffectType::CriticalChance);
    EXPECT_EQ(record.texts[1], EffectType::BlockChance);
}

TEST_F(BattleTest, MoralePushAndRecover) {
    auto* a = ShowUnit(MakeUnit({}), false, {-1, 0, 0}, 100, 10);
    auto* b = ShowUnit(MakeUnit({}), false, {-1, 1, 0}, 100, 10);
    a->ReceiveDamage(BIorF(60), false);
    a->BeMorale(1.5f);
    EXPECT_FLOAT_EQ(a->damage.f, 15);
    // 60 damage leaves 40, and a morale of 1.5 adds half of the maximum: 40 + 50 = 90. Scaling the
    // current health would give 60.
    EXPECT_FLOAT_EQ(a->health.f, 90);
    EXPECT_FLOAT_EQ(a->maxHealth.f, 100);
    b->BeMorale(1.5f);
    // Morale may lift health above the starting 100, yet the bar below stays at its full width of
    // 1.
    EXPECT_FLOAT_EQ(b->health.f, 150);
    EXPECT_FLOAT_EQ(b->BloodIcon()->localScale().x, 1);
    EXPECT_FLOAT_EQ(b->UnitSpine()->materialOverride().fillPhase, 0.7f);

    // The nearer enemy is thrown further: from 2 to 2.5, but from 0.7 to 1.7. The push also deals
    // its 5 damage.
    auto* e1 = ShowUnit(MakeUnit({}), true, {2, 0, 0}, 100);
    auto* e2 = ShowUnit(MakeUnit({}), true, {0.7f, 0, 0}, 100);
    e1->BePushed(BIorF(5));
    e2->BePushed(BIorF(5));
    Steps(10);
    EXPECT_NEAR(e1->transform()->position().x, 2.5f, 1e-4f);
    EXPECT_NEAR(e2->transform()->position().x, 1.7f, 1e-4f);
    EXPECT_FLOAT_EQ(e1->health.f, 95);

    a->BeRecovered(0.5f);
    a->BeRecovered(0.5f);  // dying: no second refund
    Steps(10);
    // One refund and one corpse for two calls, since the first call already set the unit dying.
    EXPECT_EQ(record.food, std::vector<int>{4});
    EXPECT_EQ(Shown<EntityDeathUnit>().size(), 1u);
}

// Shots are numbered from 1 and take the slots in turn. With two slots, shot 3 starts where shot 1
// did.
TEST_F(BattleTest, LaunchesCycleThroughTheSlots) {
    auto* archer = ShowUnit(MakeUnit({{"IsBallistic", "1"}, {"BallisticEntityId", std::to_string(kBallisticId)}}),
                            false, {0, 0, 0});
    auto* target = ShowUnit(MakeUnit({{"AttackRange", "0"}}), true, {3, 0, 0}, 1e6f);
    ASSERT_EQ(archer->AtkSlots().size(), 2u);
    // Picks the target by hand, so the launches need not wait for the unit's states to find one.
    archer->UpdateTargetEntity();
    ASSERT_EQ(archer->TargetEntity(), target);
    for (int shot = 1; shot <= 3; ++shot) archer->CreateBallisticEntity(shot);
    Steps(10);
    // Reads the launch position from the entity data, because the projectiles themselves have
    // moved during the steps. The checks rely on the loader listing them in launch order.
    std::vector<float> ys;
    for (auto& [id, e] : level->entityLoader->GetAllEntities())
        if (auto* b = dynamic_cast<EntityBallisticObject*>(e->Logic()))
            ys.push_back(b->EntityDataBallisticObject()->Position.y);
    ASSERT_EQ(ys.size(), 3u);
    EXPECT_NEAR(ys[0], 0.5f * 0.9f, 1e-4f);  // the skeleton stands at 0.9 of its size
    EXPECT_NEAR(ys[1], 0.9f * 0.9f, 1e-4f);
    EXPECT_FLOAT_EQ(ys[2], ys[0]);
}

TEST_F(BattleTest, ProjectileWhoseTargetIsGoneHitsNothingWhereTheTargetWas) {
    auto* archer = ShowUnit(
        MakeUnit({{"IsBallistic", "1"}, {"IgnoreGravity", "1"}, {"BallisticEntityId", std::to_string(kBallisticId)}}),
        false, {0, 0, 0});
    auto* target = ShowUnit(MakeUnit({{"AttackRange", "0"}}), true, {3, 0, 0}, 100);
    archer->UpdateTargetEntity();
    archer->CreateBallisticEntity(1);
    Steps(2);
    ASSERT_EQ(Shown<EntityBallisticObject>().size(), 1u);
    auto* shot = Shown<EntityBallisticObject>()[0];
    const int targetId = target->Id();
    // The target leaves both the map and the loader while the shot is in the air, so the
    // projectile has only the position it saw before.
    level->levelBattlingData.dicEnemyUnits.erase(targetId);
    level->HideEntity(targetId);
    for (int i = 0; i < 120 && !shot->HasHit(); ++i) Step();
    EXPECT_TRUE(shot->HasHit());
    // Allowing for both margins, the shot may end at an x of 2.8 or more.
    EXPECT_GE(shot->transform()->position().x + 0.1f, 3.0f - 0.1f);  // flew on to the last x it saw
    Steps(2);
    EXPECT_EQ(Shown<EntityBallisticObject>().size(), 0u);  // no hit effect: hidden at once
}

TEST_F(BattleTest, ProjectileWithAMissingHitEffectIsNotLeftBehind) {
    // Opened before anything is shown, so the failed load is captured whenever it happens.
    Engine::LogCapture log;
    auto* archer = ShowUnit(MakeUnit({{"IsBallistic", "1"},
                                      {"BallisticEntityId", std::to_string(kBallisticId)},
                                      {"HitEffect", "Test/no_such_effect"}}),
                            false, {0, 0, 0});
    auto* target = ShowUnit(MakeUnit({{"AttackRange", "0"}}), true, {2, 0, 0}, 100, 10);
    archer->UpdateTargetEntity();
    archer->CreateBallisticEntity(1);
    // Stops at the first loss of health. The hit must count in full, 100 - 10 = 90, although its
    // effect cannot be loaded.
    for (int i = 0; i < 200 && target->health.f == 100; ++i) Step();
    EXPECT_FLOAT_EQ(target->health.f, 90);
    Steps(2);
    EXPECT_EQ(Shown<EntityBallisticObject>().size(), 0u);
    EXPECT_TRUE(log.Contains("load spine asset data failed. spine name is <<Test/no_such_effect>>"));
}

TEST_F(BattleTest, EnemyBasePaysPerHitAndFalls) {
    const LevelData* l = MakeLevel(2);
    auto* base = ShowBase(true, {5, 0, 0}, l);
    // This level pays 2 coins per point of health lost. The first hit takes 30 and pays 60; the
    // second is worth 150 but only 70 is left, so it pays 140. A whole base is thus worth 200,
    // however hard the last blow is.
    base->SetBaseHealth(BIorF(100));
    EXPECT_TRUE(base->Blood()->activeSelf());
    base->ReceiveDamage(BIorF(30));
    EXPECT_TRUE(base->IsBeingAttacked());
    Steps(6);
    EXPECT_FALSE(base->IsBeingAttacked());
    Steps(100);  // the coin flies and is counted
    EXPECT_EQ(record.coins, std::vector<int>{60});
    EXPECT_EQ(level->levelBattlingData.battleCoin, 60);

    // Stands by to show that the fall of the base clears the enemy units as well.
    auto* enemyUnit = ShowUnit(MakeUnit({}), true, {4, 0, 0});
    const int unitId = enemyUnit->Id();
    base->ReceiveDamage(BIorF(150));
    base->ReceiveDamage(BIorF(150));  // already broken
    EXPECT_TRUE(base->IsBroken());
    // Checked before any step: the battle moves to settlement within the breaking hit itself.
    EXPECT_EQ(level->battleState, BattleState::Settlement);
    // Either outcome is fine: gone from the loader, or still listed but no longer available. The
    // && keeps GetEntity() from being called for an id that is gone.
    EXPECT_FALSE(level->entityLoader->HasEntity(unitId) &&
                 level->entityLoader->GetEntity(unitId)->Logic()->Available());
    // Two steps are enough here, while the first coin was given 100: the last payment does not
    // wait for a flight.
    Steps(2);
    EXPECT_EQ(record.coins, (std::vector<int>{60, 140}));
    EXPECT_EQ(level->levelBattlingData.battleCoin, 200);
    EXPECT_EQ(record.Count("state"), 1);
    // With the two steps above, 157 steps or about 2.6 s have passed since the fall.
    Steps(155);  // 2.5 s of fade
    EXPECT_LT(base->Front()->color.a, 0.05f);
    Steps(40);  // and 0.5 s more: the level is settled
    EXPECT_EQ(record.Count("state"), 2);
}

// The gain factor pushes the amount far beyond int32. Both the event and the running total must
// stop at 2147483647, since a wrapped value would turn negative or arbitrary.
TEST_F(BattleTest, CoinAmountsSaturateInsteadOfWrapping) {
    level->levelConstData.coinGainedIncrease = BIorF(1e30f);
    auto* base = ShowBase(true, {5, 0, 0}, MakeLevel(2));
    base->SetBaseHealth(BIorF(100));
    base->ReceiveDamage(BIorF(200));
    Steps(2);
    EXPECT_EQ(record.coins, std::vector<int>{std::numeric_limits<int32_t>::max()});
    EXPECT_EQ(level->levelBattlingData.battleCoin, std::numeric_limits<int32_t>::max());
}

TEST_F(BattleTest, HitOnThePlayersBaseDropsNothing) {
    auto* base = ShowBase(false, {-5, 0, 0}, MakeLevel(2));
    base->SetBaseHealth(BIorF(100));
    base->ReceiveDamage(BIorF(30));
    // 2 s, longer than the enemy base's coin is given to be counted, so an empty record means that
    // no coin was dropped.
    Steps(120);
    EXPECT_EQ(record.Count("coin"), 0);
    EXPECT_FLOAT_EQ(base->BloodIcon()->localScale().x, 0.7f);
    EXPECT_EQ(base->HealthText(), "70");
}

// The fade follows the corpse's own clock, which runs at its speed rate and stands still while
// paused.
TEST_F(BattleTest, CorpseFadesOnItsOwnTime) {
    level->levelBattlingData.inSpeedUp = true;
    level->CreateDeathUnitEntity({1, 1});
    // Showing takes some steps to load, so the test polls for the corpse instead of expecting it
    // at once.
    for (int i = 0; i < 20 && Shown<EntityDeathUnit>().empty(); ++i) Step();
    ASSERT_EQ(Shown<EntityDeathUnit>().size(), 1u);
    auto* corpse = Shown<EntityDeathUnit>()[0];
    EXPECT_FLOAT_EQ(corpse->CorpseSpine()->timeScale, 1.5f);
    // 400 / 60 x 1.5 = 10 s of corpse time, at which half of the alpha is left.
    Steps(400);  // 6.67 s at 1.5
    EXPECT_NEAR(corpse->Alpha(), 0.5f, 0.01f);
    corpse->Pause();
    Steps(60);
    EXPECT_NEAR(corpse->Alpha(), 0.5f, 0.01f);
    corpse->Resume();
    corpse->SpeedUp();
    // 410 steps at 1.5 add 10.25 s, about 20.25 s in all, and the corpse is gone by then. The
    // paused second adds nothing, and at normal speed the total would be only about 16.8 s.
    Steps(410);
    EXPECT_EQ(Shown<EntityDeathUnit>().size(), 0u);
}

TEST_F(BattleTest, MeteorShadowAndBurstWithoutClip) {
    PutSkeleton("Test/noburst", TestSupport::EffectSkeleton(-1));
    // Filled in by the show callback, which captures it by reference, so it must outlive the loop
    // that waits for the load.
    EntityMeteor* meteor = nullptr;
    level->entityLoader->ShowEntity<EntityMeteor>(
        static_cast<int>(EnumEntity::Meteor),
        [&](GameFramework::Entity* e) { meteor = dynamic_cast<EntityMeteor*>(e->Logic()); },
        EntityDataMeteor::Create(level));
    for (int i = 0; i < 10 && !meteor; ++i) Step();
    ASSERT_TRUE(meteor);
    Vector3 p = meteor->transform()->position();
    // Only bounds are checked, as the starting place is not one fixed point.
    EXPECT_GE(p.x, -6);
    EXPECT_LE(p.x, 0);
    EXPECT_GE(p.y, 5.25f);
    EXPECT_LE(p.y, 6.75f);
    meteor->SetShadowMove({0, -6, 0}, 1.5f);
    // 45 steps are 0.75 s, so the shadow is halfway to -6, at -3.
    Steps(45);  // half of 1.5 s
    EXPECT_NEAR(meteor->Shadow()->transform()->localPosition().y, -3, 0.1f);
    EXPECT_NEAR(meteor->Shadow()->transform()->localScale().x, 0.4f, 0.02f);
    // Swaps in a skeleton without the burst clip and initializes it again, so that Boom() finds
    // nothing to play.
    meteor->BoomSpine()->SetSkeletonData(SpineLoadManage::Spine("Test/noburst"));
    meteor->BoomSpine()->Initialize(true);
    meteor->Boom();
    Steps(2);
    EXPECT_EQ(Shown<EntityMeteor>().size(), 0u);  // no burst clip: gone at once, never stuck
}

// Units are pooled, so a second showing gets an object with its old buffs, scale and flash still
// on it. Showing has to set these afresh and not build on them.
TEST_F(BattleTest, ShowingResetsWhatTheLastShowingLeft) {
    auto* unit = ShowUnit(MakeUnit({}), false, {-1, 0, 0});
    // Kept for comparison: a height added on top of the old one would differ the second time.
    const float barHeight = unit->Blood()->transform()->localPosition().y;
    EXPECT_FLOAT_EQ(barHeight, 1.2f);  // template scale 1 x model height 1 + 0.2
    unit->BeBuffed();
    unit->BeMorale(2);
    EXPECT_TRUE(unit->IsInBuff());
    level->entityLoader->HideAllEntity();
    level->levelBattlingData.dicOurUnits.clear();
    // Lets the hiding finish, so the object is back in the pool before the next unit is asked for.
    Steps(2);
    auto* again = ShowUnit(MakeUnit({}), false, {-1, 0, 0});
    // Without the same object the checks below would prove nothing, since a new one starts out
    // with no leftovers.
    ASSERT_EQ(again, unit);  // the pooled object came back
    EXPECT_FALSE(again->IsInBuff());
    EXPECT_FALSE(again->IsInMorale());
    EXPECT_FLOAT_EQ(again->Blood()->transform()->localPosition().y, barHeight);
    // Set, not multiplied: applying 0.9 to the old scale again would give 0.81.
    EXPECT_FLOAT_EQ(again->UnitSpine()->transform()->localScale().x, 0.9f);
    EXPECT_FLOAT_EQ(again->UnitSpine()->materialOverride().fillPhase, 0);
    EXPECT_FALSE(again->StateToggles().Recovery2Prepare);
    EXPECT_FLOAT_EQ(again->StrikeDuration(), 1);
}

// The level controller on the shipped tables, in the running game: set-up, waves, troops,
// skills, services, settlement, pause and speed-up, and the day check.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "Engine/Debug.h"
#include "Engine/Device.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Random.h"
#include "Engine/Skeleton/SkeletonAnimation.h"
#include "Extensions/DataManager/DataComponent.h"
#include "GameMain/Scripts/Camera/CameraControl.h"
#include "GameMain/Scripts/Data/Level/DataLevel.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Data/Skill/DataSkill.h"
#include "GameMain/Scripts/Data/Unit/DataUnit.h"
#include "GameMain/Scripts/Definition/EnumUIForm.h"
#include "GameMain/Scripts/Entity/EntityLogic/BattleMath.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityBase.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityMeteor.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityUnitLogicBase.h"
#include "GameMain/Scripts/Entity/EnumEntity.h"
#include "GameMain/Scripts/Extension/EntityLoader.h"
#include "GameMain/Scripts/Extension/UIExtension.h"
#include "GameMain/Scripts/Level/LevelManager.h"
#include "GameMain/Scripts/Utility/LoadManage.h"
#include "GameMain/Scripts/Utility/MyHandleUtility.h"
#include "GameMain/Scripts/Utility/NumericalValueUtility.h"
#include "Platform/DateTime.h"
#include "Platform/PlayerPrefs.h"
#include "support/BattleDriver.h"

using namespace Quillo;
namespace fs = std::filesystem;

namespace {

// Each test gets its own running game, already inside the level, and reaches into the controller's
// data directly. The driver owns that game; the raw pointers below are only borrowed from it and
// must not be used once the driver is reset or the level has been left.
class LevelControlTest : public ::testing::Test {
protected:
    // A failed assertion here makes the test framework skip the test body, so the bodies can use
    // the pointers without checking them. The last step gives the shows requested while entering
    // time to arrive before a test starts counting.
    void SetUp() override {
        driver = std::make_unique<TestSupport::BattleDriver>(fs::temp_directory_path() /
                                                             ("quillo-level-" + std::to_string(::getpid())));
        ASSERT_TRUE(driver->RunIntoLevel());
        level = driver->Level();
        player = level->dataPlayer;
        Settle();
    }
    void TearDown() override { driver.reset(); }

    // Lets shows that are on their way arrive.
    void Settle(int frames = 3) { driver->Frames(frames); }
    int EnemyUnitsOf(int unitId) const {
        int n = 0;
        for (auto& [id, u] : level->levelBattlingData.dicEnemyUnits)
            if (u->EntityDataUnit() && u->EntityDataUnit()->UnitData()->Id() == unitId) ++n;
        return n;
    }
    // The count goes over the entity loader and not over the battle's dictionaries, so it also
    // finds an entity that is still shown after the battle has forgotten it. For units it counts
    // the enemy side alone, and for kinds other than these two it gives 0.
    int ShownOf(EnumEntity kind) const {
        int n = 0;
        for (auto& [id, e] : level->entityLoader->GetAllEntities()) {
            (void)id;
            auto* u = dynamic_cast<EntityUnitLogicBase*>(e->Logic());
            if (kind == EnumEntity::BaseUnit && u && u->EntityDataUnit() && u->EntityDataUnit()->IsEnemy()) ++n;
            if (kind == EnumEntity::Meteor && dynamic_cast<EntityMeteor*>(e->Logic())) ++n;
        }
        return n;
    }
    // A troop of ours or a wave unit of theirs, placed by hand.
    EntityUnitLogicBase* Unit(bool enemy, Engine::Vector3 at, int unitId = 10101) {
        auto& map = enemy ? level->levelBattlingData.dicEnemyUnits : level->levelBattlingData.dicOurUnits;
        // Creation returns no unit here, so the ids present beforehand are noted and the new unit
        // is the first one whose id is not among them.
        std::set<int> before;
        for (auto& [id, u] : map) before.insert(id);
        if (enemy) {
            // An enemy is made by the wave code itself: one wave due at the present battle time,
            // asking for one piece of unit number 1, with the unit list cut down to the wanted id
            // and the wave index set back to 0. This needs a running battle and overwrites waves
            // and units the test had set before.
            level->levelConstData.currentLevelSendTroopsRule = {
                TimeTroop{level->levelBattlingData.battleDuration, {{1, 1}}}};
            level->levelConstData.currentLevelData.Units = {unitId};
            level->levelBattlingData.currentWave = 0;
        } else {
            level->CreateOurUnit(unitId);
        }
        Settle();
        for (auto& [id, u] : map)
            if (!before.count(id)) {
                // Body and transform together, as the battle moves a unit between physics steps.
                u->transform()->SetPosition(at);
                if (auto* rig = u->Rig()) rig->SetPosition({at.x, at.y});
                return u;
            }
        // Nothing new arrived within the settling frames. Callers have to check for null before
        // they use the unit.
        return nullptr;
    }
    // The level's own waves are dropped so that no enemy appears that the test did not ask for. A
    // test that wants waves sets them after this call, since they would be cleared otherwise.
    void StartBattle() {
        level->ChangeBattleState(BattleState::Battling);
        level->levelConstData.currentLevelSendTroopsRule.clear();
    }
    // The skill goes straight into the profile, in slot 0 and among the collected skills, where
    // the middle number is its level. The level is not checked here, so a test can equip one that
    // has no table row. A second call replaces the slot but leaves earlier collected skills in
    // place.
    void Equip(EnumSkill skill, int level_ = 1) {
        player->userData.skillSlots.resize(3);
        player->userData.skillSlots[0].equippedSkill = skill;
        player->userData.CollectedSkills[static_cast<int32_t>(skill)] = {1, level_, 0};
    }
    // Expected values are read from the shipped table, so a change of balance does not break the
    // tests. The row is used without a null check, so the level must exist.
    float SkillValue(EnumSkill s, int lv = 1) const {
        return level->dataSkill->GetSkillLevelData(static_cast<int>(s), lv)->Value();
    }
    // The records pile up over the driver's whole life, entering the level included. Tests
    // therefore note the size before an action and look only at what was added after it.
    std::vector<std::string> StateChanges() const { return driver->RecordsOf("BattleStateChangedEventArgs"); }

    std::unique_ptr<TestSupport::BattleDriver> driver;
    LevelControl* level = nullptr;
    DataPlayer* player = nullptr;
};

}  // namespace

TEST_F(LevelControlTest, AWaveSendsItsPairsSideBySideTenthsOfASecondApart) {
    StartBattle();
    level->levelConstData.currentLevelData.Units = {10101, 10102};
    // Each pair is a place in the unit list, counted from 1, and a number of pieces: three of
    // 10101 and two of 10102, due at battle time 0.
    level->levelConstData.currentLevelSendTroopsRule = {TimeTroop{0, {{1, 3}, {2, 2}}}};
    std::vector<std::pair<int, int>> counts;  // (unit 1, unit 2) after each frame of 0.05 s
    for (int i = 0; i < 10; ++i) {
        driver->Frame(0.05f);
        counts.emplace_back(EnemyUnitsOf(10101), EnemyUnitsOf(10102));
    }
    // Each show arrives a fixed number of frames after it is asked for: compare the steps.
    int first = 0;
    while (first < 10 && counts[first].first == 0) ++first;
    // The checks below index up to four entries past the first arrival, so there must be that many
    // left among the ten.
    ASSERT_LT(first + 4, 10);
    // A tenth of a second is two frames of 0.05 s. Both pairs send a piece at once, giving (1, 1),
    // which still stands one frame later. The second pieces make (2, 2) after two frames. After
    // four, only the first pair has a piece left, giving (3, 2).
    EXPECT_EQ(counts[first], std::make_pair(1, 1));
    EXPECT_EQ(counts[first + 1], std::make_pair(1, 1));
    EXPECT_EQ(counts[first + 2], std::make_pair(2, 2));
    EXPECT_EQ(counts[first + 4], std::make_pair(3, 2));
    EXPECT_EQ(counts.back(), std::make_pair(3, 2));
}

TEST_F(LevelControlTest, WavesDueTogetherStartInConsecutiveFramesAndSpeedUpRunsTheClockFaster) {
    StartBattle();
    // The waves' first troops must not end the battle before the clock reaches the third wave.
    ASSERT_NE(level->levelConstData.ourBase, nullptr);
    level->levelConstData.ourBase->SetBaseHealth(BIorF(1000000.0f));
    level->levelConstData.currentLevelData.Units = {10101};
    level->levelConstData.currentLevelSendTroopsRule = {TimeTroop{0, {{1, 1}}}, TimeTroop{0, {{1, 1}}},
                                                        TimeTroop{10, {{1, 1}}}};
    driver->Frame(0.1f);
    // Both of the first two waves are due at time 0, yet one frame starts just one of them. The
    // index therefore needs two frames to reach 2.
    EXPECT_EQ(level->levelBattlingData.currentWave, 1);
    driver->Frame(0.1f);
    EXPECT_EQ(level->levelBattlingData.currentWave, 2);
    level->SpeedUp(1.5f);
    EXPECT_TRUE(level->levelBattlingData.inSpeedUp);
    // 0.2 s so far; 10 s of battle clock need (10 - 0.2) / 1.5 = 6.53 s more.
    driver->Frames(64, 0.1f);
    // 64 frames are 6.4 s, or 9.6 s of battle clock at the higher speed, so the clock stands near
    // 9.8 and the third wave is not yet due. Two more frames add 0.3 and bring it to about 10.1,
    // past the mark.
    EXPECT_EQ(level->levelBattlingData.currentWave, 2);
    driver->Frames(2, 0.1f);
    EXPECT_EQ(level->levelBattlingData.currentWave, 3);
}

TEST_F(LevelControlTest, StrengthOfTroopsAndWaveUnitsPerSideAndLevelType) {
    const UnitData* u = level->dataUnit->GetUnitData(10101);
    ASSERT_NE(u, nullptr);
    StartBattle();
    // Main line, age 1 against age 1: factor 3^0 for both sides, the enemy also the timeline's difficulty.
    EntityUnitLogicBase* ours = Unit(false, {0, 0, 0});
    EntityUnitLogicBase* theirs = Unit(true, {1, 0, 0});
    ASSERT_TRUE(ours && theirs);
    const auto& c = level->levelConstData;
    // These comparisons are exact, not approximate, so the factors have to be multiplied in the
    // same order as the game does it. The 12 in the next lines is the unit's health written out,
    // and must follow the table if that changes.
    EXPECT_EQ(ours->EntityDataUnit()->Damage().f, (BIorF(u->Damage()) * c.ourUnitDamageIncrease * BIorF(1.0f)).f);
    EXPECT_EQ(ours->EntityDataUnit()->MaxHealth().f, (BIorF(12.0f) * c.ourUnitHealthIncrease).f);
    EXPECT_EQ(theirs->EntityDataUnit()->MaxHealth().f, (BIorF(12.0f) * c.enemyDifficulty).f);
    EXPECT_TRUE(theirs->EntityDataUnit()->IsEnemy());
    const LevelData* own = level->dataLevel->GetLevelData(1, 1);
    // Both sides pay by the same level row here. The unit tested is the first of that row, so its
    // cost is the first food entry.
    EXPECT_EQ(ours->EntityDataUnit()->Cost(), own->UnitFood()[0]);
    EXPECT_EQ(theirs->EntityDataUnit()->Cost(), own->UnitFood()[0]);

    // Zombie rush: the dungeon row's percentages by unit type, no profile factor on the enemy.
    level->ChangeBattleState(BattleState::Stop);
    ASSERT_TRUE(level->SetLevelInfo(LevelType::ZombieRush, 1, 1));
    StartBattle();
    const DungeonIData* D = level->levelConstData.sourceDungeonIData;
    ASSERT_NE(D, nullptr);
    EntityUnitLogicBase* troop = Unit(false, {0, 0, 0});
    ASSERT_NE(troop, nullptr);
    // The dungeon row gives percentages, so 100 leaves the health as it is and 150 would turn 12
    // into 18. The player's own health factor still applies to troops, on top of the percentage.
    BIorF expected = BIorF(12.0f) * level->levelConstData.ourUnitHealthIncrease *
                     (BIorF(static_cast<float>(D->SelfHpMultiple()[0])) / BIorF(100));
    EXPECT_EQ(troop->EntityDataUnit()->MaxHealth().f, expected.f);
    int zombie = D->EnemyUnits()[0];
    EntityUnitLogicBase* z = Unit(true, {1, 0, 0}, zombie);
    ASSERT_NE(z, nullptr);
    const UnitData* zu = level->dataUnit->GetUnitData(zombie);
    // Unit types count from 1 and the row's list from 0, hence the minus one. Unlike the troop's
    // expected health above, this one has no factor from the player's upgrades.
    BIorF zExpected = BIorF(static_cast<float>(zu->Hp())) *
                      (BIorF(static_cast<float>(D->EnermyHpMultiple()[zu->Type() - 1])) / BIorF(100));
    EXPECT_EQ(z->EntityDataUnit()->MaxHealth().f, zExpected.f);
}

TEST_F(LevelControlTest, DungeonRowsAndTheirWaveEntries) {
    struct Case {
        int level, row, entry;
    };
    // A row covers ten levels. Level 10 is the last entry of row 1 (index 9), level 11 the first
    // of row 2 (index 0), and level 25 gives row (25 - 1) / 10 + 1 = 3 and entry (25 - 1) % 10 =
    // 4. The first two cases guard the step between rows.
    for (Case k : {Case{10, 1, 9}, Case{11, 2, 0}, Case{25, 3, 4}}) {
        SCOPED_TRACE(k.level);
        ASSERT_TRUE(level->SetLevelInfo(LevelType::ZombieRush, 1, k.level));
        const DungeonIData* D = level->levelConstData.sourceDungeonIData;
        ASSERT_NE(D, nullptr);
        EXPECT_EQ(D->Id(), k.row);
        EXPECT_EQ(level->levelConstData.currentLevelData.WaveConfig, D->WaveConfig()[k.entry]);
        EXPECT_EQ(level->levelConstData.currentLevelData.Map, "BattleBg/bg_zombie_rush");
        EXPECT_FALSE(level->levelManager->mainlineEdge->gameObject()->activeSelf());
        EXPECT_TRUE(level->levelManager->zombieRushEdge->gameObject()->activeSelf());
    }
    // Legends: their own background, the player row's units, the enemy row's units.
    ASSERT_TRUE(level->SetLevelInfo(LevelType::Legends, 1, 1));
    const DungeonIIData* D2 = level->levelConstData.sourceDungeonIIData;
    ASSERT_NE(D2, nullptr);
    // In this level type the two sides come from different rows: the dungeon row names one age for
    // the player and another for the enemy. The units of each side are therefore kept in separate
    // level data.
    const LevelData* ourRow = level->dataLevel->GetLevelData(D2->PlayerAge());
    const LevelData* enemyRow = level->dataLevel->GetLevelData(D2->EnermyAge());
    EXPECT_EQ(level->levelConstData.currentLevelData.Map, "BattleBg/bg_legends");
    EXPECT_EQ(level->levelConstData.currentLevelData.Units, enemyRow->Units());
    EXPECT_EQ(level->levelConstData.currentOurLevelData.Units, ourRow->Units());
    EXPECT_TRUE(level->levelManager->mainlineEdge->gameObject()->activeSelf());
}

TEST_F(LevelControlTest, LegendsEnemiesAreGildedAndMainLineEnemiesAreNot) {
    StartBattle();
    EntityUnitLogicBase* plain = Unit(true, {1, 0, 0});
    ASSERT_TRUE(plain && plain->UnitSpine());
    // Full blue means that the skeleton is drawn without a tint. Gold is a colour with little
    // blue, so this one channel is enough to tell a gilded unit from a plain one.
    EXPECT_EQ(plain->UnitSpine()->color.b, 1.0f);
    ASSERT_TRUE(level->SetLevelInfo(LevelType::Legends, 1, 1));
    StartBattle();
    // The unit id is read as an argument before the helper runs, because the helper then replaces
    // the enemy unit list with that single id. Our side has its own list and keeps it.
    EntityUnitLogicBase* legend = Unit(true, {1, 0, 0}, level->levelConstData.currentLevelData.Units[0]);
    ASSERT_TRUE(legend && legend->UnitSpine());
    EXPECT_LT(legend->UnitSpine()->color.b, 0.5f);
    EntityUnitLogicBase* ours = Unit(false, {-1, 0, 0}, level->levelConstData.currentOurLevelData.Units[0]);
    ASSERT_TRUE(ours && ours->UnitSpine());
    EXPECT_EQ(ours->UnitSpine()->color.b, 1.0f);
}

TEST_F(LevelControlTest, AMissingRowRefusesTheSetUpAndTheBattleStaysStopped) {
    Engine::LogCapture logs;
    // This is a copy, not a reference, so it still holds the old values after the refused set-up
    // and can show that nothing was half changed.
    LevelInitData before = level->levelInitData;
    driver->Fire(ReloadLevelEventArgs::Create(LevelType::ZombieRush, 1, 5000));
    Settle();
    EXPECT_EQ(level->battleState, BattleState::Stop);
    EXPECT_EQ(level->levelInitData.currentLevelType, before.currentLevelType);
    EXPECT_EQ(level->levelInitData.currentLevel, before.currentLevel);
    EXPECT_TRUE(logs.Contains("No zombie-rush row for level 5000."));
    // A real level still starts.
    driver->Fire(ReloadLevelEventArgs::Create(LevelType::MainLine, 1, 1));
    Settle();
    EXPECT_EQ(level->battleState, BattleState::Battling);
}

TEST_F(LevelControlTest, NearestOpponentPrefersTheBaseThenTheEarlierUnitOnTiesAndSkipsHiddenOnes) {
    StartBattle();
    EntityUnitLogicBase* a = Unit(true, {1, 0, 0});
    EntityUnitLogicBase* b = Unit(true, {-1, 0, 0});
    ASSERT_TRUE(a && b);
    int enemyBaseId = level->levelConstData.enemyBaseId;
    // The enemy base is a candidate as well and would win a tie, so it has to be out of the way
    // before units can be compared with one another.
    level->HideEntity(enemyBaseId);
    Settle();
    // Both at distance 1 from the origin: the earlier one wins.
    EXPECT_EQ(level->FindNearestEntity({0, 0}, false), a);
    // From here the first unit is 1.5 away and the second 0.5, so distance decides and the order
    // of arrival no longer matters.
    EXPECT_EQ(level->FindNearestEntity({-0.5f, 0}, false), b);
    level->HideEntity(a->Id());
    level->HideEntity(b->Id());
    Settle();
    EXPECT_EQ(level->FindNearestEntity({0, 0}, false), nullptr) << "only hidden candidates";
    // The player's base stands for the enemy side's seekers.
    EXPECT_EQ(level->FindNearestEntity({0, 0}, true), level->levelConstData.ourBase);
}

// The search as it was before the lane: every listed unit in id order, each read from its
// transform, the base first and kept on ties. The lane must give exactly its answers.
EntityLogicEx* NearestByWalk(LevelControl* level, Engine::Vector2 p, bool isEnemy) {
    EntityLogicEx* best = nullptr;
    float bestDistance = 0;
    const LevelConstData& c = level->levelConstData;
    EntityBase* base = isEnemy ? c.ourBase : c.enemyBase;
    // The pointer is tested together with its stored id before the base is read, as a base that
    // has been hidden must not be a candidate.
    if (level->IsSet(base, isEnemy ? c.ourBaseId : c.enemyBaseId) && base->Available()) {
        // The base is taken without a comparison. Units then have to be strictly nearer, so one at
        // the same distance does not replace it.
        best = base;
        bestDistance = LevelControl::CalculateVector2BetweenEntities(p, base).second;
    }
    for (auto& [id, unused] : isEnemy ? level->levelBattlingData.dicOurUnits : level->levelBattlingData.dicEnemyUnits) {
        EntityUnitLogicBase* u = level->ShownUnit(id);
        if (!u || !u->Available()) continue;
        float d = LevelControl::CalculateVector2BetweenEntities(p, u).second;
        // The strict comparison keeps the earlier unit on a tie. It also settles what happens when
        // a distance is not a number: the comparison is false, so the first candidate found stays.
        if (!best || d < bestDistance) {
            best = u;
            bestDistance = d;
        }
    }
    return best;
}

TEST_F(LevelControlTest, NearestOpponentEqualsTheWalkOverEveryUnitThroughMovesShowsAndHides) {
    StartBattle();
    // The push is needed by two of the cases further down. It is equipped here so that those cases
    // only have to cast it.
    Equip(EnumSkill::Push);
    // The fixed seed gives the same field of units on every run, so a failing seeker position can
    // be found again.
    Engine::RandomGenerator rng(25);
    const int kinds[] = {10101, 10102, 10103};
    std::vector<EntityUnitLogicBase*> units;
    for (int i = 0; i < 24; ++i) {
        // Even indexes are ours and odd ones the enemy's, twelve of each. The cases rely on this:
        // units 1 and 3 are both enemies of one type, so placing them in mirror positions makes a
        // true tie.
        bool enemy = i % 2 == 1;
        Engine::Vector3 at(rng.Range(-3.0f, 3.0f), rng.Range(-0.8f, 0.8f), 0);
        if (auto* u = Unit(enemy, at, enemy ? 10101 : kinds[i % 3])) units.push_back(u);
    }
    // The cases below index into this list, so a unit that failed to arrive must stop the test
    // here.
    ASSERT_EQ(units.size(), 24u);
    // Places a unit exactly, body and transform together, between physics steps.
    auto place = [](EntityUnitLogicBase* u, Engine::Vector2 at) {
        u->transform()->SetPosition({at.x, at.y, 0});
        if (auto* rig = u->Rig()) rig->SetPosition(at);
    };
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    // The cases build on each other: every change acts on the field as the one before left it, and
    // nothing is put back in between. Moving or removing a case changes what the later ones test.
    const Case cases[] = {
        {"as shown", [] {}},
        {"after frames of fighting", [&] { driver->Frames(7); }},
        {"two at mirrored places around x = 0 (a tie), the later one on the left",
         [&] {
             place(units[3], {0.5f, 0.25f});
             place(units[1], {-0.5f, 0.25f});
             place(units[2], {0.75f, -0.5f});
             place(units[0], {-0.75f, -0.5f});
         }},
        {"stacked on one another",
         [&] {
             // Six units share one place, three of each side, so the result depends on order alone
             // for all seekers.
             for (size_t i = 4; i < 10; ++i) place(units[i], {1.25f, 0});
         }},
        {"pushed half way by the skill, no step since",
         [&] {
             // The sequences are advanced by hand, without a frame of the game. Units are thus
             // moved by the skill while no physics step has run, and a search that relied on
             // places noted at the last step would answer wrongly.
             level->UseSkill(0);
             level->sequences.Update(0.05f);
         }},
        {"pushed all the way", [&] { level->sequences.Update(0.06f); }},
        {"one hidden, no frame since", [&] { level->HideEntity(units[5]->Id()); }},
        {"one more shown",
         [&] {
             units.push_back(Unit(true, {0.1f, 0.1f, 0}));
         }},
        {"the enemy base hidden", [&] { level->HideEntity(level->levelConstData.enemyBaseId); }},
        {"after more frames", [&] { driver->Frames(5); }},
    };
    // Comparisons with such values give false or come out equal in unexpected ways, so the result
    // hangs on the order in which candidates are tried. The fast search has to agree with the
    // plain walk even there.
    const float odd[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    for (const Case& c : cases) {
        c.change();
        for (bool side : {false, true}) {
            // A step of 0.125 is exact in binary, so the loop hits x = 0 exactly, where the
            // mirrored units are equally far away. It gives 73 places for each of the five
            // heights.
            for (float x = -4.5f; x <= 4.5f; x += 0.125f)
                for (float y : {-1.0f, -0.5f, 0.0f, 0.25f, 0.8f}) {
                    Engine::Vector2 p(x, y);
                    EXPECT_EQ(level->FindNearestEntity(p, side), NearestByWalk(level, p, side))
                        << c.name << ", seeker of side " << side << " at (" << x << ", " << y << ")";
                }
            for (float v : odd)
                for (Engine::Vector2 p : {Engine::Vector2(v, 0), Engine::Vector2(0, v)})
                    EXPECT_EQ(level->FindNearestEntity(p, side), NearestByWalk(level, p, side))
                        << c.name << ", seeker at an odd place " << p.x << ", " << p.y;
        }
    }
}

TEST_F(LevelControlTest, DistanceToABaseFollowsItsMovesAndScale) {
    // The front edge is kept between measurements; each answer must equal a fresh one bit for bit,
    // also after the base moves, turns its scale round (the enemy side's mirror) or shrinks.
    StartBattle();
    EntityBase* base = level->levelConstData.enemyBase;
    ASSERT_NE(base, nullptr);
    // This measures without anything kept: the edge's two local points are scaled and moved to the
    // world with no rotation, the distance is taken to the line through them, and the vector runs
    // to their midpoint. Both must be worked out in the same order as in the game, since the
    // results are compared exactly.
    auto fresh = [base](Engine::Vector2 p) {
        Engine::Vector3 pos = base->transform()->position();
        Engine::Vector3 scale = base->transform()->localScale();
        auto [a, b] = base->FrontEdgeLocalPoints();
        Engine::Vector3 wa(pos.x + scale.x * a.x, pos.y + scale.y * a.y, 0);
        Engine::Vector3 wb(pos.x + scale.x * b.x, pos.y + scale.y * b.y, 0);
        float d = MyHandleUtility::DistancePointLine(Engine::Vector3(p.x, p.y, 0), wa, wb);
        return std::make_pair(Engine::Vector2((wa.x + wb.x) / 2 - p.x, (wa.y + wb.y) / 2 - p.y), d);
    };
    const Engine::Vector3 home = base->transform()->position();
    const Engine::Vector3 homeScale = base->transform()->localScale();
    // Places and scales are used in pairs. Case 0 is the base as shown, case 1 only moves it, case
    // 2 brings it home with its x scale turned round, and case 3 puts it at the origin with uneven
    // scales, where a local point (2, 1) lands on (1, 2).
    const Engine::Vector3 places[] = {home, home + Engine::Vector3(-1.25f, 0.5f, 0), home, {0, 0, 0}};
    const Engine::Vector3 scales[] = {homeScale, homeScale, {-homeScale.x, homeScale.y, 1}, {0.5f, 2, 1}};
    for (int k = 0; k < 4; ++k) {
        base->transform()->SetPosition(places[k]);
        base->transform()->SetLocalScale(scales[k]);
        for (float x = -6; x <= 6; x += 0.75f)
            for (float y : {-2.0f, -0.1f, 0.0f, 0.3f, 3.0f}) {
                auto [v, d] = LevelControl::CalculateVector2BetweenEntities({x, y}, base);
                auto [fv, fd] = fresh({x, y});
                EXPECT_EQ(d, fd) << "case " << k << " at " << x << ", " << y;
                EXPECT_EQ(v.x, fv.x);
                EXPECT_EQ(v.y, fv.y);
            }
    }
    base->transform()->SetPosition(home);
    base->transform()->SetLocalScale(homeScale);
}

TEST_F(LevelControlTest, DistanceToAUnitAtItsCentreIsMinusHalfItsWidthWithNoDirection) {
    StartBattle();
    EntityUnitLogicBase* a = Unit(true, {1, 2, 0});
    ASSERT_NE(a, nullptr);
    // The seeker stands on the unit's centre, so there is no direction to normalise. Dividing by
    // the zero length would give a value that is not a number, which the checks below rule out.
    auto [v, d] = LevelControl::CalculateVector2BetweenEntities({1, 2}, a);
    EXPECT_EQ(v.x, 0);
    EXPECT_EQ(v.y, 0);
    EXPECT_FALSE(std::isnan(d));
    EXPECT_FLOAT_EQ(d, -a->CapsuleWidth() / 2);
    // The centre is 2 away straight up, and the unit's half width is taken off. The vector is as
    // long as this shortened distance, not as the way to the centre.
    auto [v2, d2] = LevelControl::CalculateVector2BetweenEntities({1, 0}, a);
    EXPECT_FLOAT_EQ(d2, 2 - a->CapsuleWidth() / 2);
    EXPECT_FLOAT_EQ(v2.y, d2);
    // Without a target the distance is 0 and not some large number, so callers can't tell this
    // apart from contact by the distance alone.
    EXPECT_EQ(LevelControl::CalculateVector2BetweenEntities({0, 0}, nullptr).second, 0);
}

TEST_F(LevelControlTest, ShockwaveReachesExactlyOneUnit) {
    StartBattle();
    Equip(EnumSkill::Shockwave);
    EntityUnitLogicBase* ours = Unit(false, {0, 0, 0});
    // The reach includes exactly 1 and leaves out 1.0001. It goes by the unit's centre: measured
    // to the edge of the body, the second unit would be well inside.
    EntityUnitLogicBase* atOne = Unit(true, {1.0f, 0, 0});
    EntityUnitLogicBase* beyond = Unit(true, {0, 1.0001f, 0});
    ASSERT_TRUE(ours && atOne && beyond);
    float full = atOne->Health().f;
    level->UseSkill(0);
    // The damage is the troop's own damage times the skill's value and lands during the cast
    // itself, so no frame is run before the check.
    EXPECT_FLOAT_EQ(atOne->Health().f, full - (ours->damage * BIorF(SkillValue(EnumSkill::Shockwave))).f);
    EXPECT_EQ(beyond->Health().f, full);
}

TEST_F(LevelControlTest, MeteorsFallOncePerSecondAndHitUnitsWithinPointSeven) {
    StartBattle();
    Equip(EnumSkill::Meteors);
    EntityUnitLogicBase* near = Unit(true, {0, 0, 0});
    EntityUnitLogicBase* far = Unit(true, {1, 0, 0});
    ASSERT_TRUE(near && far);
    // The first meteor places itself by the next two gameplay draws and falls by (3.5, -6):
    // put the two units just inside and just outside its reach there, and keep them still.
    Engine::RandomGenerator probe = Engine::Random::Stream(Engine::RandomStream::Gameplay);
    Engine::Vector3 landing = BattleMath::MeteorStartPosition(probe) + Engine::Vector3{3.5f, -6, 0};
    // Reach is measured to the unit's edge: half its capsule's width beyond its centre.
    float half = near->gameObject()->GetComponent<Engine::CapsuleCollider2D>()->size.x / 2;
    // Both offsets add the half width, so the gap to the unit's edge is 0.7 for the first and
    // 0.701 for the second. One width serves both because they are of the same type.
    for (auto [unit, at] : {std::pair{near, Engine::Vector2{landing.x + 0.7f + half, landing.y}},
                            std::pair{far, Engine::Vector2{landing.x, landing.y - 0.701f - half}}}) {
        // Paused units do not walk, so they are still at these places when the meteor lands about
        // two seconds later.
        unit->Pause();
        unit->gameObject()->GetComponent<Engine::Rigidbody2D>()->SetPosition(at);
    }
    float full = near->Health().f;
    level->UseSkill(0);
    driver->Frames(4, 0.1f);  // the first is shown (its show takes a few frames)
    EXPECT_EQ(ShownOf(EnumEntity::Meteor), 1);
    driver->Frames(15, 0.1f);  // and has landed 1.5 s later
    EXPECT_LT(near->Health().f, full);
    EXPECT_EQ(far->Health().f, full);
    // Paused: the shower ends at its next callback; after a resume no more meteors come.
    level->Pause();
    // 1.2 s is longer than the second between two meteors, so a callback is sure to fall within
    // the pause.
    driver->Frames(12, 0.1f);
    level->Resume();
    int shown = ShownOf(EnumEntity::Meteor);
    driver->Frames(30, 0.1f);
    // Meteors already on their way may land and vanish meanwhile, so the count may shrink but must
    // not grow.
    EXPECT_LE(ShownOf(EnumEntity::Meteor), shown);
}

TEST_F(LevelControlTest, FreezeMoraleBuffPushAndDecoys) {
    StartBattle();
    EntityUnitLogicBase* ours = Unit(false, {0, 0, 0});
    EntityUnitLogicBase* theirs = Unit(true, {2, 0, 0});
    ASSERT_TRUE(ours && theirs);
    Equip(EnumSkill::Freeze);
    level->UseSkill(0);
    EXPECT_TRUE(level->levelBattlingData.inFrozen);
    EXPECT_FLOAT_EQ(level->levelBattlingData.freezeLeftTime, SkillValue(EnumSkill::Freeze));
    // The value is a time in seconds and a frame lasts 0.1 s, so a freeze of 3 would give 30
    // frames, plus two to spare for rounding.
    driver->Frames(static_cast<int>(SkillValue(EnumSkill::Freeze) * 10) + 2, 0.1f);
    EXPECT_FALSE(level->levelBattlingData.inFrozen);

    Equip(EnumSkill::Morale);
    float before = ours->damage.f;
    level->UseSkill(0);
    // Morale changes the troops already in the field, in their live damage, and does so during the
    // cast.
    EXPECT_FLOAT_EQ(ours->damage.f, before * SkillValue(EnumSkill::Morale));

    // Buff: only the next troop, and casting again overwrites the factor.
    Equip(EnumSkill::Buff);
    // Both casts come before a troop arrives. The comparison with the plain troop below would fail
    // if the second cast multiplied the factor again instead of setting it anew.
    level->UseSkill(0);
    level->UseSkill(0);
    EXPECT_TRUE(level->levelBattlingData.buffNextUnit);
    // The first troop takes the buff and clears the flag, so the second is made at normal strength
    // and serves as the measure for the first.
    EntityUnitLogicBase* buffed = Unit(false, {0, 0, 0});
    EntityUnitLogicBase* plain = Unit(false, {0, 0, 0});
    ASSERT_TRUE(buffed && plain);
    EXPECT_FLOAT_EQ(buffed->EntityDataUnit()->MaxHealth().f,
                    plain->EntityDataUnit()->MaxHealth().f * SkillValue(EnumSkill::Buff));
    EXPECT_FALSE(level->levelBattlingData.buffNextUnit);

    Equip(EnumSkill::Push);
    float enemyHealth = theirs->Health().f;
    level->UseSkill(0);
    // The push also hurts, and does so at once, before the units have been moved by it.
    EXPECT_LT(theirs->Health().f, enemyHealth);

    Equip(EnumSkill::Decoy);
    // The size is taken before the cast because earlier parts of this test left troops of their
    // own in the dictionary.
    size_t ourCount = level->levelBattlingData.dicOurUnits.size();
    level->UseSkill(0);
    Settle();
    EXPECT_EQ(level->levelBattlingData.dicOurUnits.size(), ourCount + 3);
    Engine::Vector3 anchor = level->levelManager->ourBase->position();
    int decoys = 0;
    for (auto& [id, u] : level->levelBattlingData.dicOurUnits)
        if (u->EntityDataUnit()->IsDecoy()) {
            ++decoys;
            EXPECT_EQ(u->EntityDataUnit()->Damage().f, 0);
            // Decoys are scattered in height around the base's anchor, from 0.1 below to 0.08
            // above. The small extra allowance is for float rounding only.
            float dy = u->EntityDataUnit()->Position.y - anchor.y;
            EXPECT_GE(dy, -0.1f - 1e-5f);
            EXPECT_LE(dy, 0.08f + 1e-5f);
        }
    EXPECT_EQ(decoys, 3);
}

TEST_F(LevelControlTest, SkillsWithoutACollectedSkillOrLevelRowDoNothing) {
    StartBattle();
    Engine::LogCapture logs;
    player->userData.skillSlots.resize(3);
    player->userData.skillSlots[0].equippedSkill = EnumSkill::Freeze;
    // The slot still names the skill while the collection is empty. This is the state the first
    // message is about, and the cast must stop there instead of using a default level.
    player->userData.CollectedSkills = {};
    level->UseSkill(0);
    EXPECT_FALSE(level->levelBattlingData.inFrozen);
    EXPECT_TRUE(logs.Contains("Skill 1 is equipped but not collected."));
    // Now the skill is collected, but at a level for which the table has no row. The missing row
    // must end the cast before the freeze begins.
    Equip(EnumSkill::Freeze, 999);
    level->UseSkill(0);
    EXPECT_FALSE(level->levelBattlingData.inFrozen);
    level->UseSkill(7);
    EXPECT_TRUE(logs.Contains("Skill slot 7 does not exist."));
    // A stored value the skill list does not name is no skill at all, even when "collected".
    Equip(static_cast<EnumSkill>(9));
    const int sequencesBefore = level->sequences.ActiveCount();
    level->UseSkill(0);
    EXPECT_FALSE(level->levelBattlingData.inFrozen);
    EXPECT_FALSE(level->levelBattlingData.buffNextUnit);
    // An unchanged number of sequences shows that nothing was started that would only take effect
    // later, which the two flags alone could not tell.
    EXPECT_EQ(level->sequences.ActiveCount(), sequencesBefore);
    EXPECT_FALSE(logs.Contains("Skill 9"));
}

TEST_F(LevelControlTest, SplashSkipsTheCentreAndUnitsNoLongerShown) {
    StartBattle();
    EntityUnitLogicBase* centre = Unit(true, {0, 0, 0});
    EntityUnitLogicBase* near = Unit(true, {0.3f, 0, 0});
    EntityUnitLogicBase* gone = Unit(true, {0.2f, 0, 0});
    ASSERT_TRUE(centre && near && gone);
    int goneId = gone->Id();
    float full = near->Health().f;
    // The hidden unit lies within the radius, nearer to the centre than the one that is hit. The
    // frames afterwards let the hide be carried out before the splash looks for its targets.
    level->HideEntity(goneId);
    Settle();
    level->ExplodeOnHit(centre, 0.5f, BIorF(3));
    // The unit 0.3 away takes the whole 3 within the radius of 0.5, with no loss for distance. The
    // centre takes nothing, since it is the unit hit directly.
    EXPECT_FLOAT_EQ(near->Health().f, full - 3);
    EXPECT_EQ(centre->Health().f, full);
}

TEST_F(LevelControlTest, DungeonSettlesAsAVictoryAtTheKillTargetAndMainLineNeverCounts) {
    StartBattle();
    // The id belongs to no unit. That makes no difference to the count, which goes by the flag for
    // a defeated enemy, so the tests can report kills without any units in the field.
    level->RemoveUnit(12345, true);
    EXPECT_EQ(level->levelBattlingData.currentDefeatEnemyCount, 0);

    level->ChangeBattleState(BattleState::Stop);
    ASSERT_TRUE(level->SetLevelInfo(LevelType::ZombieRush, 1, 1));
    level->ChangeBattleState(BattleState::Battling);
    int target = level->levelBattlingData.targetDefeatEnemyCount;
    ASSERT_GT(target, 0);
    // One kill short of the target the battle must go on: with a target of 50, these would be 49
    // kills. The last one, after the checks, settles the battle within a single frame and pauses
    // it.
    for (int i = 0; i < target - 1; ++i) level->RemoveUnit(100000 + i, true);
    Settle();
    EXPECT_EQ(level->battleState, BattleState::Battling);
    EXPECT_EQ(driver->RecordsOf("RefreshBattleInfoEventArgs").back(),
              "RefreshBattleInfoEventArgs CurrentDefeatedEnemyCount=" + std::to_string(target - 1));
    level->RemoveUnit(99, true);
    driver->Frame();
    EXPECT_EQ(level->battleState, BattleState::Settlement);
    EXPECT_TRUE(level->IsPaused());
}

TEST_F(LevelControlTest, SettlementSequencesAndTheMainLineReward) {
    player->userData.CurrentTimeline = 2;
    player->userData.NewestEnemyAge = 1;
    // An empty reward is raised to 12 while the newest enemy age is 1, and a reward of 40 is left
    // alone. At age 2 an empty reward stays 0, which the defeat further down needs in order to
    // have nothing due.
    EXPECT_EQ(level->GetRealBattleCoinCount(0), 12);
    EXPECT_EQ(level->GetRealBattleCoinCount(40), 40);
    player->userData.NewestEnemyAge = 2;
    EXPECT_EQ(level->GetRealBattleCoinCount(0), 0);
    player->userData.CurrentTimeline = 1;

    // A defeat with nothing due goes straight back to Stop.
    StartBattle();
    Settle();
    size_t first = StateChanges().size();
    level->SettleLevel(false);
    Settle();
    auto changes = StateChanges();
    // The number of records is asserted because the next lines index them. In the records 1 is
    // Stop, 2 is Battling and 3 is Settlement.
    ASSERT_EQ(changes.size(), first + 2);
    EXPECT_EQ(changes[first], "BattleStateChangedEventArgs StateBeforeChange=2 StateAfterChange=3");
    EXPECT_EQ(changes[first + 1], "BattleStateChangedEventArgs StateBeforeChange=3 StateAfterChange=1");
    EXPECT_EQ(level->battleState, BattleState::Stop);
    EXPECT_FALSE(level->IsPaused()) << "the reset resumes";

    // A base's destruction: Settlement, then Settlement again; coins due keep it there, paused.
    StartBattle();
    level->AddBattleCoin(30);
    Settle();
    first = StateChanges().size();
    // These three calls in this order repeat what a broken base leads to: the state changes and
    // the battle pauses first, and the settlement itself follows, reporting Settlement a second
    // time.
    level->ChangeBattleState(BattleState::Settlement);
    level->Pause();
    level->SettleLevel(true);
    Settle();
    changes = StateChanges();
    ASSERT_EQ(changes.size(), first + 2);
    EXPECT_EQ(changes[first + 1], "BattleStateChangedEventArgs StateBeforeChange=3 StateAfterChange=3");
    EXPECT_EQ(level->battleState, BattleState::Settlement);
    EXPECT_TRUE(level->IsPaused());
    // The settlement screen's close returns to Stop.
    driver->Fire(ChangeBattleStateEventArgs::Create(BattleState::Stop));
    Settle();
    EXPECT_EQ(level->battleState, BattleState::Stop);
    EXPECT_EQ(level->levelBattlingData.battleCoin, 0);

    // Ending from the pause popup with no coins: straight to Stop, even at newest enemy age 1.
    player->userData.NewestEnemyAge = 1;
    StartBattle();
    // The state is read without a frame in between, so ending from the popup has to change it
    // within the call.
    level->PauseSettleLevel();
    EXPECT_EQ(level->battleState, BattleState::Stop);
}

TEST_F(LevelControlTest, ASettlementOfAnEarlierBattleIsIgnored) {
    StartBattle();
    // Each battle has its own number, and a settlement may carry the number of the battle it was
    // meant for. The one kept here is out of date once the next battle has begun.
    uint32_t generation = level->battleGeneration;
    level->ChangeBattleState(BattleState::Stop);
    level->SetLevelInfo(LevelType::MainLine, 1, 1);
    level->ChangeBattleState(BattleState::Battling);
    // The old number makes this call do nothing. The same call with the present number, below,
    // does end the battle, so it was the number that made the difference.
    level->SettleLevel(true, generation);
    EXPECT_EQ(level->battleState, BattleState::Battling);
    level->SettleLevel(false, level->battleGeneration);
    EXPECT_NE(level->battleState, BattleState::Battling);
}

TEST_F(LevelControlTest, BattleCoinsSaturateInsteadOfWrapping) {
    level->AddBattleCoin(2147483000);
    // The two amounts add up to 4294966000, more than a 32-bit integer holds. The sum stops at
    // 2147483647 instead of turning negative, and the reward calculation passes that limit through
    // unchanged.
    level->AddBattleCoin(2147483000);
    EXPECT_EQ(level->levelBattlingData.battleCoin, 2147483647);
    EXPECT_EQ(level->GetRealBattleCoinCount(level->levelBattlingData.battleCoin), 2147483647);
}

TEST_F(LevelControlTest, AfterAResetNoEnemyOfTheOldBattleAppears) {
    driver->Fire(ReloadLevelEventArgs::Create(LevelType::MainLine, 1, 1));
    Settle();
    level->levelConstData.currentLevelData.Units = {10101};
    // Thirty pieces a tenth of a second apart take about 2.9 s. The reset comes after 0.3 s, while
    // most of them are still to be sent and shows may be on their way.
    level->levelConstData.currentLevelSendTroopsRule = {TimeTroop{0, {{1, 30}}}};
    Equip(EnumSkill::Meteors);
    level->UseSkill(0);
    driver->Frames(6, 0.05f);
    EXPECT_GT(ShownOf(EnumEntity::BaseUnit), 0);
    driver->Fire(ChangeBattleStateEventArgs::Create(BattleState::Stop));
    // The long wait gives late shows, waves and meteors every chance to turn up after the reset.
    // Counting through the loader then also finds units which the cleared dictionary no longer
    // lists.
    driver->Frames(600);
    EXPECT_EQ(ShownOf(EnumEntity::BaseUnit), 0);
    EXPECT_EQ(ShownOf(EnumEntity::Meteor), 0);
    EXPECT_TRUE(level->levelBattlingData.dicEnemyUnits.empty());
}

TEST_F(LevelControlTest, AMainLineSetUpAfterADungeonShowsTheEnemyBaseAgain) {
    ASSERT_TRUE(level->SetLevelInfo(LevelType::ZombieRush, 1, 1));
    Settle();
    // A dungeon has no enemy base in the field. The main line has to show it again, or its battle
    // could not be won by breaking it.
    EXPECT_FALSE(level->IsSet(level->levelConstData.enemyBase, level->levelConstData.enemyBaseId));
    ASSERT_TRUE(level->SetLevelInfo(LevelType::MainLine, 1, 1));
    Settle();
    EXPECT_TRUE(level->IsSet(level->levelConstData.enemyBase, level->levelConstData.enemyBaseId));
    // The reset after a battle shows both bases again.
    level->ChangeBattleState(BattleState::Stop);
    Settle();
    EXPECT_TRUE(level->IsSet(level->levelConstData.ourBase, level->levelConstData.ourBaseId));
    EXPECT_TRUE(level->IsSet(level->levelConstData.enemyBase, level->levelConstData.enemyBaseId));
}

TEST_F(LevelControlTest, AnotherEnemyAgeOverTheShownBasesPaysThatAgesCoins) {
    // As the battle page does on a change of enemy age: the bases stay shown, the level changes.
    player->userData.NewestEnemyAge = 3;
    player->CurrentEnemyAge = 3;
    driver->Fire(ChangeLevelEventArgs::Create());
    Settle();
    const LevelData* row = level->dataLevel->GetLevelData(1, 3);
    ASSERT_NE(row, nullptr);
    // If both ages paid the same, coins taken from the old level's row would pass the last check
    // unnoticed.
    ASSERT_NE(row->EnemyBaseCoin(), level->dataLevel->GetLevelData(1, 1)->EnemyBaseCoin());
    level->ChangeBattleState(BattleState::Battling);
    EntityBase* base = level->levelConstData.enemyBase;
    ASSERT_NE(base, nullptr);
    const BIorF health = base->Health();
    // The arguments are in a different order here: the health function takes the age first and the
    // timeline second, while the level row is looked up by timeline and then age.
    EXPECT_EQ(health.f, BIorF(NumericalValueUtility::EnemyBaseHealth(3, 1)).f);
    // Damage equal to the whole health breaks the base. Coins are paid per point of damage, so the
    // sum is health times the row's coin value times the player's coin factor, turned into an
    // integer at the end.
    base->ReceiveDamage(health);
    EXPECT_EQ(level->levelBattlingData.battleCoin,
              (health * BIorF(row->EnemyBaseCoin()) * level->levelConstData.coinGainedIncrease).ToInt32());
}

TEST_F(LevelControlTest, BattlingSetsBaseHealthAndTheSpeedUpFlag) {
    player->userData.lastSpeedUpTime = 3;
    level->ChangeBattleState(BattleState::Battling);
    EXPECT_TRUE(level->levelBattlingData.inSpeedUp);
    const UserData& u = player->userData;
    // Our base depends on the player's age and on the level its health has been upgraded to, times
    // the general increase. The enemy base has no such factor.
    EXPECT_EQ(level->levelConstData.ourBase->MaxHealth().f,
              (BIorF(NumericalValueUtility::OurBaseBaseHealth(u.CurrentAge, u.AgeBaseHealthLevel)) *
               level->levelConstData.ourBaseHealthIncrease)
                  .f);
    EXPECT_EQ(level->levelConstData.enemyBase->MaxHealth().f, BIorF(NumericalValueUtility::EnemyBaseHealth(1, 1)).f);
    // The speed-up time runs down in real time and then everything falls back to normal speed.
    driver->Frames(32, 0.1f);
    EXPECT_FALSE(level->levelBattlingData.inSpeedUp);
    EXPECT_LE(player->userData.lastSpeedUpTime, 0);
    EXPECT_FALSE(driver->RecordsOf("RefreshMainFormEventArgs").empty());
}

TEST_F(LevelControlTest, UnitsShownWhilePausedStartPausedAndResumeComesBackToNormalSpeed) {
    StartBattle();
    EntityUnitLogicBase* a = Unit(false, {0, 0, 0});
    ASSERT_NE(a, nullptr);
    level->SpeedUp(1.5f);
    EXPECT_EQ(a->SpeedUpRate(), 1.5f);
    level->Pause();
    EXPECT_TRUE(a->IsPause());
    // The show completes although the battle is paused. The new unit has to take over the pause on
    // arrival, or it would walk on alone.
    EntityUnitLogicBase* b = Unit(false, {0, 0, 0});
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->IsPause());
    level->Resume();
    // Resuming sets the normal speed and not the one from before the pause. Code that wants the
    // faster speed has to ask for it again after resuming.
    EXPECT_EQ(a->SpeedUpRate(), 1.0f);
    EXPECT_FALSE(b->IsPause());
}

TEST_F(LevelControlTest, TheDayCheckComparesWholeDatesAndRefillsTheAllowances) {
    // Entering stored today (the first check found no remembered day).
    std::string stored = Platform::PlayerPrefs::GetString(LevelControl::CurrentDayKey);
    // The profile's remembered day must be readable text, since later checks parse it again. The
    // single event shows that entering counted as one new day.
    ASSERT_FALSE(stored.empty());
    EXPECT_TRUE(Platform::DateParse::General(stored).has_value()) << stored;
    EXPECT_EQ(driver->RecordsOf("DateChangedEventArgs").size(), 1u);

    // The override takes universal time, so local noon is converted first. The date chosen is then
    // the local date in whichever time zone the test runs.
    auto at = [](int y, int m, int d) {
        Platform::DateTime local(y, m, d, 12, 0, 0);
        Engine::Device::SetUtcNowOverride(local.ToUniversalTime().Ticks());
    };
    at(2030, 1, 5);
    player->userData.greenKey = 1;
    player->userData.redKey = 5;
    player->userData.adGem = 0;
    driver->Frames(70);
    EXPECT_EQ(driver->RecordsOf("DateChangedEventArgs").size(), 2u);
    // The refill raises an allowance to its daily amount and does not lower it: one green key
    // becomes two, while five red keys stay five.
    EXPECT_EQ(player->userData.greenKey, 2);
    EXPECT_EQ(player->userData.redKey, 5);
    EXPECT_EQ(player->userData.adGem, 2);
    // The same day of a later month is a new day.
    at(2030, 2, 5);
    driver->Frames(70);
    EXPECT_EQ(driver->RecordsOf("DateChangedEventArgs").size(), 3u);
    // More frames on the same date must not fire the event again or refill a second time.
    driver->Frames(70);
    EXPECT_EQ(driver->RecordsOf("DateChangedEventArgs").size(), 3u);
    // Unreadable stored text counts as a new day for a controller that reads it.
    Platform::PlayerPrefs::SetString(LevelControl::CurrentDayKey, "not a date");
    // With no day in memory the controller goes back to the stored text at its next check, which
    // is how the unreadable text is reached.
    level->currentDay = Platform::DateTime::MinValue();
    Engine::LogCapture logs;
    driver->Frames(70);
    EXPECT_TRUE(logs.Contains("can not be read"));
    EXPECT_EQ(driver->RecordsOf("DateChangedEventArgs").size(), 4u);
    // The override lives outside the driver's game and would carry over into the next test if it
    // were not taken back.
    Engine::Device::SetUtcNowOverride(0);
}

TEST_F(LevelControlTest, LeavingAfterAnEntryWithoutABattlefieldIsSafe) {
    // The game scene without its battlefield: the procedure runs without a controller.
    Engine::LogCapture logs;
    Engine::GameObject::DestroyImmediate(Engine::GameObject::Find("LevelManager"));
    Engine::GameObject::DestroyImmediate(Engine::GameObject::Find("GameCamera"));
    driver->Fire(ChangeSceneEventArgs::Create(2));
    driver->Frames(2);
    // Scene loading reloads the scene; remove the battlefield as it arrives.
    for (int i = 0; i < 60 && !dynamic_cast<ProcedureLevel*>(driver->Current()); ++i) {
        if (auto* lm = Engine::GameObject::Find("LevelManager")) Engine::GameObject::DestroyImmediate(lm);
        driver->Frame();
    }
    ASSERT_TRUE(dynamic_cast<ProcedureLevel*>(driver->Current()));
    EXPECT_EQ(driver->Level(), nullptr);
    EXPECT_TRUE(logs.Contains("Can not find LevelPathManager instance in scene"));
    // A troop order and a change of scene arrive while there is no controller to take them.
    // Neither may raise an exception, and the fixture's level pointer is not used from here on.
    driver->Fire(SendTroopEventArgs::Create(10101));
    driver->Fire(ChangeSceneEventArgs::Create(2));
    driver->Frames(5);
    EXPECT_FALSE(logs.Contains("Exception"));
}

TEST_F(LevelControlTest, TheBackgroundIsReplacedWholeAndAnUnknownNameLeavesItEmpty) {
    Engine::Transform* bg = level->levelManager->levelBg;
    level->levelManager->ChangeLevelBg("BattleBg/bg_102");
    level->levelManager->ChangeLevelBg("BattleBg/bg_102");
    // Setting the same background twice leaves one child, so the old one has to be gone at once
    // and is not kept beside the new one.
    EXPECT_EQ(bg->childCount(), 1);
    Engine::LogCapture logs;
    level->levelManager->ChangeLevelBg("BattleBg/no_such_bg");
    // An unknown name still removes the background that was there, so the old scene is not left
    // behind a new level.
    EXPECT_EQ(bg->childCount(), 0);
    EXPECT_TRUE(logs.Contains("no object template 'BattleBg/no_such_bg' is loaded"));
    // A level type outside the three leaves the edges as they are.
    bool main = level->levelManager->mainlineEdge->gameObject()->activeSelf();
    level->levelManager->UseLevelEdge(static_cast<LevelType>(7));
    EXPECT_EQ(level->levelManager->mainlineEdge->gameObject()->activeSelf(), main);
}

TEST_F(LevelControlTest, AShakeMovesTheViewForHalfASecondAndRestoresIt) {
    CameraControl* camera = level->cameraControl;
    ASSERT_NE(camera, nullptr);
    level->ShockScreen();
    driver->Frames(5, 0.05f);
    Engine::Rect shaken = camera->Viewport();
    // This is 0.25 s into the shake. One of the two offsets may happen to be 0, so it is enough
    // that either has moved.
    EXPECT_TRUE(shaken.x != 0 || shaken.y != 0);
    EXPECT_LE(std::fabs(shaken.x), 0.02f);
    EXPECT_LE(std::fabs(shaken.y), 0.02f);
    // 0.75 s have passed in all, which is beyond the half second. The view must be back at exactly
    // 0, with no small rest that would add up over several shakes.
    driver->Frames(10, 0.05f);
    EXPECT_EQ(camera->Viewport().x, 0);
    EXPECT_EQ(camera->Viewport().y, 0);
    EXPECT_FALSE(CameraControl::isShakeCamera);
}

TEST_F(LevelControlTest, AFrozenUnitStaysFrozenThroughTheSpeedUpsEndPausesAndResumes) {
    player->userData.lastSpeedUpTime = 0.5f;
    StartBattle();
    ASSERT_TRUE(level->levelBattlingData.inSpeedUp);
    EntityUnitLogicBase* theirs = Unit(true, {2, 0, 0});
    ASSERT_NE(theirs, nullptr);
    Equip(EnumSkill::Freeze);
    level->UseSkill(0);
    ASSERT_TRUE(theirs->IsPause());
    const float x = theirs->transform()->position().x;
    // The speed-up runs out 0.5 s in; the freeze lasts longer.
    ASSERT_GT(SkillValue(EnumSkill::Freeze), 1.5f);
    driver->Frames(10, 0.1f);
    EXPECT_FALSE(level->levelBattlingData.inSpeedUp);
    EXPECT_TRUE(level->levelBattlingData.inFrozen);
    EXPECT_TRUE(theirs->IsPause());
    // A frozen unit has speed 0. The end of the speed-up sets the others back to normal speed and
    // must pass over this one.
    EXPECT_EQ(theirs->SpeedUpRate(), 0.0f);
    EXPECT_FLOAT_EQ(theirs->transform()->position().x, x);
    level->Pause();
    level->Resume();
    level->SpeedUp(1.5f);
    driver->Frames(3, 0.1f);
    EXPECT_TRUE(theirs->IsPause()) << "a pause, resume or speed-up does not end a freeze";
    EXPECT_FLOAT_EQ(theirs->transform()->position().x, x);

    // An enemy arriving during the freeze is not frozen: the freeze holds those it caught.
    EntityUnitLogicBase* late = Unit(true, {2.5f, 0, 0});
    ASSERT_NE(late, nullptr);
    EXPECT_FALSE(late->IsPause());
    // The speed-up asked for during the freeze reaches a newcomer at once, while the frozen unit
    // has to wait for it.
    EXPECT_EQ(late->SpeedUpRate(), 1.5f);

    driver->Frames(static_cast<int>(SkillValue(EnumSkill::Freeze) * 10), 0.1f);
    EXPECT_FALSE(level->levelBattlingData.inFrozen);
    EXPECT_FALSE(theirs->IsPause());
    // On thawing, the unit takes the speed in force now, 1.5, and not the one it had when it was
    // caught.
    EXPECT_EQ(theirs->SpeedUpRate(), 1.5f);
}

TEST_F(LevelControlTest, EndingFromThePausePopupAfterABaseBrokeDoesNothing) {
    StartBattle();
    // Coins due keep the later settlement open. Without them it could go straight back to Stop and
    // the form would not be there at the end.
    level->AddBattleCoin(40);
    Settle();
    const int newest = player->userData.NewestEnemyAge;
    // Twice the full health is sure to break the base, and the state changes within the call,
    // before the settlement that follows some time later.
    level->levelConstData.enemyBase->ReceiveDamage(level->levelConstData.enemyBase->MaxHealth() * BIorF(2));
    ASSERT_EQ(level->battleState, BattleState::Settlement);
    driver->Frame();  // the break's state change is delivered
    size_t before = StateChanges().size();
    level->PauseSettleLevel();
    driver->Frame();
    EXPECT_EQ(StateChanges().size(), before) << "the victory is already decided";
    EXPECT_EQ(player->userData.NewestEnemyAge, newest);
    // The break's own settlement follows, as a victory.
    driver->Frames(240);
    auto changes = StateChanges();
    // Just one record was added after the break's own, so the attempt to end the battle from the
    // popup neither settled it nor caused a second settlement.
    ASSERT_EQ(changes.size(), before + 1);
    EXPECT_EQ(changes.back(), "BattleStateChangedEventArgs StateBeforeChange=3 StateAfterChange=3");
    EXPECT_TRUE(UIExtension::HasUIForm(GameEntry::UI(), EnumUIForm::UISettlementForm));
}

TEST_F(LevelControlTest, EveryCoinInFlightIsCreditedToItsOwnBattleExactlyOnce) {
    // An early end counts the coins still in flight in the reward.
    StartBattle();
    level->AddBattleCoin(50);
    int credited = 0;
    // The callback credits the coin and is counted as well, since a wrong coin total alone would
    // not show whether a coin was paid twice.
    level->CreateFlyCoin({1, 0, 0}, [&] {
        ++credited;
        level->AddBattleCoin(7);
    });
    Settle();
    // Ending early calls the callback of the coin in flight before the reward is worked out: 50
    // and 7 make 57. The coin still flies on afterwards, but with nothing left to pay.
    level->PauseSettleLevel();
    EXPECT_EQ(credited, 1);
    EXPECT_EQ(level->levelBattlingData.battleCoin, 57);
    driver->Frames(400);
    EXPECT_EQ(credited, 1) << "the coin's own arrival credits nothing more";
    EXPECT_EQ(level->levelBattlingData.battleCoin, 57);

    // A restart with coins bouncing and coins already flying: the new battle starts from 0 and stays there.
    driver->Fire(ChangeBattleStateEventArgs::Create(BattleState::Stop));
    Settle();
    StartBattle();
    credited = 0;
    for (int i = 0; i < 3; ++i)
        level->CreateFlyCoin({1, 0, 0}, [&] {
            ++credited;
            level->AddBattleCoin(5);
        });
    driver->Frames(60);  // some are handed to the fly form by now
    // The order inside the restart matters. The three coins are first paid into the old battle, 15
    // in all, and the total is cleared after that. The other way round, the new battle would start
    // with 15.
    driver->Fire(ReloadLevelEventArgs::Create(LevelType::MainLine, 1, 1));
    Settle();
    EXPECT_EQ(credited, 3);
    EXPECT_EQ(level->levelBattlingData.battleCoin, 0);
    driver->Frames(400);
    EXPECT_EQ(credited, 3);
    EXPECT_EQ(level->levelBattlingData.battleCoin, 0);
}

TEST_F(LevelControlTest, AReloadWhileTheSettlementIsOpenStartsARunningBattle) {
    StartBattle();
    level->AddBattleCoin(30);
    // A victory with coins due stays in Settlement and paused. The reload therefore has to lift
    // the pause itself, as no closing screen does it here.
    level->SettleLevel(true);
    Settle();
    ASSERT_TRUE(level->IsPaused());
    driver->Fire(ReloadLevelEventArgs::Create(LevelType::MainLine, 1, 1));
    driver->Frames(120);
    EXPECT_EQ(level->battleState, BattleState::Battling);
    EXPECT_FALSE(level->IsPaused());
    // The state and the pause flag could both look right while time stands still, so the battle
    // clock is checked as well.
    EXPECT_GT(level->levelBattlingData.battleDuration, 1.5f);
}

// The skeletons are looked up by name straight after set-up, so they have to be loaded by the time
// the level has been entered. A missing one is named in the failure message.
TEST_F(LevelControlTest, EveryEffectTheTemplatesNameIsPreloaded) {
    for (const char* name : {"Effect/corpse/corpse_SkeletonData", "Effect/base_break/base_break_SkeletonData",
                             "Skill/skill_02/skill_02_SkeletonData", "Skill/skill_04/skill_04_SkeletonData",
                             "Effect/meteor/meteor_SkeletonData", "Unit/1_01_01/1_01_01_SkeletonData"})
        EXPECT_NE(SpineLoadManage::Spine(name), nullptr) << name;
}

// A binary of its own: it links the benchmarks' counting operator new, so every heap allocation
// the battle makes is seen.
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "Engine/Debug.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "support/HundredUnitBattle.h"

using namespace Quillo;

// Once its pools, lists and texts have grown to the fight's size, a frame of a crowded battle
// (walking, hitting, shooting, hit flashes, health texts, sounds) allocates nothing. Left out: the
// level's later waves (each new unit is a new instance while the crowd grows) and the profile's
// autosave (it writes a file every few seconds, not a frame's work).
TEST(SteadyBattleAllocation, AWarmedHundredUnitFrameAllocatesNothing) {
    Engine::Debug::SetEcho(false);
    auto d = TestSupport::StartBattle("quillo-alloc-frame-");
    ASSERT_TRUE(d);
    TestSupport::FillWithHundredUnits(*d);
    LevelControl* level = d->Level();
    ASSERT_TRUE(level->dataPlayer);
    level->dataPlayer->saveDownTime = 1e9f;
    level->levelConstData.currentLevelSendTroopsRule.clear();
    d->Frames(600);  // ten seconds: every pool has reached the fight's size
    ASSERT_GE(level->levelBattlingData.dicOurUnits.size() + level->levelBattlingData.dicEnemyUnits.size(), 100u);

    long before = BenchSupport::Allocations();
    BenchSupport::TraceBegin();
    d->Frames(600);
    BenchSupport::TraceEnd();
    long made = BenchSupport::Allocations() - before;
    Engine::Debug::SetEcho(true);
    EXPECT_EQ(made, 0) << "QUILLO_ALLOC_STACKS=FILE writes where they come from";
}

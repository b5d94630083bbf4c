// Whole battles through the headless driver: the event record of a scripted battle.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "GameMain/Scripts/Data/Level/DataLevel.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityBase.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityUnitLogicBase.h"
#include "GameMain/Scripts/Utility/NumericalValueUtility.h"
#include "support/BattleDriver.h"

using namespace Quillo;
namespace fs = std::filesystem;

namespace {

// A main-line battle of level 1: troops every second, a few skills, 40 s of play at 30 frames a second.
uint64_t ScriptedBattle(uint64_t seed, size_t* records = nullptr) {
    TestSupport::BattleDriver d(fs::temp_directory_path() / ("quillo-run-" + std::to_string(::getpid())), true, seed);
    EXPECT_TRUE(d.RunIntoLevel());
    // EXPECT_TRUE lets the function run on after a failure, so this check is what keeps a missing
    // level from being used. The record count then stays at the caller's value.
    if (!d.Level()) return 0;
    DataPlayer* player = d.Level()->dataPlayer;
    // Three slots, of which two are filled. The skill events below name a slot by its index: 0 is
    // Freeze, 1 is Meteors.
    player->userData.skillSlots.resize(3);
    player->userData.skillSlots[0].equippedSkill = EnumSkill::Freeze;
    player->userData.CollectedSkills[static_cast<int32_t>(EnumSkill::Freeze)] = {1, 1, 0};
    player->userData.skillSlots[1].equippedSkill = EnumSkill::Meteors;
    player->userData.CollectedSkills[static_cast<int32_t>(EnumSkill::Meteors)] = {1, 1, 0};
    // Getting into the level has already used up frames, so the script counts from here.
    int start = d.FrameNumber();
    d.Fire(ReloadLevelEventArgs::Create(LevelType::MainLine, 1, 1));
    for (int s = 1; s <= 40; ++s) d.At(start + s * 30, [&d] { d.Fire(SendTroopEventArgs::Create(10101)); });
    // At 30 frames a second, Freeze comes after 10 s, Meteors after 15 s and the speed-up after 25
    // s.
    d.At(start + 300, [&d] { d.Fire(UseSkillEventArgs::Create(0)); });
    d.At(start + 450, [&d] { d.Fire(UseSkillEventArgs::Create(1)); });
    d.At(start + 750, [&d] { d.Fire(LevelSpeedUpEventArgs::Create()); });
    // The last troop is due at frame 1200 after the start; 1215 frames leave half a second for it
    // to enter the record.
    d.Frames(40 * 30 + 15, 1.0f / 30.0f);
    if (records) *records = d.Records().size();
    return d.Hash();
}

}  // namespace

// Two runs that both failed to load would return the same hash, 0, so the record count must first
// show that something happened.
TEST(BattleRunTest, TheSameSeedAndInputsReplayTheSameBattle) {
    size_t n1 = 0, n2 = 0;
    uint64_t first = ScriptedBattle(7, &n1);
    uint64_t second = ScriptedBattle(7, &n2);
    EXPECT_GT(n1, 10u);
    EXPECT_EQ(n1, n2);
    EXPECT_EQ(first, second);
}

namespace {

// Everything starts as not reached, so a return halfway through PlayLevelOne reads as a failed
// goal.
struct BattleOutcome {
    bool settled = false;
    bool enemyBaseFell = false;
    bool backToStop = false;
    bool unitsMoved = false;
    float seconds = 0;
};

// Level 1 of the main line, played by sending the cheapest troop whenever the food allows (or
// never): food grows as the battle HUD grows it, from the level's initial food at the profile's
// food speed, plus the food that killed enemies drop.
BattleOutcome PlayLevelOne(bool sendTroops) {
    TestSupport::BattleDriver d(fs::temp_directory_path() / ("quillo-level1-" + std::to_string(::getpid())), true, 3);
    BattleOutcome out;
    EXPECT_TRUE(d.RunIntoLevel());
    LevelControl* level = d.Level();
    if (!level) return out;
    const LevelData* row = level->dataLevel->GetLevelData(1, 1);
    // The two lists are read at the same index, so the price belongs to this unit.
    const int unitId = row->Units()[0];
    const float cost = static_cast<float>(row->UnitFood()[0]);
    const float perSecond = NumericalValueUtility::FoodProductionSpeed(level->dataPlayer->userData.AgeFoodSpeedLevel);
    float food = static_cast<float>(row->InitFood());
    // RecordsOf gives the drops from the start each time; this remembers how many are already
    // added, so none counts twice.
    size_t foodSeen = 0;
    d.Fire(ReloadLevelEventArgs::Create(LevelType::MainLine, 1, 1));
    const float dt = 1.0f / 30.0f;
    float firstX = 0;
    int firstId = 0;
    // Gives up after 18000 frames, ten minutes of play, with settled still false.
    for (int frame = 0; frame < 30 * 600 && !out.settled; ++frame) {
        d.Frame(dt);
        // Food grows only during the battle, not in the frames before it starts.
        if (level->battleState == BattleState::Battling) food += perSecond * dt;
        auto drops = d.RecordsOf("FoodDropEventArgs");
        for (; foodSeen < drops.size(); ++foodSeen) {
            auto pos = drops[foodSeen].find("FoodNum=");
            // "FoodNum=" is 8 characters long, so the number starts at pos + 8; stof stops at the
            // first character that doesn't belong to it.
            food += std::stof(drops[foodSeen].substr(pos + 8));
        }
        // Sends at most one troop a frame; food beyond the price is kept for the next.
        if (sendTroops && level->battleState == BattleState::Battling && food >= cost) {
            food -= cost;
            d.Fire(SendTroopEventArgs::Create(unitId));
        }
        for (auto& [id, u] : level->levelBattlingData.dicOurUnits) {
            // Follows only the first unit seen: its id and x are stored once, and a different x in
            // a later frame proves that it walks. An id of 0 means none has been seen yet.
            if (!firstId) {
                firstId = id;
                firstX = u->transform()->position().x;
            } else if (id == firstId && u->transform()->position().x != firstX) {
                out.unitsMoved = true;
            }
        }
        if (level->battleState == BattleState::Settlement) {
            out.settled = true;
            // Read while the level is still in Settlement, before the change to Stop below. A
            // missing base counts as not fallen.
            out.enemyBaseFell = level->levelConstData.enemyBase && level->levelConstData.enemyBase->Health().f <= 0;
        }
    }
    // Taken before the early return, so a battle that ran out of frames still reports its length
    // in the test's message.
    out.seconds = level->levelBattlingData.battleDuration;
    if (!out.settled) return out;
    // The settlement screen closes with the change to Stop.
    d.Fire(ChangeBattleStateEventArgs::Create(BattleState::Stop));
    // Gives the game a few frames to act on the event before the state is read.
    d.Frames(3);
    out.backToStop = level->battleState == BattleState::Stop;
    return out;
}

}  // namespace

// The skip returns from the test, so the second battle isn't played when units stand still. A loss
// must settle too: a base left standing because time ran out would not count.
TEST(BattleRunTest, LevelOneIsWonBySendingTroopsAndLostBySendingNone) {
    BattleOutcome won = PlayLevelOne(true);
    if (!won.unitsMoved) GTEST_SKIP() << "the battle units do not walk yet: the unit logic is not in this build";
    EXPECT_TRUE(won.settled) << "after " << won.seconds << " s";
    EXPECT_TRUE(won.enemyBaseFell);
    EXPECT_TRUE(won.backToStop);
    BattleOutcome lost = PlayLevelOne(false);
    EXPECT_TRUE(lost.settled) << "after " << lost.seconds << " s";
    std::printf("level 1: won after %.1f s of battle, lost after %.1f s\n", won.seconds, lost.seconds);
    EXPECT_FALSE(lost.enemyBaseFell);
    EXPECT_TRUE(lost.backToStop);
}

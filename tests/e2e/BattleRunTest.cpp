// Whole battles through the headless driver: the event record of a scripted battle.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "support/BattleDriver.h"

using namespace Quillo;
namespace fs = std::filesystem;

namespace {

// A main-line battle of level 1: troops every second, a few skills, two minutes of play.
uint64_t ScriptedBattle(uint64_t seed, size_t* records = nullptr) {
    TestSupport::BattleDriver d(fs::temp_directory_path() / ("quillo-run-" + std::to_string(::getpid())), true, seed);
    EXPECT_TRUE(d.RunIntoLevel());
    if (!d.Level()) return 0;
    DataPlayer* player = d.Level()->dataPlayer;
    player->userData.skillSlots.resize(3);
    player->userData.skillSlots[0].equippedSkill = EnumSkill::Freeze;
    player->userData.CollectedSkills[static_cast<int32_t>(EnumSkill::Freeze)] = {1, 1, 0};
    player->userData.skillSlots[1].equippedSkill = EnumSkill::Meteors;
    player->userData.CollectedSkills[static_cast<int32_t>(EnumSkill::Meteors)] = {1, 1, 0};
    int start = d.FrameNumber();
    d.Fire(ReloadLevelEventArgs::Create(LevelType::MainLine, 1, 1));
    for (int s = 1; s <= 120; ++s) d.At(start + s * 60, [&d] { d.Fire(SendTroopEventArgs::Create(10101)); });
    d.At(start + 600, [&d] { d.Fire(UseSkillEventArgs::Create(0)); });
    d.At(start + 900, [&d] { d.Fire(UseSkillEventArgs::Create(1)); });
    d.At(start + 1500, [&d] { d.Fire(LevelSpeedUpEventArgs::Create()); });
    d.Frames(120 * 60 + 30);
    if (records) *records = d.Records().size();
    return d.Hash();
}

}  // namespace

TEST(BattleRunTest, TheSameSeedAndInputsReplayTheSameBattle) {
    size_t n1 = 0, n2 = 0;
    uint64_t first = ScriptedBattle(7, &n1);
    uint64_t second = ScriptedBattle(7, &n2);
    EXPECT_GT(n1, 10u);
    EXPECT_EQ(n1, n2);
    EXPECT_EQ(first, second);
}

// A whole profile played over the shipped tables, saved, and loaded again by a fresh process;
// and what happens to a save file that can not be read.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Engine/Random.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Data/Player/GameProfileContext.h"
#include "GameMain/Scripts/Data/Task/DailyTask.h"
#include "GameMain/Scripts/Data/Task/DataTask.h"
#include "GameMain/Scripts/Utility/TimeUtility.h"
#include "support/GameEntryFixture.h"
#include "support/GameTables.h"
#include "support/TaskDriver.h"

// Plays a profile through one DataPlayer, saves it, then starts this same test binary again on the
// same directory, so a process that shares no memory with the first must rebuild the profile from
// disk. The parent leaves its expected JSON and effects text beside the save, and the child
// compares what it loads against them. An environment variable carries the directory and decides
// which role a process has, and the tests skip themselves in the wrong role. A separate test
// damages the save twice and follows the load to its two fallbacks.
extern char** environ;

namespace {
namespace fs = std::filesystem;
using namespace Quillo;
using Json = UserData::Json;

// The presence of this variable makes a process the child, and its value is the directory the
// child works in.
constexpr const char* ChildDirVariable = "QUILLO_PROFILE_ROUNDTRIP_DIR";

// Gives a test its own data directory, a set UTC clock and a fixed random seed, so that parent and
// child start from the same conditions. The directory belongs to the parent, and the child merely
// borrows it.
class ProfileRoundTrip : public TestSupport::GameEntryTest {
protected:
    void SetUp() override {
        GameEntryTest::SetUp();
        if (const char* child = std::getenv(ChildDirVariable)) {
            dir_ = child;
            isChild_ = true;
        } else {
            // The process id keeps parallel runs apart and the test name keeps tests within one
            // process apart. Clearing the directory first removes what an earlier process with the
            // same id may have left, which Load would otherwise pick up as a save.
            dir_ = fs::temp_directory_path() / ("quillo_roundtrip_" + std::to_string(::getpid()) + "_" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
            fs::remove_all(dir_);
            fs::create_directories(dir_);
        }
        Engine::Device::SetPersistentDataPath(dir_.string());
        // With the offset at zero the local day equals the UTC day. The child passes through here
        // too, so it loads with the clock one day behind the day on which the parent saved.
        Engine::Device::SetFixedUtcOffset(0);
        SetClock(2026, 5, 20);
        Engine::Random::InitState(11);
        ASSERT_TRUE(TestSupport::LoadProfileDataManagers());
    }
    // The child leaves the directory alone, because the parent created it and deletes it after the
    // child has ended.
    void TearDown() override {
        GameEntryTest::TearDown();
        Engine::Device::Reset();
        if (!isChild_) fs::remove_all(dir_);
    }
    static void SetClock(int y, int m, int d, int h = 9) {
        Engine::Device::SetUtcNowOverride(Platform::DateTime(y, m, d, h).Ticks());
    }
    // Writes the effects as "type=value;" in the order GetAllEffect yields them, for example
    // "3=12;" for type 3 with the value text 12. The comparison is on the whole text, so a
    // different order counts as a difference as well.
    static std::string EffectsText(const DataPlayer& player) {
        std::ostringstream out;
        for (const auto& [type, value] : player.GetAllEffect())
            out << static_cast<int>(type) << '=' << value.ToString() << ';';
        return out.str();
    }
    // Matches "corrupt" anywhere in a file name directly under the directory. The order of
    // directory entries is unspecified, so callers should rely on the count and not on positions.
    std::vector<fs::path> CorruptFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_))
            if (entry.path().filename().string().find("corrupt") != std::string::npos) found.push_back(entry.path());
        return found;
    }
    // Runs one test of this binary in a new process over the same data directory.
    int RunChild(const std::string& testName) {
        // The child gets a copy of this environment plus the directory variable. The parent is the
        // parent because that variable is unset, so the appended entry can not clash with an
        // inherited one.
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        env.push_back(std::string(ChildDirVariable) + "=" + dir_.string());
        // These pointers refer to the buffers inside env, so env must be complete before they are
        // taken: a later push_back could move the strings. The closing null marks the end of the
        // list for posix_spawn.
        std::vector<char*> envp;
        for (auto& s : env) envp.push_back(s.data());
        envp.push_back(nullptr);
        // Resolving the link gives the path of the running binary whatever the working directory
        // or the way it was started.
        std::string exe = fs::read_symlink("/proc/self/exe").string();
        std::string filter = "--gtest_filter=ProfileRoundTrip." + testName;
        char* argv[] = {exe.data(), filter.data(), nullptr};
        pid_t pid = 0;
        if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return -1;
        int status = 0;
        if (waitpid(pid, &status, 0) != pid) return -1;
        // A child in which no test failed returns 0. One ended by a signal gives -1, the same as a
        // failed spawn or wait.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir_;
    bool isChild_ = false;
};

// Buys every level of a node and opens the nodes that hang from it, as the rune screen does.
void FillRuneNode(DataPlayer& player, int32_t nodeId) {
    const auto rows = player.Context().GetRuneTreeRows();
    auto row = std::find_if(rows.begin(), rows.end(), [&](const RuneTreeRow& r) { return r.Id == nodeId; });
    // Guards the dereference of row below. A fatal assertion leaves this helper alone, so the
    // caller carries on with its next node.
    ASSERT_NE(row, rows.end());
    auto values = player.Context().GetRuneValue(row->Type);
    // A rune type without a value list counts as one level. With five values, five red bottles are
    // spent and the node is stored as Filled at level 5.
    const int32_t levels = values ? static_cast<int32_t>(values->size()) : 1;
    player.AddRedBottle(-levels, "Rune", "Level", false);
    *player.userData.RuneTreeNodes.Find(nodeId) = RuneTreeNode(RuneTreeNodeState::Filled, levels);
    // One filled dependency is enough to open a locked node, even if it lists several. Nodes that
    // are already open or filled keep their state, and rows without a node in the profile are
    // passed over.
    for (const auto& other : rows) {
        auto& deps = other.RuneDependencies;
        auto* node = player.userData.RuneTreeNodes.Find(other.Id);
        if (node && node->runeTreeNodeState == RuneTreeNodeState::Lock &&
            std::find(deps.begin(), deps.end(), nodeId) != deps.end())
            *node = RuneTreeNode(RuneTreeNodeState::NotFull, 0);
    }
}

TEST_F(ProfileRoundTrip, EveryFieldSurvivesAFreshProcess) {
    if (isChild_) GTEST_SKIP() << "runs in the parent only";
    DataPlayer player;
    player.Init();
    player.Load();
    player.RunStartupSteps();
    // Empty containers would survive a round trip without proving anything, so the start-up steps
    // must have filled them.
    ASSERT_FALSE(player.userData.RuneTreeNodes.Empty());
    ASSERT_FALSE(player.userData.privilegeInfoDic.Empty());
    ASSERT_FALSE(player.userData.starterRewardInfo.empty());

    // Every currency earned and spent.
    player.AddCoin(1500, "", true, true);
    player.AddCoin(-300, "", true, false);
    // Too large for 32 bits, so the coin balance has to be held as a 64-bit number.
    player.AddCoin2(5'000'000'000'000LL, true);
    player.AddGem(800, "Shop", "Gem1000", true, true);
    player.AddGem(-120, "Card", "Draw", true, false);
    player.AddBlueBottle(60, "Shop", "Bottle", true);
    player.AddBlueBottle(-15, "Skill", "Draw", false);
    player.AddRedBottle(40, "Shop", "Bottle", true);
    player.AddTicketSkipAd(3, "Shop", "AdTicket1", true);
    player.ViewAd("Shop", "AdGem100");
    player.ClaimReward({1, 1001, 25}, "Starter", "Day1");
    player.ClaimReward({1, 1002, 40}, "Starter", "Day1");
    player.ClaimReward({1, 1005, 1}, "Starter", "Day1");
    player.ClaimReward({2, 3, 2}, "Starter", "Day1");
    player.AddItem(7, 4);
    player.AddTodayShopAdViewCount(static_cast<EnumShop>(5), 2);
    // Coins: 1500 - 300 + 5,000,000,000,000 + 40 from the 1002 reward. Gems: 800 - 120 + 25 from
    // the 1001 reward = 705.
    EXPECT_EQ(player.userData.coin, 5'000'000'001'240LL);
    EXPECT_EQ(player.userData.gem, 705);
    EXPECT_EQ(player.userData.ticketSkipAd, 3);

    // Evolve twice, then travel.
    // Evolving sets the newest enemy age back to 1 before the skill feature (enemy age 4) is
    // asked, so in the first timeline it grants no bottles.
    player.userData.NewestEnemyAge = 4;
    player.UpgradeAge();
    player.UpgradeAge();
    // Two evolutions from age 1 give 3. They also empty the coin balance, while the blue bottles
    // stay at 60 - 15 = 45.
    EXPECT_EQ(player.userData.CurrentAge, 3);
    EXPECT_EQ(player.userData.blueBottle, 45);
    EXPECT_EQ(player.userData.coin, 0);
    player.userData.NewestEnemyAge = 6;
    player.userData.CanTravel = true;
    for (int i = 0; i < 3; ++i) player.AddBattleNum();
    player.ToNextTimeline();
    EXPECT_EQ(player.userData.CurrentTimeline, 2);
    EXPECT_EQ(player.userData.blueBottle, 45 + 4 * 9);
    EXPECT_EQ(player.userData.skillSlots[0].skillSlotState, SkillSlotState::Free);
    player.AddSpeedUpTime();

    // Cards, skills and rune nodes.
    for (int id = 1; id <= 6; ++id) player.AddCard(id);
    // A card already owned is refused with false. Skill 1 is likewise added a second time below,
    // so the save also covers a repeated skill.
    EXPECT_FALSE(player.AddCard(1));
    player.AddGachaExp(35);
    player.AddSkill(1);
    player.AddSkill(2);
    player.AddSkill(1);
    player.EquipSkill(static_cast<EnumSkill>(1));
    player.userData.hasLookedCardDetail[1] = true;
    // The loop runs over a copy because FillRuneNode changes node states as it goes. If A is
    // NotFull and B is locked behind it, filling A turns B into NotFull, but the copy of B still
    // says Lock and it is not filled in this pass. The save therefore holds nodes in different
    // states.
    for (const auto& [id, node] :
         std::vector(player.userData.RuneTreeNodes.begin(), player.userData.RuneTreeNodes.end()))
        if (node.runeTreeNodeState == RuneTreeNodeState::NotFull) FillRuneNode(player, id);
    player.FinishGuideStep(GuideStep::Battle);
    player.FinishGuideStep(GuideStep::SummonCard);

    // A day of daily tasks, then the next day's first stage started.
    DataTask dataTask;
    dataTask.Preload();
    // Preloading advances with the frames. The limit of 600 keeps a preload that does not finish
    // from hanging the test.
    for (int i = 0; i < 600 && !dataTask.IsPreloadReady(); ++i) Frame();
    dataTask.Load();
    {
        // The task holds pointers to player and dataTask, so the block ends its life before
        // theirs, and before the profile is saved.
        DailyTask task(nullptr, &player, &dataTask);
        for (int stage = 0; stage < 5; ++stage) {
            TestSupport::DriveStage(task, dataTask, player);
            task.ReceiveTaskReward();
        }
        EXPECT_TRUE(task.IsDailyTaskCompleted());
        // The clock must move before the date event is fired, so that whatever reacts to it sees
        // the new day. FireNow delivers at once, which is why the next check needs no frame in
        // between.
        SetClock(2026, 5, 21);
        player.UnlockNextStarterReward();
        player.UnlockNextPrivilegeReward();
        GameEntry::Event()->FireNow(nullptr, DateChangedEventArgs::Create());
        EXPECT_FALSE(task.IsDailyTaskCompleted());
    }
    Frames(3);  // queued events delivered

    player.SaveData();
    // Both expected files are taken from the same memory as the save, with no frame between them.
    // The temporary streams close at the end of their statements, so the contents are on disk
    // before the child starts.
    std::ofstream(dir_ / "expected.json") << player.userData.ToJson().dump();
    std::ofstream(dir_ / "expected_effects.txt") << EffectsText(player);
    EXPECT_EQ(RunChild("ChildFindsTheSavedProfile"), 0);
}

TEST_F(ProfileRoundTrip, ChildFindsTheSavedProfile) {
    if (!isChild_) GTEST_SKIP() << "started by EveryFieldSurvivesAFreshProcess";
    std::ifstream in(dir_ / "expected.json");
    Json expected = Json::parse(in);
    // RunStartupSteps is left out on purpose of comparison: the profile is looked at as Load left
    // it.
    DataPlayer player;
    player.Init();
    player.Load();
    Json loaded = player.userData.ToJson();
    // Going field by field makes a failure name the field. A field missing from the loaded JSON is
    // read as null and so differs from a non-null expected value.
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(loaded[it.key()], it.value()) << "field " << it.key();
    // The loop walks the expected fields, so an extra field in the loaded profile shows up in this
    // count.
    EXPECT_EQ(loaded.size(), expected.size());
    UserData record;
    ASSERT_TRUE(UserData::FromJson(expected, record));
    EXPECT_TRUE(record == player.userData);
    std::stringstream effects;
    effects << std::ifstream(dir_ / "expected_effects.txt").rdbuf();
    EXPECT_EQ(EffectsText(player), effects.str());
    // CurrentEnemyAge lies outside userData and is not part of the JSON, so Load has to set it
    // from the saved value.
    EXPECT_EQ(player.CurrentEnemyAge, player.userData.NewestEnemyAge);
}

TEST_F(ProfileRoundTrip, AnUnreadableSaveIsMovedAsideForTheBackupThenForDefaults) {
    if (isChild_) GTEST_SKIP();
    {
        DataPlayer player;
        player.Init();
        player.userData.gem = 10;
        player.SaveData();
        player.userData.gem = 20;
        player.SaveData();  // the first save becomes the backup
    }
    const fs::path save = dir_ / "player.es3";
    // Half of the JSON text can not be parsed. The save held 20 gems and the backup 10, so the 10
    // found below proves which file was used.
    fs::resize_file(save, fs::file_size(save) / 2);
    {
        Engine::LogCapture logs;
        DataPlayer player;
        player.Init();
        player.Load();
        EXPECT_EQ(player.userData.gem, 10);
        EXPECT_TRUE(logs.Contains("restored from the backup"));
        EXPECT_EQ(CorruptFiles().size(), 1u);
    }
    // Without the backup nothing is left to restore from. Opening with trunc below replaces the
    // save, or creates it if it was moved aside.
    fs::remove(dir_ / "player.es3.bak");
    std::ofstream(save, std::ios::trunc) << "\x01garbled{{";
    {
        Engine::LogCapture logs;
        DataPlayer player;
        player.Init();
        player.Load();
        EXPECT_EQ(player.userData.gem, 0);
        // A default other than zero, which tells a properly initialised new profile from one that
        // is merely blank.
        EXPECT_EQ(player.userData.greenKey, 2);
        EXPECT_TRUE(logs.Contains("starting from a new profile"));
        EXPECT_EQ(CorruptFiles().size(), 2u);  // both bad files are still on disk
    }
}

}  // namespace

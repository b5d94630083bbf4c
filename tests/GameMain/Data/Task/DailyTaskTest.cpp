// The daily-task chain over the shipped Task table, on a fake clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "Engine/Random.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Data/Player/GameProfileContext.h"
#include "GameMain/Scripts/Data/Task/DailyTask.h"
#include "GameMain/Scripts/Data/Task/DataTask.h"
#include "GameMain/Scripts/Data/Task/TaskManager.h"
#include "GameMain/Scripts/DataTable/DataRows.h"
#include "GameMain/Scripts/Utility/TimeUtility.h"
#include "support/GameEntryFixture.h"
#include "support/GameTables.h"
#include "support/TaskDriver.h"

namespace {
namespace fs = std::filesystem;
using namespace Quillo;

// The shipped tables, with the level reads the tests need to choose.
struct LevelContext : GameProfileContext {
    LevelContext() : GameProfileContext(nullptr) {}
    // An empty optional falls through to the base class and its shipped tables. A value set here
    // is returned for every timeline and age.
    std::optional<int32_t> enemies;
    std::optional<std::vector<int32_t>> units, foods;
    std::optional<std::vector<int32_t>> GetLevelUnits(int32_t t, int32_t a) const override {
        return units ? units : GameProfileContext::GetLevelUnits(t, a);
    }
    std::optional<std::vector<int32_t>> GetLevelUnitFood(int32_t t, int32_t a) const override {
        return foods ? foods : GameProfileContext::GetLevelUnitFood(t, a);
    }
    std::optional<int32_t> GetMainLineEnemyCount(int32_t t, int32_t a) const override {
        return enemies ? enemies : GameProfileContext::GetMainLineEnemyCount(t, a);
    }
};

// Gives each test an empty save folder, a fixed clock, a fixed random seed, loaded task rows and a
// fresh player. A test shapes the player's data first and builds its DailyTask afterwards, because
// the constructor already decides whether to keep the stored chain or start a new one.
class DailyTaskTest : public TestSupport::GameEntryTest {
protected:
    void SetUp() override {
        GameEntryTest::SetUp();
        // Process id and test name keep tests that run in parallel out of each other's folders.
        dir_ = fs::temp_directory_path() / ("quillo_dailytask_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers of an earlier run with the same name would make Saved true from the start.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Engine::Device::SetPersistentDataPath(dir_.string());
        Engine::Device::SetFixedUtcOffset(0);
        SetClock(2026, 3, 14);
        // The fixed seed makes the task draws repeat from run to run.
        Engine::Random::InitState(7);
        ASSERT_TRUE(TestSupport::LoadDataManagers<DataLevel>());
        // This manager is a plain member of the fixture, so its phases are driven by hand, with
        // the same limited wait for the preload.
        dataTask.Preload();
        for (int i = 0; i < 600 && !dataTask.IsPreloadReady(); ++i) Frame();
        dataTask.Load();
        // Comes last, once the save folder, the clock and the tables are in place.
        player.OnInit();
    }
    void TearDown() override {
        GameEntryTest::TearDown();
        // The device settings are shared by the whole process, so the fake clock and folder must
        // not reach the next test.
        Engine::Device::Reset();
        fs::remove_all(dir_);
    }
    static void SetClock(int y, int m, int d, int h = 10) {
        Engine::Device::SetUtcNowOverride(Platform::DateTime(y, m, d, h).Ticks());
    }
    // Stays true after the first save, so a test has to check that nothing was saved before it
    // causes a save.
    bool Saved() const { return fs::exists(dir_ / "player.es3"); }
    // The id must exist in the table, as the result is dereferenced unchecked.
    const TaskData& Row(int id) { return *dataTask.GetTaskDataById(id); }
    // Today's chain holding one open stage of a Task row.
    void OpenStage(int configId, int target) {
        auto& d = player.userData.dailyTaskData;
        // With today's date on it, the chain is kept by a DailyTask built on the same day.
        d.dailyTaskDate = TimeUtility::GetNetNow().Ticks();
        d.taskStages = {TaskStage(configId, target, 0, false)};
        d.isDailyTaskCompleted = false;
    }

    fs::path dir_;
    // Declared before player, which holds its address, so it is built first and destroyed last.
    LevelContext ctx;
    DataPlayer player{&ctx};
    DataTask dataTask;
};

TEST_F(DailyTaskTest, TargetsFollowTheProgressOfTheMomentAndNeverGoNegative) {
    auto& u = player.userData;
    EXPECT_EQ(DailyTask::GetTaskTargetValue(Row(1), player), 272);  // coins, timeline 1 age 1, factor 100
    // Timeline 2, age 3 is the ninth age in a row: 2 x 6 + 3 - 6 = 9. The first expectation fits
    // the same sum, 1 x 6 + 1 - 6 = 1.
    u.CurrentTimeline = 2;
    u.CurrentAge = 3;
    EXPECT_EQ(DailyTask::GetTaskTargetValue(Row(2), player), 4896);  // (12 + 3 - 6) x 200 x 272 / 100

    ctx.enemies = 23;
    EXPECT_EQ(DailyTask::GetTaskTargetValue(Row(3), player), 12);  // 100 x (4 x 4 - 4) / 100
    // A negative result is held at 0, and a stage with target 0 can be claimed at once.
    ctx.enemies = 3;
    EXPECT_EQ(DailyTask::GetTaskTargetValue(Row(3), player), 0);  // would be -4

    EXPECT_EQ(DailyTask::GetTaskTargetValue(Row(5), player), 54);  // 0.18 x 300
    EXPECT_EQ(DailyTask::GetTaskTargetValue(Row(7), player), 1);

    // The third food is 0 to reach the division by food. Row 9 divides by the 10: 0.18 x 155 / 10
    // = 2.79, rounded to 3.
    ctx.foods = std::vector<int32_t>{10, 20, 0};
    EXPECT_EQ(DailyTask::GetTaskTargetValue(Row(9), player), 3);  // round(0.18 x 155 / 10) x 100 / 100
    Engine::LogCapture logs;
    // 0.18 x 155 / 1 = 27.9 rounds to 28, then 28 x 60 / 100 = 16.8 loses its fraction and gives
    // 16.
    EXPECT_EQ(DailyTask::GetTaskTargetValue(Row(12), player), 16);  // free unit counted as 1 food: 28 x 60 / 100
    EXPECT_TRUE(logs.Contains("counted as 1"));
}

// Walks a whole day: each round tries to claim too early, fills the stage, then claims it. Paying
// a stage opens the next until the fifth, after which the chain is marked complete.
TEST_F(DailyTaskTest, ADayOfFiveStagesPaysEachOnceAndDrawsNoSixth) {
    DailyTask task(nullptr, &player, &dataTask);
    std::set<int32_t> ids;
    int64_t expectedGems = 0;
    for (int stage = 1; stage <= 5; ++stage) {
        ASSERT_EQ(task.CurrentTaskStageIndex(), stage);
        const TaskStage* open = task.CurrentTaskStage();
        ASSERT_NE(open, nullptr);
        ids.insert(open->configId);
        task.ReceiveTaskReward();  // below target (unless 0): nothing
        // A stage with target 0 is already full, so the early claim may pay it, and only the
        // others must still be unpaid.
        if (open->targetValue > 0) {
            EXPECT_FALSE(open->isRewardSended);
        }
        TestSupport::DriveStage(task, dataTask, player);
        // Added up before the claim, while this stage is still the open one.
        expectedGems += Row(open->configId).Reward();
        task.ReceiveTaskReward();
    }
    // Five different ids show that no row is drawn twice in a day.
    EXPECT_EQ(ids.size(), 5u);
    EXPECT_TRUE(task.IsDailyTaskCompleted());
    EXPECT_EQ(player.userData.dailyTaskData.taskStages.size(), 5u);
    EXPECT_EQ(task.CurrentTaskStageIndex(), 0);
    EXPECT_EQ(player.userData.gem, expectedGems);
    task.ReceiveTaskReward();  // the last stage stays open, paid
    EXPECT_EQ(player.userData.gem, expectedGems);
    EXPECT_TRUE(Saved());
}

TEST_F(DailyTaskTest, ProgressClampsAtTheTargetAndOtherSlotsAreIgnoredUnsaved) {
    player.userData.CurrentUnitsUnlock = {true, true, true};
    // With these units, slot 2 is unit 102, so 101 and 103 must not count towards the stage.
    ctx.units = std::vector<int32_t>{101, 102, 103};
    OpenStage(11, 2);  // troops of slot 2
    DailyTask task(nullptr, &player, &dataTask);
    auto* events = GameEntry::Event();
    // FireNow calls the handlers before it returns, so the progress can be checked straight away.
    events->FireNow(nullptr, SendTroopEventArgs::Create(101));
    events->FireNow(nullptr, SendTroopEventArgs::Create(103));
    EXPECT_EQ(task.CurrentTaskStage()->progressValue, 0);
    EXPECT_FALSE(Saved());
    // Four troops against a target of 2 stop at 2.
    for (int i = 0; i < 4; ++i) events->FireNow(nullptr, SendTroopEventArgs::Create(102));
    EXPECT_EQ(task.CurrentTaskStage()->progressValue, 2);
    EXPECT_TRUE(Saved());

    OpenStage(1, 272);
    DailyTask coins(nullptr, &player, &dataTask);
    // A single drop of 1000 is cut to 272, so one large step is limited just like many small ones.
    events->FireNow(nullptr, CoinDropEventArgs::Create(1000, {}));
    EXPECT_EQ(coins.CurrentTaskStage()->progressValue, 272);
}

TEST_F(DailyTaskTest, TheSameDayOfALaterMonthStartsANewChain) {
    OpenStage(1, 272);
    player.userData.dailyTaskData.taskStages[0].progressValue = 100;
    // The clock moves after the chain was stamped and before the task is built. Both dates are the
    // 14th, so comparing only the day of the month would keep the old chain and its progress of
    // 100.
    SetClock(2026, 4, 14);
    DailyTask task(nullptr, &player, &dataTask);
    ASSERT_EQ(player.userData.dailyTaskData.taskStages.size(), 1u);
    EXPECT_EQ(task.CurrentTaskStage()->progressValue, 0);
    EXPECT_EQ(Platform::DateTime(player.userData.dailyTaskData.dailyTaskDate).Month(), 4);
}

TEST_F(DailyTaskTest, AChainCompleteAtStartStillFollowsTheDayChange) {
    auto& d = player.userData.dailyTaskData;
    d.dailyTaskDate = TimeUtility::GetNetNow().Ticks();
    d.taskStages = {TaskStage(1, 0, 0, true), TaskStage(2, 0, 0, true), TaskStage(3, 0, 0, true),
                    TaskStage(4, 0, 0, true), TaskStage(5, 0, 0, true)};
    d.isDailyTaskCompleted = true;
    // A finished chain has no current stage, yet the task must still listen for the date change.
    DailyTask task(nullptr, &player, &dataTask);
    EXPECT_EQ(task.CurrentTaskStage(), nullptr);

    // The clock has to move before the event, since the new chain is stamped with the current
    // time.
    SetClock(2026, 3, 15);
    GameEntry::Event()->FireNow(nullptr, DateChangedEventArgs::Create());
    // d refers to the player's own data, so it shows the new chain without being fetched again.
    ASSERT_EQ(d.taskStages.size(), 1u);
    EXPECT_FALSE(task.IsDailyTaskCompleted());
    EXPECT_GT(d.taskStages[0].configId, 5);  // yesterday's rows are left out
    EXPECT_EQ(Platform::DateTime(d.dailyTaskDate).Day(), 15);
    EXPECT_EQ(task.CurrentTaskStageIndex(), 1);
}

TEST_F(DailyTaskTest, WithNoCandidateLeftTheChainIsDoneForTheDay) {
    int32_t configId = -1;
    std::vector<int32_t> all;
    for (const auto& [id, row] : dataTask.GetAllTaskData()) all.push_back(id);
    // With every row excluded the call returns false and still writes 0, which the starting value
    // of -1 makes visible.
    EXPECT_FALSE(dataTask.TryGetNewActiveTaskId(all, configId, {true, true, true}));
    EXPECT_EQ(configId, 0);

    // Yesterday's list names every row: the day change finds nothing new.
    auto& d = player.userData.dailyTaskData;
    d.dailyTaskDate = TimeUtility::GetNetNow().Ticks();
    for (int32_t id : all) d.taskStages.emplace_back(id, 0, 0, true);
    DailyTask task(nullptr, &player, &dataTask);
    Engine::LogCapture logs;
    // The clock has not moved: the event alone makes the task start the change of day.
    GameEntry::Event()->FireNow(nullptr, DateChangedEventArgs::Create());
    EXPECT_TRUE(logs.Contains("xx"));
    EXPECT_TRUE(task.IsDailyTaskCompleted());
    // Yesterday's stages are dropped even though nothing replaces them, and the completed flag
    // then stands for an empty chain.
    EXPECT_TRUE(d.taskStages.empty());
    EXPECT_EQ(task.CurrentTaskStage(), nullptr);
    task.ReceiveTaskReward();  // logs, pays nothing
    EXPECT_EQ(player.userData.gem, 0);
}

TEST_F(DailyTaskTest, TheHolderNeedsTheTaskManagerRegistered) {
    // Drops an instance that may already exist, so that Instance has to build one and run its
    // check.
    TaskManager::DestroyInstance();
    try {
        TaskManager::Instance();
        FAIL() << "no data component, no Task manager";
    } catch (const GameFramework::GameFrameworkException& e) {
        EXPECT_STREQ(e.what(), "TaskManager do not have dataTask");
    }
}

}  // namespace

// The daily-task popup: what a stage shows, the claim that pays once, the close when the day's
// chain is complete, the redraw in a new language, and the texts of troop tasks.
#include "Engine/UI/Animator.h"
#include "GameMain/Scripts/Data/Task/DailyTask.h"
#include "GameMain/Scripts/Data/Task/DataTask.h"
#include "GameMain/Scripts/UI/UIDailyTaskForm.h"
#include "ScreensFixture.h"

using namespace Quillo;
using namespace QuilloTest;

namespace {

// Task rows of the shipped table: 3 "Defeat enemies {0}", 10 "Send {1} {0}" (unit slot 1).
constexpr int kKillTask = 3;
// This row's text has a second mark, {1}, which is filled with the name of the unit in the row's
// slot.
constexpr int kTroopSlotTask = 10;

// Writes the day's chain straight into the player data, opens the popup on it and reads the
// labels, backgrounds and animator back by name. The popup and the tests share the same DailyTask,
// so a claim made in one is seen in the other.
class DailyTaskFormTest : public ScreensTest {
protected:
    // The task is fetched after the base SetUp, and a failed assertion here keeps the test body
    // from running on a null task.
    void SetUp() override {
        ScreensTest::SetUp();
        task = TaskManager::Instance().GetDailyTask();
        ASSERT_NE(task, nullptr);
    }
    // The chain with `paid` stages paid and the open one at progress / target of a Task row.
    void SetChain(int paid, int configId, int progress, int target) {
        // Rebuilds the list from nothing. SetChain(1, kKillTask, 3, 10) leaves one paid stage at
        // 10/10 and an open one at 3/10, which the popup titles 2/5.
        auto& stages = player->userData.dailyTaskData.taskStages;
        stages.clear();
        for (int i = 0; i < paid; ++i) stages.emplace_back(kKillTask, 10, 10, true);
        // A stage takes the target before the progress, the reverse of this helper's own
        // parameters. Both are ints, so swapping them would compile.
        stages.emplace_back(configId, target, progress, false);
        player->userData.dailyTaskData.isDailyTaskCompleted = false;
        // The result is not needed; the call has the task work out its current stage from the new
        // list before a popup opens.
        task->CurrentTaskStageIndex();
    }
    // Looks a component up by its layout name. Callers use the result at once, so the name has to
    // exist in the popup's layout with that type.
    template <class T>
    T* Child(UIDailyTaskForm* f, const std::string& name) {
        return f->gameObject()->GetComponent<UIBehavior>()->Find<T>(name);
    }
    std::string Label(UIDailyTaskForm* f, const char* name) { return Child<Engine::Text>(f, name)->text(); }
    bool Active(UIDailyTaskForm* f, const char* name) {
        auto* go = f->gameObject()->GetComponent<UIBehavior>()->FindGameObject(name);
        return go && go->activeSelf();
    }
    // The animator's flag is what sets the card jumping; it is on while a finished stage waits for
    // its claim.
    bool Jump(UIDailyTaskForm* f) { return Child<Engine::Animator>(f, "Root")->GetBool("jump"); }
    DailyTask* task = nullptr;
};

TEST_F(DailyTaskFormTest, AStageInProgressShowsItsNumberTextAndReward) {
    SetChain(1, kKillTask, 3, 10);
    auto* f = Open<UIDailyTaskForm>(EnumUIForm::UIDailyTaskForm);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Label(f, "taskTitle"), "Daily task 2/5");
    EXPECT_EQ(Label(f, "taskDesc"), "Defeat enemies 3/10");
    const TaskData* row = GameEntry::Data()->GetData<DataTask>()->GetTaskDataById(kKillTask);
    EXPECT_EQ(Label(f, "rewardCount"), std::to_string(row->Reward()));
    EXPECT_EQ(Child<Engine::Image>(f, "rewardIcon")->spriteName, "Icons/icon_baoshi_xiao");
    EXPECT_TRUE(Active(f, "bg_normal"));
    EXPECT_FALSE(Active(f, "bg_highLight"));
    EXPECT_FALSE(Jump(f));
    // The claim of a stage that is not done can not be pressed, and pays nothing if it arrives.
    const int32_t gems = player->userData.gem;
    EXPECT_FALSE(Child<Engine::Button>(f, "receiveBtn")->IsInteractable());
    // Calls the handler although the button is off, so the claim itself has to check that 3 of 10
    // is not enough.
    f->OnClickReceiveReward();
    Frames(2);
    EXPECT_EQ(player->userData.gem, gems);

    // Changing the language does not redraw anything by itself here; the event fired next tells
    // the open popup to write its texts again, with the numbers kept.
    Platform::LocalizationPackage::SetCurrentLanguage(Platform::PackageLanguage::Portuguese);
    Fire(LanguageChangeEventArgs::Create());
    Frames(2);
    EXPECT_TRUE(IsOpen(EnumUIForm::UIDailyTaskForm));
    EXPECT_EQ(Label(f, "taskTitle"), "Tarefa diária 2/5");
    EXPECT_EQ(Label(f, "taskDesc"), "Derrote inimigos 3/10");
}

TEST_F(DailyTaskFormTest, ADoneStageIsClaimedOnceAndTheNextStageShows) {
    SetChain(1, kKillTask, 10, 10);
    auto* f = Open<UIDailyTaskForm>(EnumUIForm::UIDailyTaskForm);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(Active(f, "bg_highLight"));
    EXPECT_TRUE(Jump(f));
    const int32_t reward = GameEntry::Data()->GetData<DataTask>()->GetTaskDataById(kKillTask)->Reward();
    // Read before the press, so the payment can be checked as an exact difference.
    const int32_t gems = player->userData.gem;
    auto* claim = Child<Engine::Button>(f, "receiveBtn");
    ASSERT_TRUE(Press(claim));
    // The second press comes before a frame has run. Its return value does not matter, but the
    // gems may grow by one reward and no more.
    Press(claim);
    Frames(4);
    EXPECT_EQ(player->userData.gem, gems + reward);
    EXPECT_TRUE(IsOpen(EnumUIForm::UIItemsFlyForm));
    EXPECT_TRUE(IsOpen(EnumUIForm::UIDailyTaskForm));
    EXPECT_EQ(Label(f, "taskTitle"), "Daily task 3/5");
    // SetChain made just two stages, so the third one shown here is the product of the claim. It
    // starts at 0 progress and the card stops jumping.
    ASSERT_NE(f->Shown(), nullptr);
    EXPECT_EQ(f->Shown()->progressValue, 0);
    EXPECT_FALSE(Jump(f));
}

TEST_F(DailyTaskFormTest, ClaimingTheFifthStageClosesThePopup) {
    // Four paid stages make the open one the fifth and last of the day, so no next stage can
    // follow its claim.
    SetChain(4, kKillTask, 10, 10);
    auto* f = Open<UIDailyTaskForm>(EnumUIForm::UIDailyTaskForm);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Label(f, "taskTitle"), "Daily task 5/5");
    ASSERT_TRUE(Press(Child<Engine::Button>(f, "receiveBtn")));
    Frames(4);
    EXPECT_TRUE(task->IsDailyTaskCompleted());
    EXPECT_FALSE(IsOpen(EnumUIForm::UIDailyTaskForm));
}

TEST_F(DailyTaskFormTest, AnotherPageClosesThePopup) {
    SetChain(0, kKillTask, 0, 10);
    ASSERT_NE(Open<UIDailyTaskForm>(EnumUIForm::UIDailyTaskForm), nullptr);
    // The popup belongs to the battle tab: choosing that tab again leaves it open, choosing
    // another one closes it.
    Fire(MainFormTogglesEventArgs::Create(MainFormToggleType::Battle));
    Frames(2);
    EXPECT_TRUE(IsOpen(EnumUIForm::UIDailyTaskForm));
    Fire(MainFormTogglesEventArgs::Create(MainFormToggleType::Upgrade));
    Frames(2);
    EXPECT_FALSE(IsOpen(EnumUIForm::UIDailyTaskForm));
}

TEST_F(DailyTaskFormTest, ATroopTaskNamesTheUnitOfItsSlotAndAnUnknownSlotIsLeftAlone) {
    SetChain(0, kTroopSlotTask, 4, 100);
    auto* f = Open<UIDailyTaskForm>(EnumUIForm::UIDailyTaskForm);
    ASSERT_NE(f, nullptr);
    // The unit's name depends on the tables, so the text is checked in parts: the slot mark is
    // gone and the progress is filled in.
    const std::string text = Label(f, "taskDesc");
    EXPECT_EQ(text.find("{1}"), std::string::npos) << text;
    EXPECT_NE(text.find("4/100"), std::string::npos) << text;

    // A slot outside the age's three units keeps the slot mark instead of reading past the list.
    const TaskStage stage(kTroopSlotTask, 100, 4, false);
    // The arguments are the target and then the slot, with slots counted from 1 to 3. For 0, 4 and
    // -7 the {1} stays as it is, while {0} still becomes 4/100.
    for (int32_t slot : {0, 4, -7})
        EXPECT_EQ(f->TaskText("Send {1} {0}", 5, {100, slot}, stage), "Send {1} 4/100") << slot;
    // A text without {1} has no use for the slot, so even -1 changes nothing.
    EXPECT_EQ(f->TaskText("Send troops {0}", 5, {100, -1}, stage), "Send troops 4/100");
    // The argument list ends after the target. The missing slot is handled like an unknown one.
    EXPECT_EQ(f->TaskText("Send {1} {0}", 5, {100}, stage), "Send {1} 4/100");
}

#if defined(QUILLO_DEBUG_BUILD)
// 10000 is the largest count taken. Signs, leading spaces, trailing letters, empty text and
// numbers too long for an int all give 0, so a typed 0 and a refused text look the same to the
// caller.
TEST(DailyTaskDebugCounts, TypedCountsParseAsWholeNumbersInRange) {
    struct {
        const char* typed;
        int expected;
    } cases[] = {{"5", 5}, {"0", 0},     {"10000", 10000}, {"10001", 0},         {"-3", 0},
                 {"", 0},  {"12abc", 0}, {" 7", 0},        {"99999999999999", 0}};
    for (auto& c : cases) EXPECT_EQ(UIDailyTaskForm::ParseDebugCount(c.typed), c.expected) << '"' << c.typed << '"';
}
#endif

}  // namespace

// The table-driven tutorial runner: which group starts, numbered handlers, waiting steps.
#include <gtest/gtest.h>

#include "GameMain/Data/GameDataFixture.h"
#include "GameMain/Scripts/Data/Guide/DataGuide.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/UI/UIGuideBase.h"

using namespace Quillo;

namespace {

// Writes guide table rows as text, loads them into the guide data and lets the tutorial runner
// walk its groups over them. Each test adds its rows and loads the manager first, marks any
// finished group on the player, and only then calls CheckGuideGroup, which reads both. The outcome
// shows in the runner's GroupId and index and in the player's guide record.
std::string Step(int id, int group, int prev, int funcId, const char* form = "UIGuideMainForm", int toNext = 1) {
    return "\t" + std::to_string(id) + "\tc\t" + std::to_string(group) + "\t" + std::to_string(prev) + "\t2\t" +
           std::to_string(toNext) + "\t0\t0\thint\t0\t200\t200\t" + form + "\t" + std::to_string(funcId) + "\t0\t0\t0";
}

class GuideRunnerTest : public QuilloTest::GameDataTest {
protected:
    UIGuideMainForm* Runner(std::vector<int> groups) {
        auto* r = Engine::GameObject::Create("UIMainForm")->AddComponent<UIGuideMainForm>();
        r->GuideGroups = std::move(groups);
        r->dataPlayer = &player;
        r->dataGuide = &guide;
        return r;
    }
    DataPlayer player;
    DataGuide guide;
};

TEST_F(GuideRunnerTest, TheFirstUnfinishedGroupStartsWhenItsPreviousGroupIsDone) {
    AddTable<DRGuide>({Step(1001, 10, 0, 3), Step(2001, 20, 10, 1), Step(2002, 20, 10, 3)});
    LoadManager(guide);
    player.AddGuideGroupFinish(10);
    auto* r = Runner({10, 20});
    r->CheckGuideGroup();
    // Step 2001 runs Execute1 (next step); 2002's handler does nothing, so the group waits there.
    EXPECT_EQ(r->GroupId, 20);
    // The index counts from 0 within the group, so 1 is step 2002, while the log holds 2001, the
    // last step completed.
    EXPECT_EQ(r->index, 1);
    EXPECT_EQ(player.GetGuideLogId(20), 2001);
    EXPECT_FALSE(player.GuideGroupIsFinish(20));
}

TEST_F(GuideRunnerTest, AnUnfinishedGroupWhosePreviousIsOpenStopsTheWalk) {
    // Group 10 waits for group 5, which is not finished. Group 20 needs nothing, yet it must not
    // start either.
    AddTable<DRGuide>({Step(1001, 10, 5, 1), Step(2001, 20, 0, 1)});
    LoadManager(guide);
    auto* r = Runner({10, 20});
    r->CheckGuideGroup();
    EXPECT_EQ(r->GroupId, 0);
    EXPECT_FALSE(player.GuideGroupIsFinish(10));
    EXPECT_FALSE(player.GuideGroupIsFinish(20));
}

TEST_F(GuideRunnerTest, StepsForOtherScreensAreSkippedAndFinishingTheLastFinishesTheGroup) {
    // Step 1001 names another form, so 1002 is the only one to run, and its handler moves past the
    // end of the group.
    AddTable<DRGuide>({Step(1001, 10, 0, 3, "UIUpgradeForm"), Step(1002, 10, 0, 1)});
    LoadManager(guide);
    auto* r = Runner({10});
    r->CheckGuideGroup();
    EXPECT_TRUE(player.GuideGroupIsFinish(10));
    EXPECT_EQ(r->GroupId, 0);  // the walk found nothing more to start
}

}  // namespace

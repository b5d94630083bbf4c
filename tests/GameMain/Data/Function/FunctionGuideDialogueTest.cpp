// Feature gates, tutorial groups and dialogue lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameMain/Data/GameDataFixture.h"
#include "GameMain/Scripts/Data/Dialogue/DataDialogue.h"
#include "GameMain/Scripts/Data/Function/DataFunction.h"
#include "GameMain/Scripts/Data/Guide/DataGuide.h"

using namespace Quillo;

namespace {

std::string GuideRow(int id, int group, int prevGroup) {
    return "\t" + std::to_string(id) + "\tc\t" + std::to_string(group) + "\t" + std::to_string(prevGroup) +
           "\t1\t0\t0\t0\thint\t300\t200\t100\tUIMainForm\t3\t0.5\t0\t0";
}

}  // namespace

class GateDataTest : public QuilloTest::GameDataTest {};

TEST_F(GateDataTest, FunctionRowsByEnumFunction) {
    // The row id is the number of the enum value, so Skill_Unlock finds row 15 and Card_Show row
    // 9. The last two cells are type and value: 1 is Age with value 4, 3 is BattleNum with value
    // 2.
    AddTable<DRFunction>({"\t15\tc\tSkill_Unlock\t1\t4", "\t9\tc\tCard_Show\t3\t2"});
    DataFunction data;
    LoadManager(data);
    const FunctionData* skill = data.GetFunctionData(EnumFunction::Skill_Unlock);
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(static_cast<FunctionCheckType>(skill->Type()), FunctionCheckType::Age);
    EXPECT_EQ(skill->Value(), 4);
    EXPECT_EQ(static_cast<FunctionCheckType>(data.GetFunctionData(EnumFunction::Card_Show)->Type()),
              FunctionCheckType::BattleNum);
    EXPECT_EQ(data.GetFunctionData(EnumFunction::Card_Unlock), nullptr);
}

TEST_F(GateDataTest, GuideGroupsSortTheirStepsAndTakeThePreviousGroupFromTheFirstRow) {
    // The rows are out of order on purpose, and the rows of one group disagree about the previous
    // group, so the checks below can tell table order from id order.
    AddTable<DRGuide>(
        {GuideRow(12, 1, 0), GuideRow(10, 1, 5), GuideRow(11, 1, 5), GuideRow(21, 2, 1), GuideRow(20, 2, 3)});
    DataGuide data;
    LoadManager(data);
    ASSERT_NE(data.GetGroup(1), nullptr);
    EXPECT_EQ(*data.GetGroup(1), (std::vector<int>{10, 11, 12}));
    EXPECT_EQ(data.GetGroup(3), nullptr);
    EXPECT_EQ(data.GetGuideIdByGroupIndex(1, 0), 10);
    EXPECT_EQ(data.GetGuideIdByGroupIndex(1, 2), 12);
    // Past the end, below zero or in an unknown group, the result is 0 rather than an exception.
    EXPECT_EQ(data.GetGuideIdByGroupIndex(1, 3), 0);
    EXPECT_EQ(data.GetGuideIdByGroupIndex(1, -1), 0);
    EXPECT_EQ(data.GetGuideIdByGroupIndex(9, 0), 0);
    EXPECT_EQ(data.GetGuideDataByGroupIndex(2, 0)->Id(), 20);
    EXPECT_EQ(data.GetGuideDataByGroupIndex(2, 5), nullptr);
    // The first row in table order decides, even when its id is the larger.
    EXPECT_EQ(data.GetPrevGroup(1), 0);
    // Row 21 comes first in the table and says 1, ahead of row 20 with 3. The value therefore has
    // to be taken in table order, not from the sorted steps.
    EXPECT_EQ(data.GetPrevGroup(2), 1);
    // An unknown group gives -1, which keeps it apart from the 0 that group 1 has in its row.
    EXPECT_EQ(data.GetPrevGroup(3), -1);
    // The full list keeps the table's order; the sorting applies within a group's steps.
    EXPECT_EQ(data.GetAllData(), (std::vector<int>{12, 10, 11, 21, 20}));
    EXPECT_EQ(data.GetGuideData(10)->DelayTime(), 0.5f);
}

TEST_F(GateDataTest, DialogueLinesByDialogueAscending) {
    AddTable<DRDialogue>({"\t103\tc\t1\tLine_3\t0\t1", "\t101\tc\t1\tLine_1\t1\t0", "\t201\tc\t2\tLine_2\t1\t0"});
    // The dialogue row holds a key, not the text itself. Line_1 is given a translation so that
    // Dialog() can return "Hello".
    ASSERT_TRUE(GameEntry::Localization()->AddRawString("Line_1", "Hello"));
    DataDialogue data;
    LoadManager(data);
    ASSERT_NE(data.GetDialogByDialogId(1), nullptr);
    EXPECT_EQ(*data.GetDialogByDialogId(1), (std::vector<int>{101, 103}));
    EXPECT_EQ(data.GetDialogByDialogId(3), nullptr);
    EXPECT_EQ(data.GetDialogueData(101)->Dialog(), "Hello");
    EXPECT_EQ(data.GetDialogueData(101)->IDialogIdd(), 1);
    EXPECT_EQ(data.GetDialogueData(999), nullptr);
}

TEST_F(GateDataTest, MissingTablesUseTheirOwnMessages) {
    DataFunction function;
    DataGuide guide;
    DataDialogue dialogue;
    // No table was added, so each load has to throw. The texts differ in form, the first with the
    // bare table name and the others with the DR prefix, and are compared exactly.
    EXPECT_EQ(MessageOf([&] { LoadManager(function); }), "Can not get data table Function");
    EXPECT_EQ(MessageOf([&] { LoadManager(guide); }), "Can not get data table DRGuide");
    EXPECT_EQ(MessageOf([&] { LoadManager(dialogue); }), "Can not get data table DRDialogue");
}

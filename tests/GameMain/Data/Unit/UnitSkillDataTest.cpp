// Unit and skill data: the 0.47 distance scale, the skill look-ups and the ascension factor.
#include <gtest/gtest.h>

#include <string>

#include "GameMain/Data/GameDataFixture.h"
#include "GameMain/Scripts/Data/Skill/DataSkill.h"
#include "GameMain/Scripts/Data/Unit/DataUnit.h"

using namespace Quillo;

namespace {

// Speed, explosion radius, move speed, attack range; the unscaled columns get recognisable values.
std::string UnitRow(int id, int speed, const char* radius, const char* move, const char* range) {
    // The columns are positional and must match the order DRUnit reads. The distances come in as
    // text, so the row holds exactly the digits the test wrote.
    return "\t" + std::to_string(id) + "\tc\tClubman\tUnit_Name\tsprite\tspine\t2\t1\t200000\t0\t" +
           std::to_string(speed) + "\t1\t360\t1\t" + radius + "\t0.5\t" + move + "\t1.25\t12\t" + range +
           "\t0.8\t1\t3\t4\thit\t1\t2\t1.6";
}

}  // namespace

class DataUnitTest : public QuilloTest::GameDataTest {};

TEST_F(DataUnitTest, DistancesAndSpeedsAreScaledBy047InSinglePrecision) {
    // The second row uses factors such as 0.9 that have no exact binary form, where float and
    // double products can part.
    AddTable<DRUnit>({UnitRow(10101, 10, "2", "2.5", "0"), UnitRow(10102, 3, "1.7", "0.9", "4")});
    DataUnit data;
    LoadManager(data);
    const UnitData* u = data.GetUnitData(10101);
    ASSERT_NE(u, nullptr);
    // Compared exactly against the same float product. The next line allows for rounding, as that
    // product need not be the float nearest to 4.7.
    EXPECT_EQ(u->Speed(), 10.0f * 0.47f);
    EXPECT_FLOAT_EQ(u->Speed(), 4.7f);
    EXPECT_EQ(u->MoveSpeed(), 2.5f * 0.47f);
    EXPECT_EQ(u->MoveSpeed(), 1.175f);
    EXPECT_EQ(u->AttackRange(), 0.0f);
    EXPECT_EQ(u->ImpactExplosionRadius(), 2.0f * 0.47f);
    // Single precision throughout: the double product would differ in the last bits.
    const UnitData* v = data.GetUnitData(10102);
    EXPECT_EQ(v->MoveSpeed(), static_cast<float>(0.9f * 0.47f));
    EXPECT_EQ(v->AttackRange(), 4.0f * 0.47f);
    EXPECT_EQ(v->Speed(), 3.0f * 0.47f);
    // Not scaled.
    EXPECT_EQ(u->Damage(), 1.25f);
    EXPECT_EQ(u->AttackDuration(), 0.8f);
    EXPECT_EQ(u->ImpactExplosionDamageMulti(), 0.5f);
    EXPECT_EQ(u->ModelHeight(), 1.6f);
    EXPECT_EQ(u->Hp(), 12);
    EXPECT_EQ(u->Type(), 2);
    EXPECT_EQ(u->HitEffect(), "hit");
    EXPECT_EQ(data.GetUnitData(1), nullptr);
    EXPECT_EQ(data.GetAllData().Count(), 2);
}

// Each test starts from freshly loaded skill tables that contain repeated pairs on purpose.
class DataSkillTest : public QuilloTest::GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        AddTable<DRSkill>({"\t1\tc\tFreeze\tSkill_Name_1\ticon_freeze\t1\tSkill_Desc_1"});
        // Columns are row id, skill, level, count and value. Rows 102 and 103 share skill 1, level
        // 2, and differ in their values, so the test can tell which one is found.
        AddTable<DRSkillLevel>(
            {"\t101\t1\t1\t2\t3.5", "\t102\t1\t2\t4\t4", "\t103\t1\t2\t9\t9", "\t201\t2\t1\t2\t1.1"});
        // Row 902 repeats the type and level of row 102 in the same way.
        AddTable<DRSkillPassive>(
            {"\t101\t1\t1\t1.01\t1.02\t1.03", "\t102\t1\t2\t1.1\t1.2\t1.3", "\t902\t1\t2\t5\t5\t5"});
        LoadManager(data);
    }
    DataSkill data;
};

TEST_F(DataSkillTest, LevelAndPassiveRowsByPairFirstRowWins) {
    ASSERT_NE(data.GetSkillLevelData(1, 2), nullptr);
    // Id 102 shows that the earlier of the two matching rows is returned.
    EXPECT_EQ(data.GetSkillLevelData(1, 2)->Id(), 102);
    EXPECT_EQ(data.GetSkillLevelData(1, 2)->Count(), 4);
    // Skill 2 has no row in the skill table, so the level look-up works from the level rows alone.
    EXPECT_EQ(data.GetSkillLevelData(2, 1)->Value(), 1.1f);
    EXPECT_EQ(data.GetSkillLevelData(1, 3), nullptr);  // beyond the last level
    EXPECT_EQ(data.GetSkillLevelData(3, 1), nullptr);
    ASSERT_NE(data.GetSkillPassiveData(1, 2), nullptr);
    EXPECT_EQ(data.GetSkillPassiveData(1, 2)->Id(), 102);
    EXPECT_EQ(data.GetSkillPassiveData(7, 1), nullptr);
    EXPECT_EQ(data.GetSkillData(1)->PassiveType(), 1);
    EXPECT_EQ(data.GetSkillData(8), nullptr);
}

TEST_F(DataSkillTest, AscensionOutsideOneToThreeIsOne) {
    const SkillPassiveData* p = data.GetSkillPassiveData(1, 2);
    ASSERT_NE(p, nullptr);
    // A factor of 1 leaves a multiplied value unchanged, so a level below 1 or above 3 has no
    // effect and needs no check by the caller.
    EXPECT_EQ(p->GetAscensionLevel(0), 1.0f);
    EXPECT_EQ(p->GetAscensionLevel(4), 1.0f);
    EXPECT_EQ(p->GetAscensionLevel(-1), 1.0f);
    // Levels 1 to 3 pick the last three columns of row 102 in order, so level 2 gives 1.2.
    EXPECT_EQ(p->GetAscensionLevel(1), 1.1f);
    EXPECT_EQ(p->GetAscensionLevel(2), 1.2f);
    EXPECT_EQ(p->GetAscensionLevel(3), 1.3f);
}

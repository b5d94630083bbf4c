// Card bonuses at their reference values, the best-draw test and the rune tree.
#include <gtest/gtest.h>

#include <string>

#include "GameMain/Data/GameDataFixture.h"
#include "GameMain/Scripts/Data/Card/DataCard.h"
#include "GameMain/Scripts/Data/Gacha/DataGacha.h"
#include "GameMain/Scripts/Data/Rune/DataRune.h"

using namespace Quillo;

namespace {

// The leading tab leaves the first column empty. The rarity chooses which factor of the level row
// applies, and effects is a comma list of effect type numbers.
std::string CardRow(int id, int rarity, const char* effects) {
    return "\t" + std::to_string(id) + "\tCard_Name\tCard_Desc\ticon\t" + std::to_string(rarity) + "\t" + effects +
           "\tCard_Effect";
}

// The last four cells are the factors for rarities 1 to 4: 1.07, 1.15, 1.3 and 0.995. They are the
// same at each level, so differences between levels come from the curves alone.
std::string CardLevelRow(int level) {
    return "\t" + std::to_string(level) + "\t" + std::to_string(level) + "\t1.07\t1.15\t1.3\t0.995";
}

// Finds an effect by its number, whatever its position. An absent effect is recorded as a failure
// without ending the test, and the -1 returned then matches none of the expected values.
BigInteger Value(const DataCard::CardEffectValue& values, int effect) {
    for (const auto& [e, x] : values) {
        if (e == effect) return x;
    }
    ADD_FAILURE() << "no effect " << effect;
    return -1;
}

}  // namespace

class DataCardTest : public QuilloTest::GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        // Card 1 is the plain case; card 3 has a rarity without a factor and the unknown effect 9,
        // card 4 a factor below 1, and card 5 names the same effect twice.
        AddTable<DRCard>({CardRow(1, 2, "1,2"), CardRow(2, 1, "3,4,5"), CardRow(3, 5, "1,9"), CardRow(4, 4, "2"),
                          CardRow(5, 3, "4,4")});
        std::vector<std::string> levels;
        // Level 4 is left out on purpose, for the test of an absent level. Levels 31 and 35 are
        // there for their rounding cases.
        for (int level : {1, 2, 3, 31, 35}) levels.push_back(CardLevelRow(level));
        AddTable<DRCardLevel>(levels);
        LoadManager(data);
    }
    DataCard data;
};

TEST_F(DataCardTest, UnitBonusesTakeTheFactorOfTheRarityAsItsDecimal) {
    const auto rare = data.GetCardEffectValue(1, 1);
    ASSERT_TRUE(rare.has_value());
    ASSERT_EQ(rare->size(), 2u);
    EXPECT_EQ((*rare)[0].first, 1);  // array order
    // As a float, 1.15 lies slightly below 1.15, so (1.15f - 1) * 100 worked out in double would
    // truncate to 14. Going through the decimal gives 15.
    EXPECT_EQ(Value(*rare, 1), 15);  // 1.15f is not exactly 1.15, its decimal is
    EXPECT_EQ(Value(*rare, 2), 15);
    // A factor below 1 truncates toward zero: 0.995 -> -0.5 -> 0.
    EXPECT_EQ(Value(*data.GetCardEffectValue(4, 1), 2), 0);
    // A rarity outside 1..4 and an unknown effect type both give 0, and the entries are kept.
    const auto odd = data.GetCardEffectValue(3, 1);
    ASSERT_EQ(odd->size(), 2u);
    EXPECT_EQ(Value(*odd, 1), 0);
    EXPECT_EQ(Value(*odd, 9), 0);
}

TEST_F(DataCardTest, BaseCoinAndFoodBonusesFollowTheirCurvesIncludingTheDoubleRounding) {
    struct Case {
        int level;
        int baseHealth, coins, food;
    };
    const Case cases[] = {{1, 201, 50, 50}, {2, 306, 53, 51}, {3, 448, 57, 53}};
    for (const Case& c : cases) {
        const auto v = data.GetCardEffectValue(2, c.level);
        ASSERT_TRUE(v.has_value()) << c.level;
        EXPECT_EQ(Value(*v, 3), c.baseHealth) << c.level;
        EXPECT_EQ(Value(*v, 4), c.coins) << c.level;
        EXPECT_EQ(Value(*v, 5), c.food) << c.level;
    }
    // The figures on the right are the values before truncation: 254.99999999999997 becomes 254,
    // and taking off 100 leaves 154, where an exact 255 would give 155. In the same way food gives
    // 100, not 101. Tidier arithmetic would change these results.
    EXPECT_EQ(Value(*data.GetCardEffectValue(2, 31), 4), 154);  // 254.99999999999997
    EXPECT_EQ(Value(*data.GetCardEffectValue(2, 35), 5), 100);  // 200.99999999999997
}

TEST_F(DataCardTest, AbsentCardOrLevelGivesNothingAndARepeatedEffectKeepsTheFirst) {
    EXPECT_FALSE(data.GetCardEffectValue(99, 1).has_value());
    // The card exists but level 4 has no row, and that alone is enough for an empty result.
    EXPECT_FALSE(data.GetCardEffectValue(1, 4).has_value());
    // Captured from here because the warning is logged when the value is asked for, not when the
    // tables load.
    Engine::LogCapture log;
    const auto repeated = data.GetCardEffectValue(5, 2);
    ASSERT_EQ(repeated->size(), 1u);
    // 53 is also what card 2 gives for coins at level 2, although its rarity is 1 and this card's
    // is 3: the coin bonus does not depend on rarity.
    EXPECT_EQ(Value(*repeated, 4), 53);
    EXPECT_TRUE(log.Contains("Card 5 names effect type 4 twice"));
}

TEST(CardQuality, ColoursByQuality) {
    EXPECT_EQ(DataCard::CardQualityColor(1), "ffffff");
    EXPECT_EQ(DataCard::CardQualityColor(2), "00a1fd");
    EXPECT_EQ(DataCard::CardQualityColor(3), "8601ff");
    EXPECT_EQ(DataCard::CardQualityColor(4), "ff5f00");
    // A quality outside the known ones falls back to the white of quality 1.
    EXPECT_EQ(DataCard::CardQualityColor(0), "ffffff");
}

class DataGachaTest : public QuilloTest::GameDataTest {};

TEST_F(DataGachaTest, BestDrawTestsOnlyTheNextHigherQuality) {
    // The last four cells are the chances of the four qualities, lowest first. Row 1 stops at the
    // second quality, row 2 has all four and row 3 lacks the fourth.
    AddTable<DRGacha>({"\t1\t0\t0.8\t0.2\t0\t0", "\t2\t10\t0.5\t0.3\t0.15\t0.05", "\t3\t20\t0.5\t0.3\t0.2\t0"});
    DataGacha data;
    LoadManager(data);
    const GachaData& noEpic = *data.GetGachaData(1);
    const GachaData& all = *data.GetGachaData(2);
    const GachaData& noLegend = *data.GetGachaData(3);
    EXPECT_TRUE(DataGacha::CheckGachaResultIsSSR(all, Quality::Legendary));
    // Epic is not the best draw here, because the next quality still has a chance of 0.05. In row
    // 3 that chance is 0, so there the same Epic counts as best.
    EXPECT_FALSE(DataGacha::CheckGachaResultIsSSR(all, Quality::Epic));
    EXPECT_TRUE(DataGacha::CheckGachaResultIsSSR(noLegend, Quality::Epic));
    EXPECT_TRUE(DataGacha::CheckGachaResultIsSSR(noEpic, Quality::Rare));
    EXPECT_FALSE(DataGacha::CheckGachaResultIsSSR(noLegend, Quality::Rare));  // Chance4 0 does not matter
    EXPECT_FALSE(DataGacha::CheckGachaResultIsSSR(noEpic, Quality::Common));
    EXPECT_EQ(all.Chance4(), 0.05f);
    EXPECT_EQ(data.GetGachaData(4), nullptr);
}

class DataRuneTest : public QuilloTest::GameDataTest {};

TEST_F(DataRuneTest, RootsAreTheNodesDependingOnlyOnZero) {
    AddTable<DRRune>({"\t1\tc\tBaseHealth\tRune_Name_1\ticon\tRune_Desc_1\t1050,1100,1150"});
    // The last cell lists the nodes a node depends on, with 0 standing for none. Node 3 names 0
    // and 1, so it appears under 0 but is not a root.
    AddTable<DRRuneTree>(
        {"\t1\t1\t0\t0\t0", "\t2\t2\t1\t0\t1", "\t3\t3\t1\t1\t0,3", "\t4\t4\t0\t2\t0", "\t5\t5\t2\t0\t1,4"});
    DataRune data;
    LoadManager(data);
    EXPECT_EQ(data.GetRuneTreeRootNode(), (std::vector<int>{1, 4}));
    EXPECT_EQ(data.GetParentNode(0), (std::vector<int>{1, 3, 4}));
    // GetParentNode looks downward: it returns the nodes that name the given one as a dependency.
    // Nodes 2 and 5 both list 1; no node lists 5, so that result is empty.
    EXPECT_EQ(data.GetParentNode(1), (std::vector<int>{2, 5}));
    EXPECT_TRUE(data.GetParentNode(5).empty());
    EXPECT_EQ(data.GetRuneData(1)->Value(), (std::vector<int>{1050, 1100, 1150}));
    // Runes and tree nodes come from separate tables: node 2 exists, rune 2 does not.
    EXPECT_EQ(data.GetRuneData(2), nullptr);
    EXPECT_EQ(data.GetRuneTreeData(9), nullptr);
}

TEST(RuneTables, EveryEffectTypeHasExactlyOneRune) {
    for (int e = 1; e <= 11; ++e) {
        int found = 0;
        // Adds 1 for each matching entry, so 0 shows an effect type without a rune and 2 one that
        // is mapped twice.
        for (const auto& [effect, rune] : DataRune::EffectType2Rune) found += static_cast<int>(effect) == e;
        EXPECT_EQ(found, 1) << e;
    }
}

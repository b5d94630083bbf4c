// Level and wave data: schedule parsing, timeline folding, dungeon addressing and the manager's load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Debug.h"
#include "GameMain/Data/GameDataFixture.h"
#include "GameMain/Scripts/Data/Level/DataLevel.h"
#include "Platform/LocalizationPackage.h"

using namespace Quillo;

namespace {

// Checks how wave schedules are split into timed troops, how timelines and dungeon levels map onto
// table rows, and what DataLevel returns once its tables are loaded. Small builders write rows as
// tab-separated text; AddDefaultTables turns them into the four tables, and LoadManager then
// builds the records the lookups read. The tables have to be added before LoadManager runs,
// because a missing one makes the load throw. Expected ids and counts follow from the numbers
// placed in those rows, so a change to a builder or a default row moves expectations in several
// tests.
std::string LevelRow(int id, int timeline, int age, int wave = 1, int adFood = 150) {
    // The leading tab, the id and the "c" comment cell are the fixed start of a row. adFood is the
    // last cell and counts hundredths: 150 is read back as a multiple of 1.5.
    return "\t" + std::to_string(id) + "\tc\tLevel_Name_" + std::to_string(id) + "\tLevel_Desc\t" +
           std::to_string(timeline) + "\t" + std::to_string(age) + "\ticon\t1,2,3\tmap\tfront\tback\t" +
           std::to_string(wave) + "\t0\t3,5,7\t1\t" + std::to_string(adFood);
}

// Ten wave ids: first + 0 .. first + 9.
std::string TenWaves(int first) {
    std::string s;
    // The comma goes before each id but the first, so the list has no empty entry: 1001 gives
    // "1001,1002" and so on up to "1010".
    for (int i = 0; i < 10; ++i) s += (i ? "," : "") + std::to_string(first + i);
    return s;
}

std::string DungeonIRow(int id, const std::string& waves) {
    return "\t" + std::to_string(id) + "\tc\t1\t0\t7,8,9\t" + waves +
           "\t0\t100\t2\t100,100,100\t100,100,100\t90,90,90\t80,80,80";
}

// Unlike the other dungeon's row, this one carries a name, two word keys and the enemy age (7)
// ahead of the wave list, so the two builders can't share a layout.
std::string DungeonIIRow(int id, const std::string& waves) {
    return "\t" + std::to_string(id) + "\tc\tname\tDungeon_Name\tDungeon_Desc\t1\t7\t0\t" + waves +
           "\t100\t2\t100,100,100\t100,100,100\t90,90,90\t80,80,80";
}

}  // namespace

// A segment reads time_count_position, but the parsed pair is (position, count): "0_3_1" sends
// three troops from position 1 at time 0 and becomes {1, 3}.
TEST(WaveSchedule, ParsesSegmentsInTextOrderWithPositionFirst) {
    const auto troops = WaveData::ParseSpawnConfig("0_3_1|12.5_2_2|5_1_1|5_2_3", 7);
    ASSERT_EQ(troops.size(), 4u);
    EXPECT_EQ(troops[0].sendTime, 0.0f);
    EXPECT_EQ(troops[0].troops, (std::vector<std::pair<int, int>>{{1, 3}}));
    EXPECT_EQ(troops[1].sendTime, 12.5f);
    EXPECT_EQ(troops[1].troops, (std::vector<std::pair<int, int>>{{2, 2}}));
    // Equal send times stay separate and in text order.
    EXPECT_EQ(troops[2].sendTime, 5.0f);
    EXPECT_EQ(troops[3].sendTime, 5.0f);
    EXPECT_EQ(troops[3].troops, (std::vector<std::pair<int, int>>{{3, 2}}));
}

// One bad segment costs only itself; the good ones around it are kept. Segments are numbered from
// 1 in the warning, and the row id is the second argument of the parser.
TEST(WaveSchedule, BadSegmentsAreSkippedWithAWarningNamingRowAndSegment) {
    struct Case {
        const char* text;
        std::size_t kept;
        const char* warned;  // the segment the warning quotes
    };
    const Case cases[] = {
        {"0_3_1|", 1, "segment 2 ''"},                      // trailing "|"
        {"0_3_1|1,5_2_2|4_1_1", 2, "segment 2 '1,5_2_2'"},  // a comma is not a decimal point
        {"0_x_1|4_1_1", 1, "segment 1 '0_x_1'"},
        {"0_3|4_1_1", 1, "segment 1 '0_3'"},          // two fields
        {"0_3_1_9|4_1_1", 1, "segment 1 '0_3_1_9'"},  // four fields
        {"0_-1_1|4_1_1", 1, "segment 1 '0_-1_1'"},    // negative count
        {"0_1_0|4_1_1", 1, "segment 1 '0_1_0'"},      // positions start at 1
        {"inf_1_1|4_1_1", 1, "segment 1 'inf_1_1'"},
        {"", 0, "segment 1 ''"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the count of exactly one warning from including
        // earlier cases.
        Engine::LogCapture log;
        const auto troops = WaveData::ParseSpawnConfig(c.text, 42);
        EXPECT_EQ(troops.size(), c.kept) << c.text;
        EXPECT_TRUE(log.Contains(std::string("Table Wave row 42: send-schedule ") + c.warned)) << c.text;
        EXPECT_EQ(log.Entries().size(), 1u) << c.text;
    }
}

TEST(WaveSchedule, TimesAreReadWithAPointWhateverTheLocale) {
    // Exponent form is accepted too, so 1e1 is 10. 34.75 has an exact float value, which is why
    // plain equality works here.
    const auto troops = WaveData::ParseSpawnConfig("34.75_1_1|1e1_1_1", 1);
    ASSERT_EQ(troops.size(), 2u);
    EXPECT_EQ(troops[0].sendTime, 34.75f);
    EXPECT_EQ(troops[1].sendTime, 10.0f);
}

TEST(LevelAddressing, TimelinesFoldOntoTheSevenTableTimelines) {
    // The results fit (timeline - 1) % 7 + 1: timeline 100 gives 99 % 7 = 1, plus 1, so 2.
    // Multiples of seven stay at 7 and don't become 0.
    const std::pair<int, int> cases[] = {{1, 1}, {7, 7}, {8, 1}, {14, 7}, {15, 1}, {100, 2}};
    for (auto [timeline, folded] : cases) EXPECT_EQ(DataLevel::FoldTimeline(timeline), folded) << timeline;
}

TEST(LevelAddressing, DungeonLevelsUseTenLevelsPerRow) {
    struct Case {
        int level, row, index;
    };
    // Levels count from 1, so level 10 is the last entry of row 1 and level 11 the first of row 2.
    // Levels below 1 give row 0 and index -1, which match no row and no entry.
    const Case cases[] = {{1, 1, 0}, {10, 1, 9}, {11, 2, 0}, {100, 10, 9}, {0, 0, -1}, {-5, 0, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(DataLevel::DungeonRowId(c.level), c.row) << c.level;
        EXPECT_EQ(DataLevel::DungeonWaveIndex(c.level), c.index) << c.level;
    }
}

class DataLevelTest : public QuilloTest::GameDataTest {
protected:
    void AddDefaultTables() {
        // The ids are out of order on purpose, and rows 3 and 1 share timeline 1 and age 1, so
        // tests can tell table order from id order.
        AddTable<DRLevel>(
            {LevelRow(3, 1, 1, 11, 150), LevelRow(42, 7, 6, 12, 0), LevelRow(1, 1, 1, 13), LevelRow(2, 1, 2, 14, 125)});
        std::vector<std::string> waves;
        // These four waves send 3 + 2 = 5 enemies each.
        for (int id : {11, 12, 13, 14}) waves.push_back("\t" + std::to_string(id) + "\t0_3_1|12.5_2_2");
        // Waves 1001 to 1020 send as many troops as the id is above 1000, from position 1.
        for (int id = 1001; id <= 1020; ++id)
            waves.push_back("\t" + std::to_string(id) + "\t1_" + std::to_string(id - 1000) + "_1");
        // These schedules hold two single troops, so two enemies, and end in an empty segment that
        // causes one warning per row.
        for (int id = 2001; id <= 2010; ++id) waves.push_back("\t" + std::to_string(id) + "\t1_1_2|2_1_1|");
        AddTable<DRWave>(waves);
        // Row 10 lists only two waves, so that most of levels 91 to 100 point past its end.
        AddTable<DRDungeonI>(
            {DungeonIRow(1, TenWaves(1001)), DungeonIRow(2, TenWaves(1011)), DungeonIRow(10, "1001,1002")});
        AddTable<DRDungeonII>({DungeonIIRow(1, TenWaves(2001))});
    }
    DataLevel data;
};

TEST_F(DataLevelTest, MainLineLevelsByTimelineAndAgeFirstRowWins) {
    AddDefaultTables();
    LoadManager(data);
    // The highest id, not the number of rows, which is four.
    EXPECT_EQ(data.MaxLevel(), 42);
    // Timeline 8 folds to 1 and timeline 14 to 7, so these lookups reach the same rows as the
    // unfolded ones.
    ASSERT_NE(data.GetLevelData(8, 1), nullptr);
    EXPECT_EQ(data.GetLevelData(8, 1)->Id(), 3);  // row 3 comes before row 1 in the table
    EXPECT_EQ(data.GetLevelData(1, 1)->Id(), 3);
    EXPECT_EQ(data.GetLevelData(14, 6)->Id(), 42);
    EXPECT_EQ(data.GetLevelData(7, 6)->Id(), 42);
    EXPECT_EQ(data.GetLevelData(2, 1), nullptr);
    EXPECT_EQ(data.GetLevelData(1, 6), nullptr);
    EXPECT_EQ(data.GetLevelData(99), nullptr);
    // Ids come back in table order, unsorted.
    EXPECT_EQ(data.getAllLevelIds(), (std::vector<int>{3, 42, 1, 2}));
    EXPECT_EQ(data.GetLevelData(3)->AdFoodMultiple(), 1.5f);
    EXPECT_EQ(data.GetLevelData(42)->AdFoodMultiple(), 0.0f);
    EXPECT_EQ(data.GetLevelData(2)->AdFoodMultiple(), 1.25f);
}

TEST_F(DataLevelTest, SchedulesAreParsedOnceWithTheirEnemyCount) {
    AddDefaultTables();
    // The capture has to start before the load, since the schedule warnings are logged there.
    Engine::LogCapture log;
    LoadManager(data);
    const WaveData* wave = data.GetWaveData(11);
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->EnemyCount(), 5);
    EXPECT_EQ(wave->SpawnConfig().size(), 2u);
    EXPECT_EQ(data.GetWaveData(999), nullptr);
    // The legends schedules end in "|": one warning each at load, the good segments kept.
    EXPECT_EQ(log.Count("send-schedule segment 3 ''"), 10u);
    EXPECT_EQ(data.GetWaveData(2001)->EnemyCount(), 2);
    log.Clear();
    (void)data.GetWaveData(2001)->SpawnConfig();
    EXPECT_TRUE(log.Entries().empty());  // reading a schedule at battle set-up logs nothing
}

TEST_F(DataLevelTest, DungeonLevelsFindTheirRowAndWaveEntry) {
    AddDefaultTables();
    LoadManager(data);
    const std::pair<int, int> zombie[] = {{1, 1001}, {10, 1010}, {11, 1011}, {20, 1020}};
    for (auto [level, waveId] : zombie) {
        ASSERT_NE(data.GetDungeonIWaveData(level), nullptr) << level;
        EXPECT_EQ(data.GetDungeonIWaveData(level)->Id(), waveId) << level;
    }
    // Level 10 is index 9 of row 1, hence 2001 + 9.
    EXPECT_EQ(data.GetDungeonIIWaveData(10)->Id(), 2010);
    // Level 100 uses row 10, whose schedule list is short: no wave rather than a read past the end.
    EXPECT_EQ(data.GetDungeonIWaveData(100), nullptr);
    // Level 91 is index 0 of the same short row 10, so it still finds a wave.
    EXPECT_EQ(data.GetDungeonIWaveData(91)->Id(), 1001);
    EXPECT_EQ(data.GetDungeonIWaveData(21), nullptr);  // no row 3
    EXPECT_EQ(data.GetDungeonIWaveData(0), nullptr);
    // Level 11 needs row 2, and this dungeon's table has only row 1.
    EXPECT_EQ(data.GetDungeonIIWaveData(11), nullptr);
    EXPECT_EQ(data.GetDungeonIIData(1)->EnermyAge(), 7);
    EXPECT_EQ(data.GetDungeonIIData(1)->Name(), "name");
}

TEST_F(DataLevelTest, TableWordsComeFromTheLocalizationPackageInItsCurrentLanguage) {
    using Platform::LocalizationPackage;
    using Platform::PackageLanguage;
    // The package's language is shared by the whole process, so the test sets it here and puts
    // English back at the end.
    LocalizationPackage::SetCurrentLanguage(PackageLanguage::English);
    LocalizationPackage::Reset();
    AddDefaultTables();
    LoadManager(data);
    const LevelData* level = data.GetLevelData(1);
    ASSERT_NE(level, nullptr);
    const std::string english = level->Name();
    EXPECT_EQ(english, "Stone Age");
    // Read on every call: a change of language shows at once.
    LocalizationPackage::SetCurrentLanguage(PackageLanguage::Portuguese);
    EXPECT_NE(level->Name(), english);
    EXPECT_FALSE(level->Name().empty());
    LocalizationPackage::SetCurrentLanguage(PackageLanguage::English);
    // A word the package lacks shows its name, never a framework "no key" marker.
    EXPECT_EQ(data.GetDungeonIIData(1)->NameKey(), "Dungeon_Name");
}

TEST_F(DataLevelTest, MissingTablesAreReportedInTableOrder) {
    AddTable<DRLevel>({LevelRow(1, 1, 1)});
    // The load stops by throwing at the first table it can't find. Level is read before Wave, so
    // its records already exist by then.
    EXPECT_EQ(MessageOf([&] { LoadManager(data); }), "Can not get data table Wave");
    EXPECT_NE(data.GetLevelData(1), nullptr);  // the first table's records were built
}

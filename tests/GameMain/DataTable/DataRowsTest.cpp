// Row classes: text and binary parses, numbered columns, and table requests by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Debug.h"
#include "Framework/DataTable/BinaryCells.h"
#include "Framework/DataTable/DataTableManager.h"
#include "Framework/GameFrameworkException.h"
#include "GameMain/Scripts/DataTable/DataRowTypes.h"
#include "GameMain/Scripts/DataTable/DataRows.h"
#include "GameMain/Scripts/DataTable/DataTableExtension.h"
#include "support/DataTableRows.h"

using namespace Quillo;
using GameFramework::GameFrameworkException;

namespace {

// Runs the callable and hands back the text of the exception it threw, so a test can compare the
// exact wording. Only GameFrameworkException is caught; another type passes through and fails the
// test. When nothing is thrown the placeholder text comes back, which cannot equal an expected
// message, so a missing throw shows up as a failed comparison.
std::string MessageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const GameFrameworkException& e) {
        return e.what();
    }
    return "<no exception>";
}

// Gives the row's own bytes without a length in front. The round trip test writes that length
// itself, while the same bytes serve as the expected value when the row is read back.
std::vector<std::uint8_t> Serialize(const DRBase& row) {
    GameFramework::BinaryWriter w;
    row.WriteDataRow(w);
    return w.TakeBytes();
}

}  // namespace

// The expected list is compared by position, so the order of DataRowTypes() counts as well as its
// content. The column count is checked against both the stored number and the size of the column
// list, which must agree.
TEST(DataRows, ThirtyFiveRowClassesWithTheirColumnCounts) {
    const std::vector<std::pair<const char*, int>> expected = {
        {"AssetsPath", 3}, {"Entity", 4},         {"EntityGroup", 3}, {"Item", 4},       {"ItemGroup", 3},
        {"PoolParam", 6},  {"Scene", 4},          {"Sound", 5},       {"SoundGroup", 6}, {"SoundPlayParam", 12},
        {"UIForm", 6},     {"UIGroup", 3},        {"Level", 15},      {"Wave", 2},       {"DungeonI", 12},
        {"DungeonII", 14}, {"Unit", 27},          {"Skill", 6},       {"SkillLevel", 5}, {"SkillPassive", 6},
        {"Card", 7},       {"CardLevel", 6},      {"Gacha", 6},       {"Function", 4},   {"Guide", 16},
        {"Dialogue", 5},   {"PiggyBank", 2},      {"Privilege", 5},   {"Rune", 6},       {"RuneTree", 5},
        {"Shop", 12},      {"StarterPackage", 2}, {"Task", 6},        {"Attribute", 5},  {"Booster", 10}};
    // This has to stop the test, because the loop below indexes both lists with the same i.
    ASSERT_EQ(DataRowTypes().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& t = DataRowTypes()[i];
        EXPECT_EQ(t.TableName, expected[i].first);
        EXPECT_EQ(t.FullName, std::string("Quillo.DR") + expected[i].first);
        EXPECT_EQ(t.ColumnCount, expected[i].second) << t.TableName;
        EXPECT_EQ(static_cast<int>(t.Columns.size()), t.ColumnCount) << t.TableName;
    }
}

// Every table: text parse -> binary write -> table read gives back the same cells.
TEST(DataRows, EveryTableRoundTripsThroughItsBinaryForm) {
    for (const auto& type : DataRowTypes()) {
        GameFramework::BinaryWriter file;
        std::vector<std::vector<std::uint8_t>> bodies;
        // Seeds 1 and 2 give the rows ids 11 and 12 and two separate sets of sample cells.
        for (int seed = 1; seed <= 2; ++seed) {
            auto row = type.CreateRow();
            DataRowParseError error;
            ASSERT_TRUE(row->ParseTextRow(QuilloTest::SampleTextRow(type, 10 + seed, seed), &error))
                << type.TableName << ": " << error.Message;
            bodies.push_back(Serialize(*row));
            // In the table form each row body follows its byte length, written as a 7-bit encoded
            // integer. ParseData needs that length to find where the next row begins.
            file.Write7BitEncodedInt32(static_cast<int>(bodies.back().size()));
            file.WriteBytes(bodies.back());
        }
        auto table = type.CreateTable({});
        table->ParseData(file.Bytes(), nullptr);
        ASSERT_EQ(table->Count(), 2) << type.TableName;
        for (int i = 0; i < 2; ++i) {
            const auto* row = static_cast<const DRBase*>(table->Rows()[i].get());
            EXPECT_EQ(row->Id(), 11 + i);
            // Comparing bytes covers each column without naming the getters of any row class.
            // Using index i also demands that the table keeps the rows in file order.
            EXPECT_EQ(Serialize(*row), bodies[i]) << type.TableName;
        }
    }
}

TEST(DataRows, TextCellsParseByColumnType) {
    DRSoundGroup g;
    // Cell 0 is empty, cell 1 holds the id and cell 2 the comment, so the columns after the id
    // start at cell 3. The quotes around SFX/UI do not reach the value, and booleans are read
    // whatever their letter case.
    ASSERT_TRUE(g.ParseDataRow("\t3\t\"a comment\"\t\"SFX/UI\"\t4\tTrue\tFALSE\t0.5", nullptr));
    EXPECT_EQ(g.Id(), 3);
    EXPECT_EQ(g.Name(), "SFX/UI");
    EXPECT_EQ(g.SoundAgentCount(), 4);
    EXPECT_TRUE(g.AvoidBeingReplacedBySamePriority());
    EXPECT_FALSE(g.Mute());
    EXPECT_EQ(g.Volume(), 0.5f);

    DRWave w;  // no comment cell: the columns start at cell 2
    ASSERT_TRUE(w.ParseDataRow("ignored\t7\t3_1_1|6.5_2_2", nullptr));
    EXPECT_EQ(w.Id(), 7);
    EXPECT_EQ(w.SpawnConfig(), "3_1_1|6.5_2_2");

    DRRuneTree t;
    // This class has no comment cell either, so its five columns are cells 1 to 5. The list in the
    // last cell is split at commas and may hold negative numbers.
    ASSERT_TRUE(t.ParseDataRow("\t1\t2\t3\t4\t0,-3,12", nullptr));
    EXPECT_EQ(t.RuneDependencies(), (std::vector<int>{0, -3, 12}));

    struct Bad {
        const char* row;
        int cell;
        const char* column;
    };
    // The cell number counts from the unused cell 0 of the tab-separated line. For the Type value
    // 2.5 that means cell 2, with the id in cell 1.
    const std::vector<Bad> bad = {
        {"\t1\t2\t3\t4", 5, "RuneDependencies"},    // too few cells
        {"\t1\t2\t3\t4\t", 5, "RuneDependencies"},  // an empty int array cannot be written
        {"\t1\t2\t3\t4\t1,,2", 5, "RuneDependencies"}, {"\tx\t2\t3\t4\t1", 1, "Id"}, {"\t1\t2.5\t3\t4\t1", 2, "Type"},
        {"\t1\t99999999999\t3\t4\t1", 2, "Type"},
    };
    for (const auto& b : bad) {
        // A new row for each case keeps values from an earlier, partly read line out of the
        // result.
        DRRuneTree row;
        DataRowParseError error;
        EXPECT_FALSE(row.ParseTextRow(b.row, &error)) << b.row;
        EXPECT_EQ(error.Cell, b.cell) << b.row;
        EXPECT_EQ(error.Column, b.column) << b.row;
        // The shorter entry point must refuse the same lines, though it reports no cell or column.
        EXPECT_FALSE(row.ParseDataRow(b.row, nullptr));
    }
    DRSoundGroup notBool;
    EXPECT_FALSE(notBool.ParseDataRow("\t3\t\tSFX\t4\tyes\tfalse\t0.5", nullptr));
    DRSoundGroup commaFloat;
    // Floats use a point as the decimal sign, so 0,5 fails the whole row.
    EXPECT_FALSE(commaFloat.ParseDataRow("\t3\t\tSFX\t4\ttrue\tfalse\t0,5", nullptr));
}

TEST(DataRows, NumberedColumns) {
    DRSkillPassive p;
    ASSERT_TRUE(p.ParseDataRow("\t1\t5\t2\t1.1\t1.2\t1.3", nullptr));
    EXPECT_EQ(p.AscensionLevelCount(), 3);
    // Getters by id count from 1 and the At getters count from 0. With the values 1.1, 1.2 and
    // 1.3, id 2 gives 1.2 and index 0 gives 1.1. The valid ids are therefore 1 to 3 and the valid
    // indexes 0 to 2.
    EXPECT_EQ(p.GetAscensionLevel(2), 1.2f);
    EXPECT_EQ(p.GetAscensionLevel(2), p.AscensionLevel2());
    EXPECT_EQ(p.GetAscensionLevelAt(0), 1.1f);
    EXPECT_EQ(MessageOf([&] { p.GetAscensionLevel(0); }), "GetAscensionLevel with invalid id '0'.");
    EXPECT_EQ(MessageOf([&] { p.GetAscensionLevelAt(3); }), "GetAscensionLevelAt with invalid index '3'.");

    DRCardLevel c;
    ASSERT_TRUE(c.ParseDataRow("\t2\t10\t1.1\t1.2\t1.3\t1.4", nullptr));
    EXPECT_EQ(c.MultipleCount(), 4);
    EXPECT_EQ(c.GetMultiple(4), 1.4f);
    // Id 4 and index 3 name the same last column, so the first values outside are id 5 and index
    // 4, or -1 at the low end.
    EXPECT_EQ(c.GetMultipleAt(3), 1.4f);
    EXPECT_EQ(MessageOf([&] { c.GetMultiple(5); }), "GetMultiple with invalid id '5'.");
    EXPECT_EQ(MessageOf([&] { c.GetMultipleAt(-1); }), "GetMultipleAt with invalid index '-1'.");

    DRGacha g;
    EXPECT_EQ(g.ChanceCount(), 0);  // nothing until a parse fills it
    ASSERT_TRUE(g.ParseDataRow("\t1\t0\t0.5\t0.3\t0.15\t0.05", nullptr));
    EXPECT_EQ(g.GetChance(1), 0.5f);
    EXPECT_EQ(MessageOf([&] { g.GetChanceAt(4); }), "GetChanceAt with invalid index '4'.");
    EXPECT_EQ(MessageOf([&] { g.GetChance(0); }), "GetChance with invalid id '0'.");

    // The binary parse builds the pairs too.
    GameFramework::BinaryWriter w;
    p.WriteDataRow(w);
    DRSkillPassive fromBytes;
    ASSERT_TRUE(fromBytes.ParseDataRow(w.Bytes(), 0, w.Bytes().size(), nullptr));
    EXPECT_EQ(fromBytes.GetAscensionLevel(3), 1.3f);
}

TEST(DataRows, BinaryParseStaysInsideItsRow) {
    DRUIGroup g;
    ASSERT_TRUE(g.ParseDataRow("\t1\t\tMain\t1", nullptr));
    GameFramework::BinaryWriter w;
    g.WriteDataRow(w);
    const auto bytes = w.Bytes();
    DRUIGroup shorter;
    // The buffer still holds the last byte here, but the length passed in leaves it out. The read
    // must stop at the row's length and not at the end of the buffer.
    EXPECT_THROW(shorter.ParseDataRow(bytes, 0, bytes.size() - 1, nullptr), GameFrameworkException);
    // Starting at 2 with the full length reaches two bytes past the end of the buffer, which must
    // throw as well.
    EXPECT_THROW(shorter.ParseDataRow(bytes, 2, bytes.size(), nullptr), GameFrameworkException);
}

TEST(DataTableExtension, TableNamesFindTheirRowClassAndAsset) {
    GameFramework::DataTableManager manager;
    std::vector<std::tuple<std::string, int, void*>> asked;
    void* lastUserData = nullptr;
    // This loader only notes each request and never answers it, so the tables below exist without
    // any rows.
    manager.SetAssetLoader(
        [&](const std::string& name, int priority, auto, auto) { asked.emplace_back(name, priority, lastUserData); });
    int requester = 0;
    lastUserData = &requester;

    Engine::LogCapture log;
    // A name is one part, or two parts joined by an underscore. An empty name, three parts and an
    // empty middle part each log the error once and go no further.
    for (const char* bad : {"", "A_B_C", "Level__x"}) {
        DataTableExtension::LoadDataTable(manager, bad, "ignored", &requester);
    }
    EXPECT_EQ(log.Count("Data table name is invalid."), 3u);
    // The name is well formed here but no row class matches it. The request must end before a
    // table is created or an asset is asked for.
    DataTableExtension::LoadDataTable(manager, "Nope", "ignored", &requester);
    EXPECT_TRUE(log.Contains("Can not get data row type with class name 'Quillo.DRNope'."));
    EXPECT_EQ(manager.Count(), 0);
    EXPECT_TRUE(asked.empty());

    DataTableExtension::LoadDataTable(manager, "Level", "ignored", &requester);
    DataTableExtension::LoadDataTable(manager, "Card_Extra", "ignored", &requester);
    ASSERT_EQ(asked.size(), 2u);
    // The path comes from the table name, and the "ignored" argument has no effect on it.
    // Card_Extra keeps its full name in the path, while the class lookup uses Card and the table
    // itself is named Extra.
    EXPECT_EQ(std::get<0>(asked[0]), "Assets/GameMain/DataTables/Level.bytes");
    EXPECT_EQ(std::get<1>(asked[0]), 100);
    EXPECT_EQ(std::get<0>(asked[1]), "Assets/GameMain/DataTables/Card_Extra.bytes");
    EXPECT_NE(manager.GetDataTable<DRLevel>("Quillo.DRLevel"), nullptr);
    EXPECT_NE(manager.GetDataTable<DRCard>("Quillo.DRCard", "Extra"), nullptr);

    // Asking twice for one table keeps the first and only warns.
    DataTableExtension::LoadDataTable(manager, "Level", "ignored", &requester);
    EXPECT_EQ(manager.Count(), 2);
    EXPECT_EQ(asked.size(), 2u);
}

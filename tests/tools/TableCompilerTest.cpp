// The table compiler end to end: text tables in, .bytes out, read back by the game's reader;
// its diagnostics; and the shipped tables themselves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "Framework/AtomicFile.h"
#include "Framework/DataTable/DataTableManager.h"
#include "GameMain/Scripts/DataTable/DataRowTypes.h"
#include "GameMain/Scripts/DataTable/DataRows.h"
#include "support/DataTableRows.h"

namespace fs = std::filesystem;
using namespace Quillo;

namespace {

// Runs the table compiler as a separate process on text tables in a temporary directory, then
// checks its exit code, its messages and the .bytes files it writes. Compile returns a ToolRun,
// TempDir holds the input and output folders, and Bytes and Serialize turn files and rows into
// comparable byte vectors. The last test leaves the compiler out and reads the tables already
// built into the content tree, following ids from one table to another.
struct ToolRun {
    int exitCode;
    std::string output;
};

// Merges standard error into the captured text, so tests can search diagnostics and normal output
// alike.
ToolRun Compile(const fs::path& src, const fs::path& out) {
    const std::string cmd =
        std::string("'") + QUILLO_BIN_DIR + "/quillo_tablec' '" + src.string() + "' '" + out.string() + "' 2>&1";
    // An exit code of -1 means that the process could not be started or did not exit normally,
    // which keeps it apart from a code the tool returned.
    ToolRun run{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return run;
    // A line longer than 511 characters arrives in pieces, which the appending joins up again.
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), p)) run.output += buf.data();
    // pclose returns a wait status, not an exit code, so it has to be decoded below.
    const int status = pclose(p);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Owns one scratch tree and deletes it on destruction. Only src is created here; out is left to
// the compiler.
class TempDir {
public:
    TempDir() {
        // The process id separates test processes running side by side, and the counter separates
        // directories within one process.
        path_ =
            fs::temp_directory_path() / ("quillo_tablec_" + std::to_string(getpid()) + "_" + std::to_string(next_++));
        fs::remove_all(path_);
        fs::create_directories(path_ / "src");
    }
    ~TempDir() { fs::remove_all(path_); }
    fs::path Src() const { return path_ / "src"; }
    fs::path Out() const { return path_ / "out"; }
    void Write(const std::string& name, const std::string& text) const {
        // Binary mode keeps "\r\n" and "\n" as written. The temporary stream closes at the end of
        // the statement, so the file is complete before the compiler runs.
        std::ofstream(Src() / name, std::ios::binary) << text;
    }

private:
    static inline int next_ = 0;
    fs::path path_;
};

std::vector<std::uint8_t> Bytes(const fs::path& p) {
    const auto s = GameFramework::AtomicFile::ReadAll(p.string());
    // An unreadable file gives the same result as an empty one, leaving the failure to the
    // caller's own checks.
    return s ? std::vector<std::uint8_t>(s->begin(), s->end()) : std::vector<std::uint8_t>{};
}

std::vector<std::uint8_t> Serialize(const GameFramework::DataRowBase* row) {
    GameFramework::BinaryWriter w;
    // The cast is unchecked: the row must really derive from DRBase. Comparing written bytes
    // avoids a field-by-field comparison for each row type.
    static_cast<const DRBase*>(row)->WriteDataRow(w);
    return w.TakeBytes();
}

}  // namespace

TEST(TableCompiler, CompilesEveryTableAndTheGameReadsItBack) {
    TempDir dir;
    for (const auto& type : DataRowTypes()) {
        // Header lines, a blank line, CRLF ends and trailing empty cells are all allowed.
        std::string text = "#\tId\theader\n#\tint\n\n";
        // Ids are 10, 20 and 30; the row with id 20 carries the extra empty cells and the CRLF
        // end.
        for (int i = 1; i <= 3; ++i) text += QuilloTest::SampleTextRow(type, i * 10, i) + (i == 2 ? "\t\t\r\n" : "\n");
        dir.Write(type.TableName + ".txt", text);
    }
    const ToolRun run = Compile(dir.Src(), dir.Out());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The number is fixed, so it has to change when a table type is added or removed.
    EXPECT_NE(run.output.find("35 tables compiled"), std::string::npos) << run.output;

    GameFramework::DataTableManager manager;
    for (const auto& type : DataRowTypes()) {
        auto* table = manager.CreateDataTable(type.FullName, "", type.CreateTable);
        ASSERT_TRUE(
            manager.ReadDataFromBytes(*table, type.TableName, Bytes(dir.Out() / (type.TableName + ".bytes")), nullptr))
            << type.TableName;
        ASSERT_EQ(table->Count(), 3) << type.TableName;
        for (int i = 1; i <= 3; ++i) {
            // The expected row is parsed directly from the same text, so the test shows that going
            // through .bytes gives the same row as reading the text.
            auto expected = type.CreateRow();
            ASSERT_TRUE(expected->ParseTextRow(QuilloTest::SampleTextRow(type, i * 10, i), nullptr));
            ASSERT_NE(table->GetDataRowBase(i * 10), nullptr) << type.TableName;
            EXPECT_EQ(Serialize(table->GetDataRowBase(i * 10)), Serialize(expected.get())) << type.TableName;
        }
    }
}

TEST(TableCompiler, MissingTablesAreSkippedWithANote) {
    TempDir dir;
    // The cells are empty, 1, empty, Main and 1: rows start with an empty cell, where header lines
    // have "#".
    dir.Write("UIGroup.txt", "\t1\t\tMain\t1\n");
    dir.Write("Notes.txt", "not a table\n");
    const ToolRun run = Compile(dir.Src(), dir.Out());
    // A missing table and a stray text file are reported but don't make the run fail.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("note: no Level.txt, table Level skipped"), std::string::npos);
    EXPECT_NE(run.output.find("Notes.txt is not a data table"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir.Out() / "UIGroup.bytes"));
    EXPECT_FALSE(fs::exists(dir.Out() / "Level.bytes"));
}

TEST(TableCompiler, MalformedRowsStopWithFileLineAndColumn) {
    struct Case {
        const char* table;
        std::string text;
        std::string where;
        std::string what;
    };
    const std::vector<Case> cases = {
        {"UIGroup", "#\theader\n\t1\t\tMain\tdeep\n",
         "UIGroup.txt:2:5:", "cannot parse 'deep' as int for column 'Depth'"},
        {"UIGroup", "\t1\t\tMain\n", "UIGroup.txt:1:5:", "column 'Depth'"},
        {"UIGroup", "\t1\t\tMain\t1\n\t1\t\tPopup\t2\n", "UIGroup.txt:2:2:", "duplicate Id 1 (first on line 1)"},
        {"UIGroup", "\t1\t\tMain\t1\t7\n", "UIGroup.txt:1:6:", "unexpected cell '7'"},
        {"RuneTree", "\t1\t2\t3\t4\t\n", "RuneTree.txt:1:6:", "as int array for column 'RuneDependencies'"},
        {"SoundGroup", "\t1\t\tMusic\t1\tyes\tfalse\t1\n", "SoundGroup.txt:1:6:", "as bool"},
    };
    for (const auto& c : cases) {
        // A new directory for each case, since several reuse UIGroup and an output left by one
        // would upset the next.
        TempDir dir;
        dir.Write(std::string(c.table) + ".txt", c.text);
        const ToolRun run = Compile(dir.Src(), dir.Out());
        EXPECT_NE(run.exitCode, 0) << c.text;
        EXPECT_NE(run.output.find(c.where), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.what), std::string::npos) << run.output;
        // A table with a bad row must leave no output that the game could pick up.
        EXPECT_FALSE(fs::exists(dir.Out() / (std::string(c.table) + ".bytes"))) << c.text;
    }
}

// The tables the build compiled into the content tree: each reads, and their references hold.
TEST(ShippedTables, ReadAndReferToEachOther) {
    const fs::path dir = fs::path(QUILLO_CONTENT_DIR) / "Assets/GameMain/DataTables";
    GameFramework::DataTableManager manager;
    std::map<std::string, GameFramework::DataTableBase*> tables;
    for (const auto& type : DataRowTypes()) {
        const fs::path file = dir / (type.TableName + ".bytes");
        // Absent tables are passed over here; the ones the checks below depend on are required by
        // name after the loop.
        if (!fs::exists(file)) continue;
        auto* table = manager.CreateDataTable(type.FullName, "", type.CreateTable);
        EXPECT_TRUE(manager.ReadDataFromBytes(*table, file.string(), Bytes(file), nullptr)) << type.TableName;
        tables[type.TableName] = table;
    }
    const char* resources[] = {"AssetsPath", "PoolParam", "Scene",  "Sound",       "SoundGroup", "SoundPlayParam",
                               "UIForm",     "UIGroup",   "Entity", "EntityGroup", "Item",       "ItemGroup"};
    for (const char* name : resources) ASSERT_TRUE(tables.contains(name)) << name;
    // Indexing with an unknown name would insert a null pointer and then use it, so names passed
    // here must be among those asserted above.
    auto has = [&](const char* name, int id) { return tables[name]->HasDataRow(id); };

    // The cast is unchecked, so the name and the row type must belong together; the same holds for
    // the casts below.
    auto* ui = static_cast<GameFramework::DataTable<DRUIForm>*>(tables["UIForm"]);
    for (int id = 101; id <= 137; ++id) {
        const DRUIForm* f = ui->GetDataRow(id);
        ASSERT_NE(f, nullptr) << id;
        // Form 128 is the one form that may be open more than once.
        EXPECT_EQ(f->AllowMultiInstance(), id == 128) << id;
        EXPECT_TRUE(has("AssetsPath", f->AssetId())) << id;
        EXPECT_TRUE(has("UIGroup", f->UIGroupId())) << id;
    }
    // Ids 101 to 137 make 37 rows, so together with the loop this rules out any other id.
    EXPECT_EQ(ui->Count(), 37);

    auto* scene = static_cast<GameFramework::DataTable<DRScene>*>(tables["Scene"]);
    ASSERT_NE(scene->GetDataRow(2), nullptr);
    EXPECT_EQ(scene->GetDataRow(2)->Procedure(), "ProcedureLevel");
    for (const auto* s : scene->GetAllDataRows()) EXPECT_TRUE(has("AssetsPath", s->AssetId()));

    auto* sound = static_cast<GameFramework::DataTable<DRSound>*>(tables["Sound"]);
    for (int id = 101; id <= 217; ++id) {
        const DRSound* s = sound->GetDataRow(id);
        ASSERT_NE(s, nullptr) << id;
        EXPECT_TRUE(has("AssetsPath", s->AssetId())) << id;
        EXPECT_TRUE(has("SoundGroup", s->SoundGroupId())) << id;
        EXPECT_TRUE(has("SoundPlayParam", s->SoundPlayParamId())) << id;
    }
    std::set<std::string> groupNames;
    for (const auto* g : static_cast<GameFramework::DataTable<DRSoundGroup>*>(tables["SoundGroup"])->GetAllDataRows()) {
        groupNames.insert(g->Name());
    }
    // Compares the whole set, so an extra or renamed group fails as well as a missing one.
    EXPECT_EQ(groupNames, (std::set<std::string>{"Music", "SFX", "SFX/UI"}));

    auto* entity = static_cast<GameFramework::DataTable<DREntity>*>(tables["Entity"]);
    // A sample of ids whose references are followed; the remaining rows are covered only by the
    // count below.
    for (int id : {100000, 100001, 100002, 110001, 110002, 300000, 210102, 270603}) {
        const DREntity* e = entity->GetDataRow(id);
        ASSERT_NE(e, nullptr) << id;
        EXPECT_TRUE(has("AssetsPath", e->AssetId())) << id;
        EXPECT_TRUE(has("EntityGroup", e->EntityGroupId())) << id;
    }
    EXPECT_EQ(entity->Count(), 62);
    for (const auto* g :
         static_cast<GameFramework::DataTable<DREntityGroup>*>(tables["EntityGroup"])->GetAllDataRows()) {
        EXPECT_TRUE(has("PoolParam", g->PoolParamId())) << g->Name();
    }
    for (const auto* g : static_cast<GameFramework::DataTable<DRItemGroup>*>(tables["ItemGroup"])->GetAllDataRows()) {
        EXPECT_TRUE(has("PoolParam", g->PoolParamId())) << g->Name();
    }
    for (const auto* i : static_cast<GameFramework::DataTable<DRItem>*>(tables["Item"])->GetAllDataRows()) {
        EXPECT_TRUE(has("AssetsPath", i->AssetId()));
        EXPECT_TRUE(has("ItemGroup", i->ItemGroupId()));
    }
}

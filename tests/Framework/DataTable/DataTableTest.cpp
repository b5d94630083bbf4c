// Binary cells, cutting a table file into rows, and the table store's read reports.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Framework/DataTable/BinaryCells.h"
#include "Framework/DataTable/DataTable.h"
#include "Framework/DataTable/DataTableManager.h"
#include "Framework/GameFrameworkException.h"

using namespace GameFramework;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Turns a framework exception into its text so that tests can compare messages exactly. Other
// exception types pass through to the test framework, and a call that doesn't throw yields a
// marker that matches no expected message.
std::string MessageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const GameFrameworkException& e) {
        return e.what();
    }
    return "<no exception>";
}

// Id and one string: enough to see where rows start and end.
class TestRow : public DataRowBase {
public:
    int Id() const override { return id; }
    // The text form is refused, so rows in these tests can only come from bytes.
    bool ParseDataRow(std::string_view, void*) override { return false; }
    bool ParseDataRow(std::span<const std::uint8_t> bytes, std::size_t start, std::size_t length, void*) override {
        // The reader sees only this row's slice. A cell that needs more than the stated length
        // fails here instead of eating into the next row, and bytes left over at the end are
        // ignored.
        BinaryReader r(bytes.subspan(start, length));
        id = r.Read7BitEncodedInt32();
        text = r.ReadString();
        return true;
    }
    int id = 0;
    std::string text;
};

// Builds one row as it stands in a file: a 7 bit encoded length, then the id and the string.
// Row(2, "two") is 05 02 03 't' 'w' 'o': one length byte and a five byte body, six in all.
Bytes Row(int id, const std::string& text, int extraLength = 0) {
    BinaryWriter body;
    body.Write7BitEncodedInt32(id);
    body.WriteString(text);
    BinaryWriter row;
    // The length counts the body and the padding but not itself. With extraLength 3 the five byte
    // body is stated as 8, and the whole row takes nine bytes.
    row.Write7BitEncodedInt32(static_cast<std::int32_t>(body.Bytes().size()) + extraLength);
    row.WriteBytes(body.Bytes());
    for (int i = 0; i < extraLength; ++i) row.WriteBoolean(true);  // padding the row never reads
    return row.TakeBytes();
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

}  // namespace

// Each byte carries seven bits, lowest group first, and its high bit says that another byte
// follows. So 80 01 is 0 + (1 << 7) = 128. A negative number needs all five bytes: four give 28
// bits and the fifth supplies the top four.
TEST(BinaryCells, SevenBitIntegers) {
    struct Case {
        Bytes bytes;
        std::int32_t value;
    };
    const std::vector<Case> cases = {
        {{0x00}, 0},
        {{0x7F}, 127},
        {{0x80, 0x01}, 128},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, -1},
        {{0x80, 0x80, 0x80, 0x80, 0x08}, INT_MIN},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0x07}, INT_MAX},
        // Bits of the fifth byte above bit 31 are dropped.
        {{0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, -1},
    };
    for (const auto& c : cases) {
        BinaryReader r(c.bytes);
        EXPECT_EQ(r.Read7BitEncodedInt32(), c.value);
        EXPECT_TRUE(r.AtEnd());
        // Checks the writer too, but only where the bytes are what it would produce. The final
        // case is left out: it also decodes to -1, which is written with 0F as the last byte. The
        // one byte 7F stays in through the size test.
        if (c.bytes.back() <= 0x0F || c.bytes.size() < 5) {
            BinaryWriter w;
            w.Write7BitEncodedInt32(c.value);
            EXPECT_EQ(w.Bytes(), c.bytes) << c.value;
        }
    }
}

TEST(BinaryCells, FiveContinuationBytesFailBeforeASixthIsRead) {
    const Bytes bytes = {0x80, 0x80, 0x80, 0x80, 0x80, 0x01};
    BinaryReader r(bytes);
    EXPECT_EQ(MessageOf([&] { r.Read7BitEncodedInt32(); }), "7 bit encoded int is invalid.");
    // The position shows that reading stopped at the limit of five bytes. The 01 that would have
    // ended the number is still unread.
    EXPECT_EQ(r.Position(), 5u);
}

TEST(BinaryCells, StringsFloatsBoolsAndArrays) {
    BinaryWriter w;
    w.WriteString("");
    w.WriteInt32Array({});
    w.WriteSingle(1.0f);
    w.WriteBoolean(true);
    w.WriteString("h\xC3\xA9");
    w.WriteInt32Array({-1, 7});
    // In order: one byte for the empty string, a four byte zero as the array count, 1.0f as 00 00
    // 80 3F, and 01 for true. Array counts have a fixed width, unlike string lengths, and numbers
    // are stored low byte first.
    const Bytes expectedHead = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x3F, 0x01};
    ASSERT_GE(w.Bytes().size(), expectedHead.size());
    EXPECT_EQ(Bytes(w.Bytes().begin(), w.Bytes().begin() + 10), expectedHead);

    BinaryReader r(w.Bytes());
    EXPECT_EQ(r.ReadString(), "");
    EXPECT_TRUE(r.ReadInt32Array().empty());
    EXPECT_EQ(r.ReadSingle(), 1.0f);
    EXPECT_TRUE(r.ReadBoolean());
    // The accented letter takes two bytes in UTF-8, so this text is three bytes long and must
    // return byte for byte.
    EXPECT_EQ(r.ReadString(), "h\xC3\xA9");
    EXPECT_EQ(r.ReadInt32Array(), (std::vector<std::int32_t>{-1, 7}));
    EXPECT_TRUE(r.AtEnd());

    // The writer stores 1 for true, but the reader has to accept other non-zero bytes as well.
    const Bytes anyNonZero = {0x02};
    BinaryReader b(anyNonZero);
    EXPECT_TRUE(b.ReadBoolean());
}

// A damaged length must end in a clear error, not in a read past the buffer. Negative lengths get
// a message of their own that quotes the number; lengths that are merely too long share the end of
// stream message.
TEST(BinaryCells, StatedLengthsAreCheckedAgainstTheBytesLeft) {
    const std::string eos = "Unable to read beyond the end of the stream.";
    struct Case {
        const char* what;
        Bytes bytes;
        bool array;
        std::string message;
    };
    // The huge count is FF FF FF 7F, or 2147483647, with only four bytes behind it. Its size in
    // bytes doesn't fit 32 bits: times four it would wrap to -4 and could slip past a simple
    // comparison. In the last case the count itself is cut short.
    const std::vector<Case> cases = {
        {"string past the end", {0x05, 'a', 'b'}, false, eos},
        {"negative string length", {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, false, "String length '-1' is invalid."},
        {"huge array count", {0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3, 4}, true, eos},
        {"negative array count", {0xFF, 0xFF, 0xFF, 0xFF}, true, "Int32 array count '-1' is invalid."},
        {"array count in three bytes", {0x01, 0x00, 0x00}, true, eos},
    };
    for (const auto& c : cases) {
        BinaryReader r(c.bytes);
        // Both branches are cast to void because the two reads return different types, which a
        // conditional expression could not combine.
        EXPECT_EQ(MessageOf([&] { c.array ? (void)r.ReadInt32Array() : (void)r.ReadString(); }), c.message) << c.what;
    }
    const Bytes three = {1, 2, 3};
    BinaryReader f(three);
    EXPECT_EQ(MessageOf([&] { f.ReadSingle(); }), eos);
}

TEST(DataTableFile, RowsAreCutByTheirStatedLength) {
    DataTable<TestRow> table("Test.DRTest", "");
    // Empty input is a valid file with no rows, so it must not throw.
    table.ParseData({}, nullptr);
    EXPECT_EQ(table.Count(), 0);

    // A stated length longer than the cells: the padding is skipped, the next row follows it.
    const Bytes file = Concat({Row(1, "one", 3), Row(2, "two")});
    // The first row states 8 bytes, of which its cells use five. The next row therefore starts at
    // position 9, worked out from the stated length and not from where the reader stopped.
    table.ParseData(file, nullptr);
    ASSERT_EQ(table.Count(), 2);
    EXPECT_EQ(table.GetDataRow(1)->text, "one");
    EXPECT_EQ(table.GetDataRow(2)->text, "two");
    EXPECT_EQ(table.GetDataRow(3), nullptr);
    EXPECT_EQ(table.GetAllDataRows()[0]->Id(), 1);
    EXPECT_EQ(table.GetAllDataRows()[1]->Id(), 2);
}

TEST(DataTableFile, BadFilesFailTheTableAndKeepTheRowsBefore) {
    // A named table appears in messages as its type name, a dot and its own name. Only errors
    // thrown while a length or a row is being decoded get this wrapping; a duplicate id and a
    // length past the end are reported directly.
    const std::string wrap = "Can not parse data row bytes for data table 'Test.DRTest.Named' with exception ";
    Bytes shortRow = Row(2, "two");
    // The length drops from 5 to 4, so the slice ends after 't' and 'w' while the string still
    // claims three bytes. The error has to come from the slice, even though the missing byte is
    // present in the file.
    shortRow[0] = static_cast<std::uint8_t>(shortRow[0] - 1);  // one byte less than the cells need
    Bytes pastEnd = Row(2, "two");
    // 0x40 is 64, far more than the file holds. The first row fills bytes 0 to 5, so the message
    // gives position 6, where the bad length begins.
    pastEnd[0] = 0x40;
    struct Case {
        const char* what;
        Bytes file;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"short stated length", Concat({Row(1, "one"), shortRow}),
         wrap + "'Unable to read beyond the end of the stream.'."},
        {"duplicate id", Concat({Row(1, "one"), Row(1, "again")}),
         "Already exist '1' in data table 'Test.DRTest.Named'."},
        {"length past the end of the file", Concat({Row(1, "one"), pastEnd}),
         "Data row length '64' at position '6' runs past the end of data table 'Test.DRTest.Named'."},
        {"bad row length", Concat({Row(1, "one"), Bytes{0x80, 0x80, 0x80, 0x80, 0x80, 0x00}}),
         wrap + "'7 bit encoded int is invalid.'."},
        {"empty row", Concat({Row(1, "one"), Bytes{0x00}}), wrap + "'Unable to read beyond the end of the stream.'."},
    };
    for (const auto& c : cases) {
        // A new table for each case, so the row with id 1 doesn't count as a duplicate left by the
        // case before.
        DataTable<TestRow> table("Test.DRTest", "Named");
        EXPECT_EQ(MessageOf([&] { table.ParseData(c.file, nullptr); }), c.message) << c.what;
        // Parsing isn't rolled back: the good row read before the failure stays in the table.
        ASSERT_EQ(table.Count(), 1) << c.what;
        EXPECT_EQ(table.GetDataRow(1)->text, "one") << c.what;
    }
}

TEST(DataTableManager, StoreAndReadReports) {
    DataTableManager manager;
    auto* table = manager.CreateDataTable<TestRow>("Test.DRTest");
    EXPECT_EQ(manager.GetDataTable<TestRow>("Test.DRTest"), table);
    EXPECT_THROW(manager.CreateDataTable<TestRow>("Test.DRTest"), GameFrameworkException);
    // The type and the optional name together identify a table, so the same type may be stored
    // again under another name.
    EXPECT_NE(manager.CreateDataTable<TestRow>("Test.DRTest", "Other"), table);
    EXPECT_EQ(manager.Count(), 2);

    std::vector<ReadDataTableSuccessInfo> ok;
    std::vector<ReadDataTableFailureInfo> failed;
    manager.SetReadDataSuccessHandler([&](const auto& i) { ok.push_back(i); });
    manager.SetReadDataFailureHandler([&](const auto& i) { failed.push_back(i); });
    // Only its address matters. It travels as user data and must come back unchanged in both kinds
    // of report.
    int requester = 0;

    EXPECT_TRUE(manager.ReadDataFromBytes(*table, "a.bytes", Row(5, "five"), &requester));
    ASSERT_EQ(ok.size(), 1u);
    EXPECT_EQ(ok[0].DataTableAssetName, "a.bytes");
    EXPECT_EQ(ok[0].UserData, &requester);

    // The table already holds id 5 from the read before. Here the parse error doesn't escape as an
    // exception: the call returns false and the failure handler gets the message.
    EXPECT_FALSE(manager.ReadDataFromBytes(*table, "b.bytes", Row(5, "again"), &requester));
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].DataTableAssetName, "b.bytes");
    EXPECT_EQ(failed[0].ErrorMessage, "Already exist '5' in data table 'Test.DRTest'.");
    EXPECT_EQ(failed[0].UserData, &requester);

    EXPECT_TRUE(manager.DestroyDataTable("Test.DRTest"));
    EXPECT_FALSE(manager.HasDataTable("Test.DRTest"));
    EXPECT_TRUE(manager.HasDataTable("Test.DRTest", "Other"));
}

TEST(DataTableManager, AssetsArriveThroughTheLoaderSeam) {
    DataTableManager manager;
    std::vector<ReadDataTableSuccessInfo> ok;
    std::vector<ReadDataTableFailureInfo> failed;
    manager.SetReadDataSuccessHandler([&](const auto& i) { ok.push_back(i); });
    manager.SetReadDataFailureHandler([&](const auto& i) { failed.push_back(i); });
    int requester = 0;

    auto* table = manager.CreateDataTable<TestRow>("Test.DRTest");
    manager.ReadData(*table, "x.bytes", 100, &requester);
    ASSERT_EQ(failed.size(), 1u);  // no loader yet
    // Emptied so that the two failures expected further down are at index 0 and 1.
    failed.clear();

    // Holds the callbacks instead of answering them, so the test decides when, and in what way,
    // each load ends.
    std::vector<std::pair<DataTableManager::LoadedCallback, DataTableManager::FailedCallback>> pending;
    std::vector<std::pair<std::string, int>> asked;
    manager.SetAssetLoader([&](const std::string& name, int priority, auto onLoaded, auto onFailed) {
        asked.emplace_back(name, priority);
        pending.emplace_back(std::move(onLoaded), std::move(onFailed));
    });
    manager.ReadData(*table, "x.bytes", 100, &requester);
    // Nothing may be reported between the request and the loader's answer; the success arrives
    // inside the callback that is called next.
    EXPECT_TRUE(ok.empty());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], (std::pair<std::string, int>{"x.bytes", 100}));
    pending[0].first(Row(3, "three"));
    ASSERT_EQ(ok.size(), 1u);
    EXPECT_EQ(ok[0].UserData, &requester);
    EXPECT_EQ(table->Count(), 1);

    // A missing asset, and a table destroyed while its asset was loading.
    manager.ReadData(*table, "y.bytes", 100, &requester);
    pending[1].second("not found");
    manager.ReadData(*table, "z.bytes", 100, &requester);
    // The load is still pending when its table goes. The late bytes must then end as a failure
    // report with the asset name and user data, without touching the destroyed table.
    manager.DestroyDataTable("Test.DRTest");
    pending[2].first(Row(4, "four"));
    ASSERT_EQ(failed.size(), 2u);
    EXPECT_EQ(failed[0].ErrorMessage, "not found");
    EXPECT_EQ(failed[0].DataTableAssetName, "y.bytes");
    EXPECT_EQ(failed[1].DataTableAssetName, "z.bytes");
    EXPECT_EQ(failed[1].UserData, &requester);
}

// The registry of row classes.
#include "GameMain/Scripts/DataTable/DataRowTypes.h"

#include "GameMain/Scripts/DataTable/DataRows.h"

namespace Quillo {

namespace {

template <class T>
DataRowType Make(const char* table, bool commentCell, std::vector<ColumnInfo> columns) {
    DataRowType t;
    t.Columns = std::move(columns);
    t.TableName = table;
    t.FullName = std::string(DataTableExtension::DataRowClassPrefixName) + table;
    t.HasCommentCell = commentCell;
    // Equal to Columns.size(), since both count the Id plus the same column list.
    t.ColumnCount = T::kColumnCount;
    // A lambda without captures converts to the plain function pointer the record stores, so the
    // row class has to come from T and not from a variable.
    t.CreateRow = [] { return std::unique_ptr<DRBase>(std::make_unique<T>()); };
    t.CreateTable = [](const std::string& name) {
        return std::unique_ptr<GameFramework::DataTableBase>(std::make_unique<GameFramework::DataTable<T>>(
            std::string(DataTableExtension::DataRowClassPrefixName) + T::kTableName, name));
    };
    return t;
}

#define QUILLO_CHECK_COMMENT(Table, CommentCell)               \
    static_assert(DR##Table::kHasCommentCell == (CommentCell), \
                  "comment cell of " #Table " differs from the table list");
// Expands to one compile-time check per table, comparing the flag in the list with the one given
// to the DR class.
QUILLO_DATA_TABLES(QUILLO_CHECK_COMMENT)
#undef QUILLO_CHECK_COMMENT

}  // namespace

const std::vector<DataRowType>& DataRowTypes() {
#define QUILLO_COLUMN_INFO(Type, Name) ColumnInfo{#Name, CellType::Type},
#define QUILLO_ROW_TYPE(Table, CommentCell) \
    Make<DR##Table>(#Table, CommentCell, {ColumnInfo{"Id", CellType::Int}, QUILLO_DR_##Table(QUILLO_COLUMN_INFO)}),
    // Built once, on the first call, and never changed afterwards, so the pointers returned by the
    // two find functions stay valid.
    static const std::vector<DataRowType> types = {QUILLO_DATA_TABLES(QUILLO_ROW_TYPE)};
#undef QUILLO_ROW_TYPE
#undef QUILLO_COLUMN_INFO
    return types;
}

// Expects the full name, such as "Quillo.DRUnit", matched exactly; an unknown name gives null.
const DataRowType* FindDataRowType(std::string_view fullName) {
    for (const auto& t : DataRowTypes()) {
        if (t.FullName == fullName) return &t;
    }
    return nullptr;
}

// Expects the bare table name, such as "Unit", and also gives null when nothing matches.
const DataRowType* FindDataRowTypeByTable(std::string_view tableName) {
    for (const auto& t : DataRowTypes()) {
        if (t.TableName == tableName) return &t;
    }
    return nullptr;
}

}  // namespace Quillo

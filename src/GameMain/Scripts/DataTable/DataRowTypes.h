// The row classes by their full names ("Quillo.DR<Table>"): how a table name finds its row class.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Framework/DataTable/DataTable.h"
#include "GameMain/Scripts/DataTable/DataRow.h"

namespace Quillo {

enum class CellType { Int = 0, String = 1, Float = 2, Bool = 3, IntArray = 4 };

struct ColumnInfo {
    const char* Name;
    CellType Type;
};

struct DataRowType {
    std::string TableName;
    std::string FullName;
    bool HasCommentCell = false;
    int ColumnCount = 0;
    // Id first, then the columns in file order.
    std::vector<ColumnInfo> Columns;
    std::unique_ptr<DRBase> (*CreateRow)() = nullptr;
    std::unique_ptr<GameFramework::DataTableBase> (*CreateTable)(const std::string& name) = nullptr;
};

// All row classes, in the order of the table list.
const std::vector<DataRowType>& DataRowTypes();
const DataRowType* FindDataRowType(std::string_view fullName);
const DataRowType* FindDataRowTypeByTable(std::string_view tableName);

}  // namespace Quillo

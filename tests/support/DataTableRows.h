// Test helper: a text row of any table with a value of each column's type made from a seed.
#pragma once
#include <string>

#include "GameMain/Scripts/DataTable/DataRowTypes.h"

namespace QuilloTest {

inline std::string SampleCell(Quillo::CellType type, int column, int seed) {
    const int v = seed * 100 + column;
    switch (type) {
        case Quillo::CellType::Int:
            return std::to_string(column % 2 ? -v : v);
        case Quillo::CellType::Float:
            return std::to_string(v) + ".25";
        case Quillo::CellType::Bool:
            return (v % 2) ? "TRUE" : "false";
        case Quillo::CellType::String:
            return "\"s" + std::to_string(v) + " caf\xC3\xA9 | 1_2_3\"";
        case Quillo::CellType::IntArray:
            return std::to_string(v) + ",-2,0";
    }
    return {};
}

// "\t<id>\t[comment\t]cells..." with Id = id.
inline std::string SampleTextRow(const Quillo::DataRowType& type, int id, int seed) {
    std::string line = "\t" + std::to_string(id);
    if (type.HasCommentCell) line += "\tsome comment";
    for (std::size_t c = 1; c < type.Columns.size(); ++c) {
        line += "\t" + SampleCell(type.Columns[c].Type, static_cast<int>(c), seed);
    }
    return line;
}

}  // namespace QuilloTest

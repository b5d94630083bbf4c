// The game's side of every row class: both parses and the binary write, driven by the row class's
// column list (DataRowColumns.h), so the reader, the text parser and the table compiler agree.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Framework/DataTable/BinaryCells.h"
#include "Framework/DataTable/DataRowBase.h"
#include "Framework/GameFrameworkException.h"
#include "GameMain/Scripts/DataTable/DataTableExtension.h"

namespace Quillo {

// Where and why a text row failed: Cell is the 0-based tab-separated cell index.
struct DataRowParseError {
    // Can lie past the end of the row: when cells are missing, it is the index at which the column
    // was expected.
    int Cell = 0;
    std::string Column;
    std::string Message;
};

class DRBase : public GameFramework::DataRowBase {
public:
    virtual const char* TableName() const = 0;
    virtual bool HasCommentCell() const = 0;
    // Counts the Id as well, so a table with one listed column reports 2.
    virtual int ColumnCount() const = 0;
    // The text parse with the reason of a failure (error may be null).
    virtual bool ParseTextRow(std::string_view dataRowString, DataRowParseError* error) = 0;
    // The row's cells in the binary form, without the leading row length.
    virtual void WriteDataRow(GameFramework::BinaryWriter& writer) const = 0;
};

// The row class passes itself as D and supplies the table constants and VisitColumns. Each
// operation here hands VisitColumns a different visitor, so a column added to the list reaches
// both parses and the write without a change in this class.
template <class D>
class DataRow : public DRBase {
public:
    int Id() const override { return m_Id; }
    const char* TableName() const override { return D::kTableName; }
    bool HasCommentCell() const override { return D::kHasCommentCell; }
    int ColumnCount() const override { return D::kColumnCount; }

    bool ParseDataRow(std::string_view dataRowString, void* /*userData*/) override {
        return ParseTextRow(dataRowString, nullptr);
    }

    bool ParseDataRow(std::span<const std::uint8_t> dataRowBytes, std::size_t startIndex, std::size_t length,
                      void* /*userData*/) override {
        // Comparing with the bytes left avoids adding startIndex and length, a sum that could
        // wrap. The first test must stay first, as it keeps the subtraction from going below zero.
        // With 10 bytes, start 8 and length 3, 3 is more than 2 and the call throws.
        if (startIndex > dataRowBytes.size() || length > dataRowBytes.size() - startIndex) {
            throw GameFramework::GameFrameworkException("Unable to read beyond the end of the stream.");
        }
        // The reader sees only this row's slice, so a bad row cannot read on into the next one.
        GameFramework::BinaryReader reader(dataRowBytes.subspan(startIndex, length));
        BinaryVisitor v{reader};
        D::VisitColumns(static_cast<D&>(*this), v);
        // Must follow the column visit, because the overrides copy from the fields it has just
        // filled.
        GeneratePropertyArray();
        return true;
    }

    bool ParseTextRow(std::string_view dataRowString, DataRowParseError* error) override {
        const std::vector<std::string_view> cells = DataTableExtension::SplitDataRow(dataRowString);
        TextVisitor v{cells, D::kHasCommentCell ? 3 : 2, error};
        D::VisitColumns(static_cast<D&>(*this), v);
        // Columns before the failing one have already been stored, so after false the row is
        // partly filled and its property array has not been rebuilt.
        if (!v.ok) return false;
        GeneratePropertyArray();
        return true;
    }

    void WriteDataRow(GameFramework::BinaryWriter& writer) const override {
        WriteVisitor v{writer};
        D::VisitColumns(static_cast<const D&>(*this), v);
    }

protected:
    // Hook for row classes that derive further data from their columns; the default does nothing.
    virtual void GeneratePropertyArray() {}

    // Protected, not private, because the row class's own VisitColumns reads and writes it.
    int m_Id = 0;

private:
    // The field's type picks the overload and so the encoding. Each overload must mirror the one
    // in WriteVisitor: single ints have a variable length (300 takes two bytes), while array
    // elements take four bytes each, so a mismatch would shift every later cell.
    struct BinaryVisitor {
        GameFramework::BinaryReader& r;
        void operator()(const char*, int& f) { f = r.Read7BitEncodedInt32(); }
        void operator()(const char*, std::string& f) { f = r.ReadString(); }
        void operator()(const char*, float& f) { f = r.ReadSingle(); }
        void operator()(const char*, bool& f) { f = r.ReadBoolean(); }
        void operator()(const char*, std::vector<int>& f) { f = r.ReadInt32Array(); }
    };

    struct WriteVisitor {
        GameFramework::BinaryWriter& w;
        void operator()(const char*, const int& f) { w.Write7BitEncodedInt32(f); }
        void operator()(const char*, const std::string& f) { w.WriteString(f); }
        void operator()(const char*, const float& f) { w.WriteSingle(f); }
        void operator()(const char*, const bool& f) { w.WriteBoolean(f); }
        void operator()(const char*, const std::vector<int>& f) { w.WriteInt32Array(f); }
    };

    struct TextVisitor {
        const std::vector<std::string_view>& cells;
        std::size_t firstColumnCell;
        DataRowParseError* error;
        int column = 0;  // 0 is Id
        bool ok = true;

        template <class F>
        void operator()(const char* name, F& field) {
            // Cell 0 is skipped and the Id is in cell 1. With a comment cell in position 2 the
            // first listed column is cell 3 and the second cell 4; without one they are cells 2
            // and 3.
            const std::size_t cell = column == 0 ? 1 : firstColumnCell + static_cast<std::size_t>(column) - 1;
            ++column;
            // VisitColumns cannot stop early, so the columns after a failure are still visited;
            // returning here keeps the first error from being overwritten.
            if (!ok) return;
            if (cell >= cells.size()) {
                Fail(cell, name,
                     "the row has " + std::to_string(cells.size()) + " cells, column '" + name + "' is cell " +
                         std::to_string(cell));
                return;
            }
            if (!DataTableExtension::ParseCell(cells[cell], field)) {
                Fail(cell, name,
                     "cannot parse '" + std::string(cells[cell]) + "' as " + DataTableExtension::CellTypeName(field) +
                         " for column '" + name + "'");
            }
        }
        void Fail(std::size_t cell, const char* name, std::string message) {
            ok = false;
            if (error) *error = DataRowParseError{static_cast<int>(cell), name, std::move(message)};
        }
    };
};

}  // namespace Quillo

// Data tables: cutting a file into rows.
#include "Framework/DataTable/DataTable.h"

#include <exception>

#include "Framework/DataTable/BinaryCells.h"
#include "Framework/GameFrameworkException.h"
#include "Framework/Text.h"

namespace GameFramework {

DataTableBase::DataTableBase(std::string rowTypeFullName, std::string name, RowFactory factory)
    : rowTypeFullName_(std::move(rowTypeFullName)), name_(std::move(name)), factory_(std::move(factory)) {
    // Row class "Item" with name "A" gives "Item.A"; without a name it is just "Item".
    fullName_ = name_.empty() ? rowTypeFullName_ : rowTypeFullName_ + "." + name_;
}

const DataRowBase* DataTableBase::GetDataRowBase(int id) const {
    // index_ maps an Id to a position in rows_. Positions stay valid because rows are only
    // appended or all removed together.
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : rows_[it->second].get();
}

// A file is a run of rows, each a 7-bit-encoded length followed by that many bytes. In a five-byte
// file starting with 02, the first row covers offsets 1 and 2; if offset 3 holds 01, the second
// row is offset 4 and the loop ends.
void DataTableBase::ParseData(std::span<const std::uint8_t> bytes, void* userData) {
    BinaryReader reader(bytes);
    while (!reader.AtEnd()) {
        const std::size_t lengthAt = reader.Position();
        std::int32_t length = 0;
        try {
            length = reader.Read7BitEncodedInt32();
        } catch (const GameFrameworkException& e) {
            throw GameFrameworkException(Text::Format(
                "Can not parse data row bytes for data table '{0}' with exception '{1}'.", fullName_, e.what()));
        }
        const std::size_t start = reader.Position();
        // The negative test comes first because the cast would hide the sign. The subtraction
        // cannot wrap, as the reader never moves past the end.
        if (length < 0 || static_cast<std::size_t>(length) > bytes.size() - start) {
            throw GameFrameworkException(
                Text::Format("Data row length '{0}' at position '{1}' runs past the end of data table '{2}'.", length,
                             static_cast<std::uint64_t>(lengthAt), fullName_));
        }
        AddDataRow(bytes, start, static_cast<std::size_t>(length), userData);
        // The next row starts after the stated length, whatever the row decoder consumed.
        reader.Seek(start + static_cast<std::size_t>(length));
    }
}

void DataTableBase::AddDataRow(std::span<const std::uint8_t> bytes, std::size_t startIndex, std::size_t length,
                               void* userData) {
    // The row stays local until it is parsed and its Id is known to be free, so a throw before
    // that leaves the table unchanged.
    std::unique_ptr<DataRowBase> row = factory_();
    bool parsed = false;
    try {
        parsed = row->ParseDataRow(bytes, startIndex, length, userData);
    } catch (const std::exception& e) {
        throw GameFrameworkException(Text::Format(
            "Can not parse data row bytes for data table '{0}' with exception '{1}'.", fullName_, e.what()));
    }
    // A decoder that returns false is treated like one that throws.
    if (!parsed) {
        throw GameFrameworkException(Text::Format(
            "Can not parse data row bytes for data table '{0}' with exception '{1}'.", fullName_, "Row parse failed."));
    }
    const int id = row->Id();
    if (HasDataRow(id)) {
        throw GameFrameworkException(Text::Format("Already exist '{0}' in data table '{1}'.", id, fullName_));
    }
    // Taken before the push, the size is the position the row is about to get: 0 for the first
    // row.
    index_.emplace(id, rows_.size());
    rows_.push_back(std::move(row));
}

// Both containers must be emptied together, since index_ holds positions in rows_. Row pointers
// handed out earlier are invalid afterwards.
void DataTableBase::RemoveAllDataRows() {
    rows_.clear();
    index_.clear();
}

}  // namespace GameFramework

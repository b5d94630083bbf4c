// A data table: the rows of one row class under an optional name, kept in file order, one per Id.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "Framework/DataTable/DataRowBase.h"

namespace GameFramework {

class DataTableBase {
public:
    using RowFactory = std::function<std::unique_ptr<DataRowBase>()>;

    DataTableBase(std::string rowTypeFullName, std::string name, RowFactory factory);
    virtual ~DataTableBase() = default;
    DataTableBase(const DataTableBase&) = delete;
    DataTableBase& operator=(const DataTableBase&) = delete;

    const std::string& Name() const { return name_; }
    const std::string& RowTypeFullName() const { return rowTypeFullName_; }
    // "<row class>" or "<row class>.<name>": how messages name the table.
    const std::string& FullName() const { return fullName_; }

    int Count() const { return static_cast<int>(rows_.size()); }
    bool HasDataRow(int id) const { return index_.contains(id); }
    const DataRowBase* GetDataRowBase(int id) const;
    // In file order.
    const std::vector<std::unique_ptr<DataRowBase>>& Rows() const { return rows_; }

    // Cuts a whole table file into rows and adds them. Throws GameFrameworkException on a bad file;
    // the rows read before the fault stay in the table.
    void ParseData(std::span<const std::uint8_t> bytes, void* userData);
    // Decodes one row of length bytes at startIndex and adds it under its Id.
    void AddDataRow(std::span<const std::uint8_t> bytes, std::size_t startIndex, std::size_t length, void* userData);
    void RemoveAllDataRows();

private:
    std::string rowTypeFullName_;
    std::string name_;
    std::string fullName_;
    RowFactory factory_;
    std::vector<std::unique_ptr<DataRowBase>> rows_;
    std::unordered_map<int, std::size_t> index_;
};

// The typed view the data managers use; T is the row class.
template <class T>
class DataTable final : public DataTableBase {
public:
    DataTable(std::string rowTypeFullName, std::string name)
        : DataTableBase(std::move(rowTypeFullName), std::move(name), [] { return std::make_unique<T>(); }) {}

    const T* GetDataRow(int id) const { return static_cast<const T*>(GetDataRowBase(id)); }
    std::vector<const T*> GetAllDataRows() const {
        std::vector<const T*> out;
        out.reserve(Rows().size());
        for (const auto& r : Rows()) out.push_back(static_cast<const T*>(r.get()));
        return out;
    }
};

}  // namespace GameFramework

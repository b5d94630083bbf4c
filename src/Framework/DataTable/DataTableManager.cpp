// The data-table store and the read of a table file.
#include "Framework/DataTable/DataTableManager.h"

#include <chrono>
#include <exception>

#include "Framework/GameFrameworkException.h"
#include "Framework/Log.h"
#include "Framework/Text.h"

namespace GameFramework {

// The key is checked before the factory runs, so a duplicate builds nothing, and a factory that
// throws leaves the store unchanged. The map owns the table; the caller gets a plain pointer that
// stays good until the table is destroyed or the manager goes.
DataTableBase* DataTableManager::CreateDataTable(const std::string& rowTypeFullName, const std::string& name,
                                                 const TableFactory& factory) {
    Key key{rowTypeFullName, name};
    if (tables_.contains(key)) {
        // Class and name are joined with a dot: class "Hero" with name "Boss" gives 'Hero.Boss',
        // while an empty name gives just 'Hero'.
        throw GameFrameworkException(Text::Format("Already exist data table '{0}'.",
                                                  name.empty() ? rowTypeFullName : rowTypeFullName + "." + name));
    }
    auto table = factory(name);
    // Taken before the move below, which leaves the local owner empty.
    DataTableBase* raw = table.get();
    tables_.emplace(std::move(key), std::move(table));
    return raw;
}

bool DataTableManager::HasDataTable(const std::string& rowTypeFullName, const std::string& name) const {
    return tables_.contains(Key{rowTypeFullName, name});
}

DataTableBase* DataTableManager::GetDataTable(const std::string& rowTypeFullName, const std::string& name) const {
    auto it = tables_.find(Key{rowTypeFullName, name});
    return it == tables_.end() ? nullptr : it->second.get();
}

// Erasing the entry deletes the table, so pointers handed out earlier must not be used afterwards.
// False means the key was not stored.
bool DataTableManager::DestroyDataTable(const std::string& rowTypeFullName, const std::string& name) {
    return tables_.erase(Key{rowTypeFullName, name}) > 0;
}

std::vector<DataTableBase*> DataTableManager::GetAllDataTables() const {
    std::vector<DataTableBase*> out;
    for (const auto& [key, table] : tables_) out.push_back(table.get());
    return out;
}

void DataTableManager::Fail(const std::string& assetName, const std::string& message, void* userData) {
    if (onFailure_) {
        onFailure_(ReadDataTableFailureInfo{assetName, message, userData});
    } else {
        Log::Warning("Load data table failure, asset name '{0}', error message '{1}'.", assetName, message);
    }
}

void DataTableManager::ReadData(DataTableBase& table, const std::string& dataTableAssetName, int priority,
                                void* userData) {
    if (!assetLoader_) {
        Fail(dataTableAssetName, "Data table asset loader is not set.", userData);
        return;
    }
    // The table may be destroyed before the asset arrives: find it again by its key then.
    Key key{table.RowTypeFullName(), table.Name()};
    // Started before the loader is called, so the reported duration covers loading as well as
    // parsing.
    const auto started = std::chrono::steady_clock::now();
    assetLoader_(
        dataTableAssetName, priority,
        [this, key, dataTableAssetName, userData, started](std::vector<std::uint8_t> bytes) {
            // The lookup goes by key alone, so the table must be stored here under the key it
            // reports, and a table created again under that key in the meantime receives the
            // bytes.
            DataTableBase* t = GetDataTable(key.first, key.second);
            if (!t) {
                Fail(dataTableAssetName, "Data table was destroyed before its asset loaded.", userData);
                return;
            }
            ParseAndReport(*t, dataTableAssetName, bytes, userData, started);
        },
        [this, dataTableAssetName, userData](const std::string& message) {
            Fail(dataTableAssetName, message, userData);
        });
}

// The clock starts at this call, so the duration covers parsing only.
bool DataTableManager::ReadDataFromBytes(DataTableBase& table, const std::string& dataTableAssetName,
                                         std::span<const std::uint8_t> bytes, void* userData) {
    return ParseAndReport(table, dataTableAssetName, bytes, userData, std::chrono::steady_clock::now());
}

bool DataTableManager::ParseAndReport(DataTableBase& table, const std::string& dataTableAssetName,
                                      std::span<const std::uint8_t> bytes, void* userData,
                                      std::chrono::steady_clock::time_point started) {
    try {
        table.ParseData(bytes, userData);
    } catch (const std::exception& e) {
        Fail(dataTableAssetName, e.what(), userData);
        return false;
    }
    const std::chrono::duration<float> elapsed = std::chrono::steady_clock::now() - started;
    // Outside the try block, so an exception from the success handler reaches the caller and is
    // not reported as a parse failure.
    if (onSuccess_) onSuccess_(ReadDataTableSuccessInfo{dataTableAssetName, elapsed.count(), userData});
    return true;
}

}  // namespace GameFramework

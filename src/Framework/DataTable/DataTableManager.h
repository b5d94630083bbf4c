// The store of loaded data tables, keyed by row class and name, and the reading of a table file
// into a table with a success or failure report for the requester.
// Loading the file itself is a seam: an asset loader hands over the bytes (or an error) later;
// ReadDataFromBytes is the same read with the bytes at hand.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "Framework/DataTable/DataTable.h"

namespace GameFramework {

struct ReadDataTableSuccessInfo {
    std::string DataTableAssetName;
    float Duration = 0;
    void* UserData = nullptr;
};

struct ReadDataTableFailureInfo {
    std::string DataTableAssetName;
    std::string ErrorMessage;
    void* UserData = nullptr;
};

class DataTableManager {
public:
    using TableFactory = std::function<std::unique_ptr<DataTableBase>(const std::string& name)>;
    using LoadedCallback = std::function<void(std::vector<std::uint8_t> bytes)>;
    using FailedCallback = std::function<void(const std::string& errorMessage)>;
    // Loads the asset of that name (at that priority) and calls exactly one of the two callbacks, now or later.
    using AssetLoader = std::function<void(const std::string& assetName, int priority, LoadedCallback onLoaded,
                                           FailedCallback onFailed)>;

    int Count() const { return static_cast<int>(tables_.size()); }

    // Throws GameFrameworkException when a table of that row class and name exists already.
    DataTableBase* CreateDataTable(const std::string& rowTypeFullName, const std::string& name,
                                   const TableFactory& factory);
    template <class T>
    DataTable<T>* CreateDataTable(const std::string& rowTypeFullName, const std::string& name = {}) {
        return static_cast<DataTable<T>*>(CreateDataTable(rowTypeFullName, name, [&](const std::string& n) {
            return std::make_unique<DataTable<T>>(rowTypeFullName, n);
        }));
    }

    bool HasDataTable(const std::string& rowTypeFullName, const std::string& name = {}) const;
    DataTableBase* GetDataTable(const std::string& rowTypeFullName, const std::string& name = {}) const;
    template <class T>
    DataTable<T>* GetDataTable(const std::string& rowTypeFullName, const std::string& name = {}) const {
        return dynamic_cast<DataTable<T>*>(GetDataTable(rowTypeFullName, name));
    }
    bool DestroyDataTable(const std::string& rowTypeFullName, const std::string& name = {});
    std::vector<DataTableBase*> GetAllDataTables() const;

    void SetAssetLoader(AssetLoader loader) { assetLoader_ = std::move(loader); }
    void SetReadDataSuccessHandler(std::function<void(const ReadDataTableSuccessInfo&)> h) {
        onSuccess_ = std::move(h);
    }
    void SetReadDataFailureHandler(std::function<void(const ReadDataTableFailureInfo&)> h) {
        onFailure_ = std::move(h);
    }

    // Asks the asset loader for the file and reads it into the table once it arrives.
    void ReadData(DataTableBase& table, const std::string& dataTableAssetName, int priority, void* userData);
    // Reads a file's bytes into the table and reports the outcome; true on success.
    bool ReadDataFromBytes(DataTableBase& table, const std::string& dataTableAssetName,
                           std::span<const std::uint8_t> bytes, void* userData);

private:
    using Key = std::pair<std::string, std::string>;
    void Fail(const std::string& assetName, const std::string& message, void* userData);
    bool ParseAndReport(DataTableBase& table, const std::string& dataTableAssetName,
                        std::span<const std::uint8_t> bytes, void* userData,
                        std::chrono::steady_clock::time_point started);

    std::map<Key, std::unique_ptr<DataTableBase>> tables_;
    AssetLoader assetLoader_;
    std::function<void(const ReadDataTableSuccessInfo&)> onSuccess_;
    std::function<void(const ReadDataTableFailureInfo&)> onFailure_;
};

}  // namespace GameFramework

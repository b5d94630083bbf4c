// The framework's data-table component: the store of loaded tables by row class and name, and
// the reading of a table asset through the resource component at a priority. Every read ends in
// a load-data-table success or failure event carrying the asset name and the requester's user data.
#pragma once
#include <string>
#include <vector>

#include "Framework/Components/GameFrameworkComponent.h"
#include "Framework/DataTable/DataTableManager.h"
#include "Framework/TypeName.h"

namespace GameFramework {

class DataTableComponent : public GameFrameworkComponent {
public:
    int Count() const { return Manager()->Count(); }

    template <class T>
    bool HasDataTable(const std::string& name = {}) const {
        return Manager()->HasDataTable(TypeFullName<T>(), name);
    }
    bool HasDataTable(const std::string& rowTypeFullName, const std::string& name) const {
        return Manager()->HasDataTable(rowTypeFullName, name);
    }
    // Null when no table of that row class (and name) exists.
    template <class T>
    DataTable<T>* GetDataTable(const std::string& name = {}) const {
        return Manager()->GetDataTable<T>(TypeFullName<T>(), name);
    }
    DataTableBase* GetDataTable(const std::string& rowTypeFullName, const std::string& name) const {
        return Manager()->GetDataTable(rowTypeFullName, name);
    }
    std::vector<DataTableBase*> GetAllDataTables() const { return Manager()->GetAllDataTables(); }

    // Throws GameFrameworkException when that table exists already.
    template <class T>
    DataTable<T>* CreateDataTable(const std::string& name = {}) {
        return Manager()->CreateDataTable<T>(TypeFullName<T>(), name);
    }
    DataTableBase* CreateDataTable(const std::string& rowTypeFullName, const std::string& name,
                                   const DataTableManager::TableFactory& factory) {
        return Manager()->CreateDataTable(rowTypeFullName, name, factory);
    }
    template <class T>
    bool DestroyDataTable(const std::string& name = {}) {
        return Manager()->DestroyDataTable(TypeFullName<T>(), name);
    }
    bool DestroyDataTable(const std::string& rowTypeFullName, const std::string& name) {
        return Manager()->DestroyDataTable(rowTypeFullName, name);
    }

    // Reads the table's asset on a later frame; the outcome comes as an event.
    void ReadData(DataTableBase& table, const std::string& dataTableAssetName, int priority, void* userData = nullptr) {
        Manager()->ReadData(table, dataTableAssetName, priority, userData);
    }

    // The table store, wired to the resource and event components on first use.
    static DataTableManager* Manager();
};

}  // namespace GameFramework

// Front of the data-manager module on the game entry's object: creates the data managers of
// its configured list by full class name, registers them in list order and initialises them.
#pragma once
#include <string>
#include <vector>

#include "Extensions/DataManager/IDataManager.h"
#include "Framework/Components/GameFrameworkComponent.h"

namespace GameFramework {

struct DataModuleEntry {
    bool enable = false;
    // Must match the name under which the class is registered in ClassRegistry<Data>; an unknown
    // name makes Start log an error and register nothing.
    std::string dataTypeName;
};

class DataComponent : public GameFrameworkComponent {
public:
    // Takes effect only before Start, which reads the list to build the objects.
    void SetDataItems(std::vector<DataModuleEntry> items) { dataItems = std::move(items); }
    const std::vector<DataModuleEntry>& DataItems() const { return dataItems; }

    // The forwarders below use m_DataManager without a null check, so Awake must have found the
    // module first.
    int DataCount() const { return m_DataManager->DataCount(); }
    template <class T>
    T* GetData() const {
        return m_DataManager->GetData<T>();
    }
    Data* GetData(const std::string& name) const { return m_DataManager->GetData(name); }
    template <class T>
    bool HasData() const {
        return m_DataManager->HasData<T>();
    }
    bool HasData(const std::string& name) const { return m_DataManager->HasData(name); }
    // The pointers stay owned by the module and dangle once their object is removed and destroyed.
    std::vector<Data*> GetAllData() const { return m_DataManager->GetAllData(); }
    void GetAllData(std::vector<Data*>* results) const { m_DataManager->GetAllData(results); }
    // Goes through the interface, so the object gets priority 0; a class that is already
    // registered throws.
    template <class T>
    T* AddData() {
        return m_DataManager->AddData<T>();
    }
    void AddData(std::unique_ptr<Data> data) { m_DataManager->AddData(std::move(data)); }
    template <class T>
    std::unique_ptr<Data> RemoveData() {
        return m_DataManager->RemoveData<T>();
    }
    // Ownership passes to the caller, so dropping the result destroys the object.
    std::unique_ptr<Data> RemoveData(Data* data) { return m_DataManager->RemoveData(data); }
    void InitAllData() { m_DataManager->InitAllData(); }
    void PreLoadAllData() { m_DataManager->PreLoadAllData(); }
    void LoadAllData() { m_DataManager->LoadAllData(); }
    void UnLoadAllData() { m_DataManager->UnLoadAllData(); }

protected:
    void Awake() override;
    void Start() override;

private:
    // Fetched in Awake; stays null when the module is not found, and Start then does nothing.
    IDataManager* m_DataManager = nullptr;
    std::vector<DataModuleEntry> dataItems;
};

}  // namespace GameFramework

/*
 * Builds the configured data objects in two passes: each class name is checked and its object
 * created into a local vector, then the vector is handed to the DataManager module. Awake must run
 * before Start, because it fetches the module that Start fills.
 */
#include "Extensions/DataManager/DataComponent.h"

#include "Extensions/DataManager/DataManager.h"
#include "Framework/ClassRegistry.h"
#include "Framework/Log.h"

namespace GameFramework {

void DataComponent::Awake() {
    GameFrameworkComponent::Awake();
    m_DataManager = GameFrameworkEntry::GetModule<DataManager>();
    if (!m_DataManager) Log::Fatal("Data manager is invalid.");
}

void DataComponent::Start() {
    if (!m_DataManager) return;
    // Every entry is created first: one bad name leaves the registry empty.
    std::vector<std::unique_ptr<Data>> datas;
    datas.reserve(dataItems.size());
    for (auto& entry : dataItems) {
        if (!ClassRegistry<Data>::Has(entry.dataTypeName)) {
            Log::Error("Can not find data type '{0}'.", entry.dataTypeName);
            return;
        }
        std::unique_ptr<Data> data = ClassRegistry<Data>::Create(entry.dataTypeName);
        if (!data) {
            Log::Error("Can not create data instance '{0}'.", entry.dataTypeName);
            return;
        }
        datas.push_back(std::move(data));
    }
    // Init runs after the whole list is registered, so an Init hook can already look up any other
    // configured object.
    for (auto& d : datas) m_DataManager->AddData(std::move(d));
    m_DataManager->InitAllData();
}

}  // namespace GameFramework

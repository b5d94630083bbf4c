/*
 * Keeps one DataInfo record per registered class and files it in two containers: a map by type for
 * lookups and a list in descending priority for walks. Adding and removing must change both
 * together, or a lookup and a walk would disagree. The records come from ReferencePool and own
 * their objects until Take moves the object out or Clear frees it.
 */
#include "Extensions/DataManager/DataManager.h"

#include <algorithm>

#include "Framework/GameFrameworkException.h"
#include "Framework/Text.h"

namespace GameFramework {

// Takes ownership of the raw pointer. The null check comes before Acquire, so a refused call takes
// no record from the pool.
DataManager::DataInfo* DataManager::DataInfo::Create(Data* data) {
    if (!data) throw GameFrameworkException("Data is invalid.");
    auto* info = ReferencePool::Acquire<DataInfo>();
    info->m_Data.reset(data);
    info->m_Priority = 0;
    return info;
}

// Frees the object if the record still holds one; after Take the pointer is empty and only the
// priority is reset.
void DataManager::DataInfo::Clear() {
    m_Data.reset();
    m_Priority = 0;
}

DataManager::~DataManager() {
    // Not shut down by the framework (process exit): free without calling into the objects.
    for (auto* info : m_linkedListDataInfos) delete info;
}

// A missing class throws here, while the lookup by name returns null.
Data* DataManager::GetData(std::type_index type, const std::string& fullName) const {
    auto it = m_dicDataInfos.find(type);
    if (it == m_dicDataInfos.end())
        throw GameFrameworkException(Text::Format("Data Type '{0}' is not exist.", fullName));
    return it->second->GetData();
}

// Linear scan in walk order: if two objects share a name, the one with the higher priority is
// returned.
Data* DataManager::GetData(const std::string& name) const {
    if (name.empty()) throw GameFrameworkException("Param data name invaild.");
    for (auto* info : m_linkedListDataInfos)
        if (info->GetData()->Name() == name) return info->GetData();
    return nullptr;
}

bool DataManager::HasData(const std::string& name) const {
    if (name.empty()) return false;
    for (auto* info : m_linkedListDataInfos)
        if (info->GetData()->Name() == name) return true;
    return false;
}

std::vector<Data*> DataManager::GetAllData() const {
    std::vector<Data*> out;
    GetAllData(&out);
    return out;
}

void DataManager::GetAllData(std::vector<Data*>* results) const {
    if (!results) throw GameFrameworkException("Results is invalid.");
    results->clear();
    for (auto* info : m_linkedListDataInfos) results->push_back(info->GetData());
}

void DataManager::AddData(std::unique_ptr<Data> data, int priority) {
    if (!data) throw GameFrameworkException("Can not add null data");
    // The key is the object's dynamic class, not Data, and it must be read before the move empties
    // the pointer.
    std::type_index type = typeid(*data);
    AddData(std::move(data), type, priority);
}

Data* DataManager::AddData(std::type_index type, const std::string& fullName, std::unique_ptr<Data> (*create)(),
                           int priority) {
    // Checked before create is called, so a refused class is not constructed at all.
    if (m_dicDataInfos.count(type))
        throw GameFrameworkException(Text::Format("Data Type '{0}' is already exist.", fullName));
    std::unique_ptr<Data> data = create ? create() : nullptr;
    if (!data) throw GameFrameworkException(Text::Format("Can not create data '{0}'.", fullName));
    return AddData(std::move(data), type, priority);
}

Data* DataManager::AddData(std::unique_ptr<Data> data, std::type_index type, int priority) {
    if (!data) throw GameFrameworkException("Can not add null data");
    // A class registered twice is refused before anything changes.
    if (m_dicDataInfos.count(type))
        throw GameFrameworkException(Text::Format("Data Type '{0}' is already exist.", TypeFullName(typeid(*data))));
    // Kept for the return value, because release() on the next line empties the unique_ptr.
    Data* raw = data.get();
    DataInfo* info = DataInfo::Create(data.release());
    info->SetPriority(priority);
    m_dicDataInfos.emplace(type, info);
    // Finds the first record with a strictly lower priority and inserts before it, so equals keep
    // registration order. With priorities 10, 5, 5, 0 in the list, a new 5 stops at the 0 and
    // lands after both existing 5s; a new 0 finds nothing lower and goes to the end.
    auto it = std::find_if(m_linkedListDataInfos.begin(), m_linkedListDataInfos.end(),
                           [&](DataInfo* d) { return d->Priority() < priority; });
    m_linkedListDataInfos.insert(it, info);
    return raw;
}

std::unique_ptr<Data> DataManager::Remove(std::map<std::type_index, DataInfo*>::iterator it) {
    DataInfo* info = it->second;
    // Both hooks run while the object is still registered; if one throws, the record stays in both
    // containers.
    info->GetData()->Unload();
    info->GetData()->Shutdown();
    m_dicDataInfos.erase(it);
    m_linkedListDataInfos.remove(info);
    // The object must be taken out before the record is released, otherwise the pool's clearing of
    // the record would free what the caller is about to receive.
    std::unique_ptr<Data> data = info->Take();
    ReferencePool::Release(info);
    return data;
}

std::unique_ptr<Data> DataManager::RemoveData(Data* data) {
    if (!data) throw GameFrameworkException("Data is invalid.");
    std::string fullName = TypeFullName(typeid(*data));
    auto it = m_dicDataInfos.find(typeid(*data));
    if (it == m_dicDataInfos.end())
        throw GameFrameworkException(Text::Format("Data Type '{0}' is not exist.", fullName));
    // The lookup is by class, so another object of the same class would match; comparing addresses
    // refuses it.
    if (it->second->GetData() != data)
        throw GameFrameworkException(Text::Format("Data '{0}' is not the same instance.", fullName));
    return Remove(it);
}

std::unique_ptr<Data> DataManager::RemoveData(std::type_index type, const std::string& fullName) {
    auto it = m_dicDataInfos.find(type);
    if (it == m_dicDataInfos.end())
        throw GameFrameworkException(Text::Format("Data Type '{0}' is not exist.", fullName));
    return Remove(it);
}

// The four walks below iterate the live list, so a hook must not remove its own object: that would
// erase the node the loop stands on. No progress is recorded, so a second call runs the hooks
// again.
void DataManager::InitAllData() {
    for (auto* info : m_linkedListDataInfos) info->GetData()->Init();
}
void DataManager::PreLoadAllData() {
    for (auto* info : m_linkedListDataInfos) info->GetData()->Preload();
}
void DataManager::LoadAllData() {
    for (auto* info : m_linkedListDataInfos) info->GetData()->Load();
}
void DataManager::UnLoadAllData() {
    for (auto* info : m_linkedListDataInfos) info->GetData()->Unload();
}

void DataManager::Shutdown() {
    // Reverse walk order; the records go back to the pool and the objects are freed.
    std::vector<DataInfo*> order(m_linkedListDataInfos.rbegin(), m_linkedListDataInfos.rend());
    // With priorities 10, 5, 0 the hooks run as 0, 5, 10. All of them finish before the first
    // object is freed, so a hook can still reach the others. Unload is not called here, unlike in
    // Remove.
    for (auto* info : order) info->GetData()->Shutdown();
    m_dicDataInfos.clear();
    m_linkedListDataInfos.clear();
    for (auto* info : order) ReferencePool::Release(info);
}

}  // namespace GameFramework

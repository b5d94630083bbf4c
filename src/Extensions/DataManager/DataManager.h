// The data-manager module: keeps the registered data objects by exact class and walks them.
#pragma once
#include <list>
#include <map>

#include "Extensions/DataManager/IDataManager.h"
#include "Framework/GameFrameworkModule.h"
#include "Framework/ReferencePool.h"

namespace GameFramework {

class DataManager final : public GameFrameworkModule, public IDataManager {
public:
    // One registration: the object and its walk priority.
    class DataInfo final : public IReference {
    public:
        // Takes ownership of data and throws on null; the priority starts at 0.
        static DataInfo* Create(Data* data);
        Data* GetData() const { return m_Data.get(); }
        int Priority() const { return m_Priority; }
        // Call it before the record enters the list: the list is ordered at insertion and does not
        // move a record whose priority changes later.
        void SetPriority(int p) { m_Priority = p; }
        // Moves the object out and leaves the record empty, so clearing the record afterwards does
        // not free the object.
        std::unique_ptr<Data> Take() { return std::move(m_Data); }
        void Clear() override;

    private:
        friend class DataManager;
        std::unique_ptr<Data> m_Data;
        int m_Priority = 0;
    };

    ~DataManager() override;
    void Update(float, float) override {}
    void Shutdown() override;

    int DataCount() const override { return static_cast<int>(m_dicDataInfos.size()); }
    using IDataManager::AddData;
    using IDataManager::GetData;
    using IDataManager::HasData;
    using IDataManager::RemoveData;
    Data* GetData(const std::string& name) const override;
    bool HasData(const std::string& name) const override;
    std::vector<Data*> GetAllData() const override;
    void GetAllData(std::vector<Data*>* results) const override;
    void AddData(std::unique_ptr<Data> data) override { AddData(std::move(data), 0); }
    void AddData(std::unique_ptr<Data> data, int priority);
    // Extends the interface's AddData<T>() with a priority. The lambda captures nothing, so it
    // converts to the plain function pointer the type-erased overload expects, and the cast back
    // to T is valid because that lambda made the object.
    template <class T>
    T* AddData(int priority) {
        return static_cast<T*>(AddData(
            typeid(T), TypeFullName<T>(), [] { return std::unique_ptr<Data>(new T()); }, priority));
    }
    std::unique_ptr<Data> RemoveData(Data* data) override;
    void InitAllData() override;
    void PreLoadAllData() override;
    void LoadAllData() override;
    void UnLoadAllData() override;

    Data* GetData(std::type_index type, const std::string& fullName) const override;
    bool HasData(std::type_index type) const override { return m_dicDataInfos.count(type) > 0; }
    Data* AddData(std::type_index type, const std::string& fullName, std::unique_ptr<Data> (*create)(),
                  int priority) override;
    std::unique_ptr<Data> RemoveData(std::type_index type, const std::string& fullName) override;

private:
    // Both public ways of adding end here; it is the one place that fills the two containers.
    Data* AddData(std::unique_ptr<Data> data, std::type_index type, int priority);
    std::unique_ptr<Data> Remove(std::map<std::type_index, DataInfo*>::iterator it);

    // Lookup by exact class: an object of a derived class is not found under its base. It points
    // to the same records as the list and does not own them.
    std::map<std::type_index, DataInfo*> m_dicDataInfos;
    // Walk order, highest priority first. The destructor deletes the records through this list, so
    // each record must appear in it exactly once.
    std::list<DataInfo*> m_linkedListDataInfos;
};

}  // namespace GameFramework

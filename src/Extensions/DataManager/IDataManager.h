// The data-manager module's interface: a registry of data objects by their exact class,
// walked in priority order (registration order among equals) and shut down in reverse.
#pragma once
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "Extensions/DataManager/Data.h"

namespace GameFramework {

class IDataManager {
public:
    virtual ~IDataManager() = default;

    virtual int DataCount() const = 0;
    template <class T>
    T* GetData() const {
        return static_cast<T*>(GetData(typeid(T), TypeFullName<T>()));
    }
    // Null when no registered object has that name; an empty name throws.
    virtual Data* GetData(const std::string& name) const = 0;
    template <class T>
    bool HasData() const {
        return HasData(typeid(T));
    }
    virtual bool HasData(const std::string& name) const = 0;
    virtual std::vector<Data*> GetAllData() const = 0;
    // A null list throws "Results is invalid.".
    virtual void GetAllData(std::vector<Data*>* results) const = 0;
    template <class T>
    T* AddData() {
        return static_cast<T*>(AddData(
            typeid(T), TypeFullName<T>(), [] { return std::unique_ptr<Data>(new T()); }, 0));
    }
    // The module owns what it registers.
    virtual void AddData(std::unique_ptr<Data> data) = 0;
    // Hands the object back after its Unload and Shutdown; null when it was refused.
    template <class T>
    std::unique_ptr<Data> RemoveData() {
        return RemoveData(typeid(T), TypeFullName<T>());
    }
    virtual std::unique_ptr<Data> RemoveData(Data* data) = 0;
    virtual void InitAllData() = 0;
    virtual void PreLoadAllData() = 0;
    virtual void LoadAllData() = 0;
    virtual void UnLoadAllData() = 0;

    // The type-erased steps behind the templates.
    virtual Data* GetData(std::type_index type, const std::string& fullName) const = 0;
    virtual bool HasData(std::type_index type) const = 0;
    virtual Data* AddData(std::type_index type, const std::string& fullName, std::unique_ptr<Data> (*create)(),
                          int priority) = 0;
    virtual std::unique_ptr<Data> RemoveData(std::type_index type, const std::string& fullName) = 0;
};

}  // namespace GameFramework

// The base of everything the data-manager module can register: a named object driven through
// Init, Preload, Load, Unload and Shutdown.
#pragma once
#include <string>

#include "Framework/TypeName.h"

namespace GameFramework {

class IData {
public:
    virtual ~IData() = default;
    virtual std::string Name() const = 0;
    virtual void Init() = 0;
    virtual void Preload() = 0;
    virtual void Load() = 0;
    virtual void Unload() = 0;
    virtual void Shutdown() = 0;
};

class Data : public IData {
public:
    // The full name of the object's own class, namespace included.
    std::string Name() const override { return TypeFullName(typeid(*this)); }

protected:
    Data() = default;
};

}  // namespace GameFramework

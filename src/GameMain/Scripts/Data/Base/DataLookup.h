// Finding another data manager while loading: the managers a load reads must be registered
// (and configured earlier in the list).
#pragma once
#include "Extensions/DataManager/DataComponent.h"
#include "Framework/GameFrameworkException.h"
#include "Framework/TypeName.h"
#include "GameMain/Scripts/Base/GameEntry.h"

namespace Quillo {

// The registered manager of class T, or null (the data module's own look-up throws instead).
template <class T>
T* FindData() {
    auto* data = GameEntry::Data();
    return data && data->HasData<T>() ? data->GetData<T>() : nullptr;
}

// The registered manager of class T; throws "Can not get data '<full name>'." when it is not registered.
template <class T>
T& RequireData() {
    T* found = FindData<T>();
    if (!found)
        throw GameFramework::GameFrameworkException("Can not get data '" + GameFramework::TypeFullName<T>() + "'.");
    return *found;
}

}  // namespace Quillo

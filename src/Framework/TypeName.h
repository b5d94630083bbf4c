// Full class names from C++ types, written the way the game names classes ("Quillo.Data.DataPlayer").
#pragma once
#include <string>
#include <typeinfo>

namespace GameFramework {

std::string TypeFullName(const std::type_info& type);

template <class T>
std::string TypeFullName() {
    return TypeFullName(typeid(T));
}

}  // namespace GameFramework

// Full class names from C++ types, written the way the game names classes ("Quillo.Data.DataPlayer").
#pragma once
#include <string>
#include <typeinfo>

namespace GameFramework {

std::string TypeFullName(const std::type_info& type);

// Worked out once per type: look-ups by type run many times a frame.
template <class T>
const std::string& TypeFullName() {
    static const std::string name = TypeFullName(typeid(T));
    return name;
}

}  // namespace GameFramework

// Full type names of the game's entity classes.
#pragma once
#include <string>

namespace Quillo {

class TypeUtility {
public:
    static inline const std::string NAMESPACE_NAME = "Quillo";

    // "" for an empty name; the name itself when it already starts with "Quillo.".
    static std::string GetEntitFullTypeName(const std::string& entityTypeName);
};

}  // namespace Quillo

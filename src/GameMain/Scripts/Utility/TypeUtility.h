// Full type names of the game's entity classes.
#pragma once
#include <string>

#include "Framework/ClassRegistry.h"

namespace Quillo {

class TypeUtility {
public:
    static inline const std::string NAMESPACE_NAME = "Quillo";

    // "" for an empty name; the name itself when it already starts with "Quillo.".
    static std::string GetEntitFullTypeName(const std::string& entityTypeName);

    // The registered class of that name under Base (a factory), or an empty one for an empty
    // name or when no such class is registered.
    template <class Base>
    static typename GameFramework::ClassRegistry<Base>::Factory GetEntityType(const std::string& entityTypeName) {
        std::string full = GetEntitFullTypeName(entityTypeName);
        if (full.empty() || !GameFramework::ClassRegistry<Base>::Has(full)) return {};
        return [full] { return GameFramework::ClassRegistry<Base>::Create(full); };
    }
};

}  // namespace Quillo

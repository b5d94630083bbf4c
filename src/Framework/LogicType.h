// A logic class chosen at run time (the class of entity, item or form logic to put on an
// object): its type and how to add it.
#pragma once
#include <typeindex>

#include "Engine/Object.h"

namespace GameFramework {

template <class Base>
struct LogicType {
    std::type_index type = typeid(void);
    Base* (*add)(Engine::GameObject*) = nullptr;

    template <class T>
    static LogicType Of() {
        static_assert(std::is_base_of_v<Base, T>);
        return LogicType{typeid(T), [](Engine::GameObject* o) -> Base* { return o->AddComponent<T>(); }};
    }
    explicit operator bool() const { return add != nullptr; }
    bool operator==(const LogicType& o) const { return type == o.type; }
    // The object's logic component of exactly this class, or null.
    Base* FindOn(const Engine::GameObject* o) const {
        for (auto* c : o->GetComponents<Base>())
            if (std::type_index(typeid(*c)) == type) return c;
        return nullptr;
    }
};

}  // namespace GameFramework

/*
 * Keeps the list of live framework components that lookups by type search. Awake adds a component,
 * and both OnDestroy and the destructor remove it.
 */
#include "Framework/Components/GameFrameworkComponent.h"

#include <algorithm>
#include <typeinfo>

#include "Framework/Log.h"

namespace GameFramework {

std::vector<GameFrameworkComponent*>& ComponentRegistry::List() {
    // Never freed: components may unregister during static destruction.
    static auto* list = new std::vector<GameFrameworkComponent*>();
    return *list;
}

void ComponentRegistry::Register(GameFrameworkComponent* c) {
    // Compares exact runtime types, so a derived class may register beside its base. A second
    // component of the same type is logged and stays unlisted.
    for (auto* e : List())
        if (typeid(*e) == typeid(*c)) {
            Log::Error("Game Framework component type '{0}' is already exist.", typeid(*c).name());
            return;
        }
    List().push_back(c);
}

void ComponentRegistry::Unregister(GameFrameworkComponent* c) {
    std::erase(List(), c);
}

GameFrameworkComponent::~GameFrameworkComponent() {
    // Harmless after OnDestroy, as erasing an absent pointer does nothing.
    ComponentRegistry::Unregister(this);
}

void GameFrameworkComponent::Awake() {
    ComponentRegistry::Register(this);
}
void GameFrameworkComponent::OnDestroy() {
    ComponentRegistry::Unregister(this);
}

}  // namespace GameFramework

#include "GameMain/Scripts/UI/UIComponent/UIBehavior.h"

namespace Quillo {

void UIBehavior::Awake() {
    Map();
}

void UIBehavior::Map() {
    dicObject = std::make_unique<std::map<std::string, Engine::Transform*>>();
    gameObject()->Walk([this](Engine::GameObject* o) { dicObject->emplace(o->name(), o->transform()); });
}

void UIBehavior::OnDestroy() {
    dicObject.reset();
}

Engine::Transform* UIBehavior::FindTransForm(const std::string& name) const {
    if (!dicObject) const_cast<UIBehavior*>(this)->Map();  // asked before the object woke
    auto it = dicObject->find(name);
    if (it == dicObject->end()) return nullptr;
    // A mapped object may have been destroyed since; only one still in the tree is returned.
    Engine::Transform* found = nullptr;
    gameObject()->Walk([&](Engine::GameObject* o) {
        if (o->transform() == it->second && !o->IsDestroyed()) found = it->second;
    });
    return found;
}

Engine::GameObject* UIBehavior::FindGameObject(const std::string& name) const {
    Engine::Transform* t = FindTransForm(name);
    return t ? t->gameObject() : nullptr;
}

}  // namespace Quillo

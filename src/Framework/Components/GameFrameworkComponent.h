// Base of the framework's scene components. Each registers itself with the component registry
// when it is created (awake), so the game entry can collect it by type.
#pragma once
#include <vector>

#include "Engine/Object.h"

namespace GameFramework {

class GameFrameworkComponent : public Engine::Component {
public:
    ~GameFrameworkComponent() override;

protected:
    void Awake() override;
    void OnDestroy() override;
};

class ComponentRegistry {
public:
    template <class T>
    static T* Get() {
        for (auto* c : List())
            if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    static void Register(GameFrameworkComponent* c);
    static void Unregister(GameFrameworkComponent* c);
    static size_t Count() { return List().size(); }

private:
    static std::vector<GameFrameworkComponent*>& List();
};

}  // namespace GameFramework

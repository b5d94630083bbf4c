// Show data of a dropped coin: the loader that shows it (the coin hides itself through it), the
// drop point and what to do when its flight to the counter ends.
#pragma once
#include <functional>

#include "GameMain/Scripts/Entity/EntityData/EntityData.h"

namespace Quillo {

class EntityLoader;

class EntityDataCoinBase : public EntityData {
public:
    static EntityDataCoinBase* Create(Quillo::EntityLoader* entityLoader, Engine::Vector3 startPos,
                                      std::function<void()> completedCallback) {
        auto* d = GameFramework::ReferencePool::Acquire<EntityDataCoinBase>();
        d->entityLoader = entityLoader;
        d->Position = startPos;
        d->StartPos = startPos;
        d->completedCallback = std::move(completedCallback);
        return d;
    }

    Quillo::EntityLoader* entityLoader = nullptr;
    Engine::Vector3 StartPos{};
    std::function<void()> completedCallback;
};

}  // namespace Quillo

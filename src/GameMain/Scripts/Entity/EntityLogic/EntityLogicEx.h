// The base of battle entity logic: an event subscriber and entity and item loaders made on first
// use, all released when the entity is hidden.
#pragma once
#include "GameMain/Scripts/Entity/EntityLogic/EntityLogicWithData.h"
#include "GameMain/Scripts/Entity/EntityLogic/LogicWithLoaders.h"

namespace Quillo {

class EntityLogicEx : public LogicWithLoaders<EntityLogicWithData> {
public:
    using LogicWithLoaders::HideEntity;
    using LogicWithLoaders::ShowEntity;
    using LogicWithLoaders::ShowItem;

    int ShowEntity(EnumEntity enumEntity, GameFramework::EntityLogicType entityLogicType, EntityLoader::Callback onShowSuccess,
                   GameFramework::IReference* userData = nullptr) {
        return ShowEntity(static_cast<int>(enumEntity), entityLogicType, std::move(onShowSuccess), userData);
    }
    template <class T>
    int ShowEntity(int entityId, EntityLoader::Callback onShowSuccess, GameFramework::IReference* userData = nullptr) {
        return ShowEntity(entityId, GameFramework::EntityLogicType::Of<T>(), std::move(onShowSuccess), userData);
    }
    void HideEntity(GameFramework::Entity* entity) {
        if (entityLoader) entityLoader->HideEntity(entity);
    }

    int ShowItem(EnumItem enumItem, ItemLoader::Callback onShowSuccess, GameFramework::IReference* userData = nullptr) {
        return ShowItem(static_cast<int>(enumItem), std::move(onShowSuccess), userData);
    }

    EventSubscriber* Subscriber() const { return eventSubscriber; }
    EntityLoader* Loader() const { return entityLoader; }
    ItemLoader* Items() const { return itemLoader; }
};

}  // namespace Quillo

// The base of every concrete form: an event subscriber and entity and item loaders made on first
// use within an open, all released when the form closes (closed forms hold none).
#pragma once
#include "GameMain/Scripts/Entity/EntityLogic/LogicWithLoaders.h"
#include "GameMain/Scripts/UI/UGuiForm.h"

namespace Quillo {

class UGuiFormEx : public LoaderOwner<UGuiForm> {
public:
    using LoaderOwner::HideEntity;
    using LoaderOwner::HideItem;
    using LoaderOwner::ShowEntity;
    using LoaderOwner::ShowItem;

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
    void HideItem(GameFramework::Item* item) {
        if (itemLoader) itemLoader->HideItem(item);
    }

    // Runs first in every form's close, so the form's own closing steps find no subscriptions.
    void OnClose(bool isShutdown, GameFramework::IReference* userData) override {
        UGuiForm::OnClose(isShutdown, userData);
        ReleaseLoaders();
    }

    EventSubscriber* Subscriber() const { return eventSubscriber; }
    EntityLoader* Loader() const { return entityLoader; }
    ItemLoader* Items() const { return itemLoader; }
};

}  // namespace Quillo

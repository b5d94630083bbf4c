// The entities one owner shows: serial ids from the one counter, one success callback per id,
// what arrived, and hiding one or all of them. A hide reaches shows that are still loading too:
// they are cancelled and never appear, so an owner that hides all leaves nothing behind.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Engine/IdIndex.h"
#include "Engine/MapNodePool.h"
#include "Framework/Components/EntityComponent.h"
#include "Framework/Event/EventHandler.h"
#include "GameMain/Scripts/Extension/EntityExtension.h"

namespace Quillo {

class EntityLoader final : public GameFramework::IReference {
public:
    using Callback = std::function<void(GameFramework::Entity*)>;

    static EntityLoader* Create(void* owner, std::string ownerName = "");

    int ShowEntity(int entityId, GameFramework::EntityLogicType entityLogicType, Callback onShowSuccess,
                   GameFramework::IReference* userData = nullptr);
    int ShowEntity(EnumEntity enumEntity, GameFramework::EntityLogicType entityLogicType, Callback onShowSuccess,
                   GameFramework::IReference* userData = nullptr) {
        return ShowEntity(static_cast<int>(enumEntity), entityLogicType, std::move(onShowSuccess), userData);
    }
    template <class T>
    int ShowEntity(int entityId, Callback onShowSuccess, GameFramework::IReference* userData = nullptr) {
        return ShowEntity(entityId, GameFramework::EntityLogicType::Of<T>(), std::move(onShowSuccess), userData);
    }
    // Under a serial id the caller supplies.
    template <class T>
    int ShowEntity(int entityId, int serialId, Callback onShowSuccess, GameFramework::IReference* userData = nullptr) {
        return ShowEntityAs(entityId, serialId, GameFramework::EntityLogicType::Of<T>(), std::move(onShowSuccess),
                            userData);
    }
    int ShowEntityAs(int entityId, int serialId, GameFramework::EntityLogicType type, Callback onShowSuccess,
                     GameFramework::IReference* userData);

    bool HasEntity(int serialId) const { return GetEntity(serialId) != nullptr; }
    GameFramework::Entity* GetEntity(int serialId) const;
    const std::map<int, GameFramework::Entity*>& GetAllEntities() const { return dicSerial2Entity; }
    // Changes whenever an entity arrives or leaves, so callers can keep look-ups between changes.
    uint64_t Generation() const { return m_Generation; }
    void HideEntity(int serialId);
    void HideEntity(GameFramework::Entity* entity) {
        if (entity) HideEntity(entity->Id());
    }
    void HideAllEntity();

    void* Owner() const { return m_Owner; }
    void Clear() override;

private:
    void OnShowEntitySuccess(void* sender, GameFramework::ShowEntitySuccessEventArgs& e);
    void OnShowEntityFail(void* sender, GameFramework::ShowEntityFailureEventArgs& e);
    // A show issued here that has not arrived: cancel its load, or hide it if it is shown and
    // its success event is still on its way.
    void CancelPending(int serialId);

    std::map<int, Callback> dicCallback;
    std::map<int, GameFramework::Entity*> dicSerial2Entity;
    // The same entities for look-ups, which units make many times a frame.
    Engine::IdIndex<GameFramework::Entity> serialIndex_;
    Engine::MapNodePool<std::map<int, Callback>> callbackNodes_;
    Engine::MapNodePool<std::map<int, GameFramework::Entity*>> entityNodes_;
    std::vector<int> tempList;
    void* m_Owner = nullptr;
    std::string m_OwnerName;
    bool m_Subscribed = false;
    uint64_t m_Generation = 0;
};

}  // namespace Quillo

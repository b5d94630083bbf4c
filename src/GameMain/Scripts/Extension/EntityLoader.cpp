/*
 * Shows and hides entities for one owner and tracks them by serial id. ShowEntityAs stores a
 * callback in dicCallback; the success event then records the entity in dicSerial2Entity and
 * serialIndex_ and runs the callback. The callback entry stays after that, so a serial found in
 * dicCallback but without an entity is a show still pending. Changes to the entity records raise
 * m_Generation.
 */
#include "GameMain/Scripts/Extension/EntityLoader.h"

#include "Framework/Components/EventComponent.h"
#include "Framework/Event/EventManager.h"
#include "Framework/Log.h"
#include "GameMain/Scripts/Base/GameEntry.h"

namespace Quillo {
using namespace GameFramework;

EntityLoader* EntityLoader::Create(void* owner, std::string ownerName) {
    auto* l = ReferencePool::Acquire<EntityLoader>();
    l->m_Owner = owner;
    // An owner without a name is labelled by its address, so warnings can still tell loaders
    // apart.
    l->m_OwnerName = ownerName.empty() ? Text::Format("{0}", reinterpret_cast<uintptr_t>(owner)) : std::move(ownerName);
    // Without an event component the loader is still returned, but it hears of no success or
    // failure. m_Subscribed stays false and Clear then has nothing to unsubscribe.
    if (EventComponent* events = GameEntry::Event()) {
        events->Subscribe(ShowEntitySuccessEventArgs::EventId,
                          EventHandler::Bind(l, &EntityLoader::OnShowEntitySuccess));
        events->Subscribe(ShowEntityFailureEventArgs::EventId, EventHandler::Bind(l, &EntityLoader::OnShowEntityFail));
        l->m_Subscribed = true;
    }
    return l;
}

int EntityLoader::ShowEntity(int entityId, EntityLogicType type, Callback onShowSuccess, IReference* userData) {
    int serialId = EntityExtension::GenerateSerialId(GameEntry::Entity());
    return ShowEntityAs(entityId, serialId, type, std::move(onShowSuccess), userData);
}

int EntityLoader::ShowEntityAs(int entityId, int serialId, EntityLogicType type, Callback onShowSuccess,
                               IReference* userData) {
    // Stored before the request, because the success handler turns away a serial it can't find
    // here. An empty callback is stored too, since the entry itself marks the show as pending.
    callbackNodes_.Put(dicCallback, serialId) = std::move(onShowSuccess);
    EntityExtension::ShowEntity(GameEntry::Entity(), serialId, entityId, type, userData);
    return serialId;
}

// Gives null for a show still pending, which HideEntity relies on to tell pending from shown.
Entity* EntityLoader::GetEntity(int serialId) const {
    return serialIndex_.Find(serialId);
}

void EntityLoader::OnShowEntitySuccess(void*, ShowEntitySuccessEventArgs& e) {
    EntityComponent* entities = GameEntry::Entity();
    // The event is queued: the entity may have been hidden (and its object reused) since.
    if (!entities || entities->GetEntity(e.EntityId()) != e.Entity()) return;
    auto it = dicCallback.find(e.EntityId());
    if (it == dicCallback.end()) {
        Log::Error("Show entity success but can't get dic callback value. EntityId:{0}, EntityName:{1}", e.EntityId(),
                   e.Entity()->EntityAssetName());
        return;
    }
    // The records are filled before the callback runs, so the callback can already look the entity
    // up or hide it.
    entityNodes_.Put(dicSerial2Entity, e.EntityId()) = e.Entity();
    serialIndex_.Put(e.EntityId(), e.Entity());
    ++m_Generation;
    // Copied because a callback that hides this serial erases the map entry it came from, which
    // would destroy the function while it runs.
    Callback cb = it->second;  // a callback may hide or show more
    if (cb) cb(e.Entity());
}

void EntityLoader::OnShowEntityFail(void*, ShowEntityFailureEventArgs& e) {
    // The erase doubles as a test of ownership: a failure for a serial not recorded here passes
    // without a warning. The owner's callback isn't called on failure.
    if (callbackNodes_.Erase(dicCallback, e.EntityId()))
        Log::Warning("{0} Show entity failure with error message '{1}'.", m_OwnerName, e.ErrorMessage());
}

void EntityLoader::CancelPending(int serialId) {
    EntityComponent* entities = GameEntry::Entity();
    if (!entities) return;
    // A pending show may still be loading, or may be loaded with its success event waiting in the
    // queue; both are hidden. A serial the component doesn't know is left alone.
    if (entities->IsLoadingEntity(serialId) || entities->HasEntity(serialId)) entities->HideEntity(serialId);
}

void EntityLoader::HideEntity(int serialId) {
    Entity* entity = GetEntity(serialId);
    // Worked out before the erases below, which remove the entry it depends on.
    bool pending = !entity && dicCallback.count(serialId) > 0;
    if (!entity && !pending) Log::Error("Can find entity('serial id:{0}') ", serialId);
    // The records go before the component is called, so code run by the hide no longer finds this
    // serial here.
    if (entityNodes_.Erase(dicSerial2Entity, serialId)) ++m_Generation;
    serialIndex_.Erase(serialId);
    callbackNodes_.Erase(dicCallback, serialId);
    if (pending) {
        CancelPending(serialId);
        return;
    }
    if (!entity) return;
    EntityComponent* entities = GameEntry::Entity();
    if (!entities || !entities->HasEntity(serialId)) return;
    // Children recorded here are hidden along with the parent, through this same method so that
    // their records go too. Other children are detached first, so hiding the parent doesn't take
    // them along. If unit 11 carries a recorded 12 and an unrecorded 13, then 12 is hidden, 13 is
    // detached and 11 is hidden last.
    for (Entity* child : entities->GetChildEntities(serialId)) {
        if (dicSerial2Entity.count(child->Id()))
            HideEntity(child->Id());
        else
            entities->DetachEntity(child->Id());
    }
    entities->HideEntity(serialId);
}

void EntityLoader::HideAllEntity() {
    EntityComponent* entities = GameEntry::Entity();
    if (entities) {
        // The serials are copied because the loop below may erase from the map.
        std::vector<int> held;
        for (auto& [serial, e] : dicSerial2Entity) held.push_back(serial);
        for (int serial : held) {
            if (!entities->HasEntity(serial)) continue;
            Entity* parent = entities->GetParentEntity(serial);
            if (!parent) continue;
            if (dicSerial2Entity.count(parent->Id())) {
                dicSerial2Entity.erase(serial);
                serialIndex_.Erase(serial);
                ++m_Generation;
                dicCallback.erase(serial);
            } else {
                // The parent isn't recorded here, so the entity is taken off it and stays in the
                // map to be hidden by the loop below.
                entities->DetachEntity(serial);
            }
        }
    }
    tempList.clear();
    // Copied again, since HideEntity erases from the map it would be walking.
    for (auto& [serial, e] : dicSerial2Entity) tempList.push_back(serial);
    for (int serial : tempList) HideEntity(serial);
    // Shows issued but not arrived yet.
    tempList.clear();
    // HideEntity has erased the callbacks of the entities it hid, so what is left belongs to
    // serials without a recorded entity.
    for (auto& [serial, cb] : dicCallback) tempList.push_back(serial);
    for (int serial : tempList) CancelPending(serial);
    dicSerial2Entity.clear();
    serialIndex_.Clear();
    // Raised even if nothing was recorded, so a new value means the set may have changed, not that
    // it did.
    ++m_Generation;
    dicCallback.clear();
}

void EntityLoader::Clear() {
    if (m_Subscribed) {
        // Straight to the module: this also runs while the scene is torn down.
        if (auto* events = GameFrameworkEntry::FindModule<EventManager>()) {
            // Rebuilt from the same object and method as in Create, so it compares equal to the
            // subscribed handler. Check comes first so that Unsubscribe isn't asked for a pair
            // that is already gone.
            auto ok = EventHandler::Bind(this, &EntityLoader::OnShowEntitySuccess);
            if (events->Check(ShowEntitySuccessEventArgs::EventId, ok))
                events->Unsubscribe(ShowEntitySuccessEventArgs::EventId, ok);
            auto fail = EventHandler::Bind(this, &EntityLoader::OnShowEntityFail);
            if (events->Check(ShowEntityFailureEventArgs::EventId, fail))
                events->Unsubscribe(ShowEntityFailureEventArgs::EventId, fail);
        }
        m_Subscribed = false;
    }
    // Only the records are dropped; no entity is hidden and no callback runs. Entities that should
    // disappear have to be hidden before the loader goes back to the pool.
    m_Owner = nullptr;
    m_OwnerName.clear();
    dicCallback.clear();
    dicSerial2Entity.clear();
    serialIndex_.Clear();
    ++m_Generation;
    tempList.clear();
}

}  // namespace Quillo

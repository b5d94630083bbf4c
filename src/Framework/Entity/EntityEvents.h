// Events of the entity component, fired through the event component (queued).
#pragma once
#include <string>

#include "Framework/Entity/Entity.h"
#include "Framework/Event/GameEventArgs.h"
#include "Framework/Event/TypeHashId.h"

namespace GameFramework {

class EntityGroup;

// The record that travels with a show request: the logic class and the caller's show data.
class ShowEntityInfo : public IReference {
public:
    // The caller's data is held as a plain pointer. Nothing in this class releases it, so it has
    // to stay alive for as long as the show request needs it.
    static ShowEntityInfo* Create(GameFramework::EntityLogicType logicType, IReference* userData) {
        auto* r = ReferencePool::Acquire<ShowEntityInfo>();
        r->m_EntityLogicType = logicType;
        r->m_UserData = userData;
        return r;
    }
    const GameFramework::EntityLogicType& EntityLogicType() const { return m_EntityLogicType; }
    IReference* UserData() const { return m_UserData; }
    // Drops the pointer without releasing what it points at, and empties the logic type, so a
    // record taken from the pool again carries nothing over.
    void Clear() override {
        m_EntityLogicType = {};
        m_UserData = nullptr;
    }

private:
    // The qualified name is needed because, inside this class, the plain one means the getter
    // above.
    GameFramework::EntityLogicType m_EntityLogicType;
    IReference* m_UserData = nullptr;
};

// Reports a finished show. It is queued, so by the time a handler runs the entity may already have
// been hidden or its object reused.
class ShowEntitySuccessEventArgs : public GameEventArgs {
public:
    // Worked out at compile time from this text, so changing the text changes the id that handlers
    // must subscribe with. The text has to differ between event classes.
    static constexpr int EventId = TypeHashId("GameFramework.Entity.ShowEntitySuccessEventArgs");
    int Id() const override { return EventId; }
    static ShowEntitySuccessEventArgs* Create(GameFramework::Entity* entity, float duration,
                                              const GameFramework::EntityLogicType& logicType, IReference* userData) {
        auto* e = ReferencePool::Acquire<ShowEntitySuccessEventArgs>();
        e->m_Entity = entity;
        // Copied at creation, because recycling sets the entity's own id back to 0. If entity 12
        // is hidden and recycled before delivery, the event still says 12 while the entity no
        // longer does.
        e->m_EntityId = entity ? entity->Id() : 0;
        e->m_Duration = duration;
        e->m_EntityLogicType = logicType;
        e->m_UserData = userData;
        return e;
    }
    const GameFramework::EntityLogicType& EntityLogicType() const { return m_EntityLogicType; }
    // The entity as it was shown; check it is still shown under EntityId before using it.
    GameFramework::Entity* Entity() const { return m_Entity; }
    int EntityId() const { return m_EntityId; }
    float Duration() const { return m_Duration; }
    IReference* UserData() const { return m_UserData; }
    // Must reset each field added to this class, or a pooled event would show a value from its
    // previous use.
    void Clear() override {
        m_Entity = nullptr;
        m_EntityId = 0;
        m_Duration = 0;
        m_EntityLogicType = {};
        m_UserData = nullptr;
    }

private:
    GameFramework::Entity* m_Entity = nullptr;
    int m_EntityId = 0;
    float m_Duration = 0;
    GameFramework::EntityLogicType m_EntityLogicType;
    IReference* m_UserData = nullptr;
};

// Reports a show that did not finish. It carries names and ids instead of an entity pointer, since
// a failed load never gets as far as creating an entity.
class ShowEntityFailureEventArgs : public GameEventArgs {
public:
    static constexpr int EventId = TypeHashId("GameFramework.Entity.ShowEntityFailureEventArgs");
    int Id() const override { return EventId; }
    static ShowEntityFailureEventArgs* Create(int entityId, const GameFramework::EntityLogicType& logicType,
                                              std::string assetName, std::string groupName, std::string errorMessage,
                                              IReference* userData) {
        auto* e = ReferencePool::Acquire<ShowEntityFailureEventArgs>();
        e->m_EntityId = entityId;
        e->m_EntityLogicType = logicType;
        // The strings arrive by value and are moved in, so a caller passing temporaries pays for
        // no copy.
        e->m_EntityAssetName = std::move(assetName);
        e->m_EntityGroupName = std::move(groupName);
        e->m_ErrorMessage = std::move(errorMessage);
        e->m_UserData = userData;
        return e;
    }
    int EntityId() const { return m_EntityId; }
    const GameFramework::EntityLogicType& EntityLogicType() const { return m_EntityLogicType; }
    const std::string& EntityAssetName() const { return m_EntityAssetName; }
    const std::string& EntityGroupName() const { return m_EntityGroupName; }
    const std::string& ErrorMessage() const { return m_ErrorMessage; }
    IReference* UserData() const { return m_UserData; }
    // The strings are emptied rather than replaced, which normally lets a reused event keep their
    // storage.
    void Clear() override {
        m_EntityId = 0;
        m_EntityLogicType = {};
        m_EntityAssetName.clear();
        m_EntityGroupName.clear();
        m_ErrorMessage.clear();
        m_UserData = nullptr;
    }

private:
    int m_EntityId = 0;
    GameFramework::EntityLogicType m_EntityLogicType;
    std::string m_EntityAssetName, m_EntityGroupName, m_ErrorMessage;
    IReference* m_UserData = nullptr;
};

// Reports a finished hide. It carries the id and asset name but no entity pointer, because the
// entity's object is on its way back to the pool.
class HideEntityCompleteEventArgs : public GameEventArgs {
public:
    static constexpr int EventId = TypeHashId("GameFramework.Entity.HideEntityCompleteEventArgs");
    int Id() const override { return EventId; }
    // The name is copied into the pooled event's own text storage (every hide fires one).
    static HideEntityCompleteEventArgs* Create(int entityId, const std::string& assetName,
                                               GameFramework::EntityGroup* group, IReference* userData) {
        auto* e = ReferencePool::Acquire<HideEntityCompleteEventArgs>();
        e->m_EntityId = entityId;
        e->m_EntityAssetName = assetName;
        // A plain pointer to a group owned by the entity manager, which drops its groups at
        // shutdown; do not keep it beyond the handler.
        e->m_EntityGroup = group;
        e->m_UserData = userData;
        return e;
    }
    int EntityId() const { return m_EntityId; }
    const std::string& EntityAssetName() const { return m_EntityAssetName; }
    GameFramework::EntityGroup* EntityGroup() const { return m_EntityGroup; }
    IReference* UserData() const { return m_UserData; }
    void Clear() override {
        m_EntityId = 0;
        m_EntityAssetName.clear();
        m_EntityGroup = nullptr;
        m_UserData = nullptr;
    }

private:
    int m_EntityId = 0;
    std::string m_EntityAssetName;
    GameFramework::EntityGroup* m_EntityGroup = nullptr;
    IReference* m_UserData = nullptr;
};

}  // namespace GameFramework

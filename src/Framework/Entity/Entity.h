// The entity component every shown entity's object carries: its id, asset, group, and the logic
// component it passes the hooks to (logic exceptions are logged, never passed on).
#pragma once
#include <string>

#include "Engine/Object.h"
#include "Framework/Entity/EntityLogic.h"
#include "Framework/LogicType.h"

namespace GameFramework {

class EntityGroup;
using EntityLogicType = LogicType<EntityLogic>;

class Entity : public Engine::Component {
public:
    int Id() const { return m_Id; }
    const std::string& EntityAssetName() const { return m_EntityAssetName; }
    Engine::GameObject* Handle() const { return gameObject(); }
    GameFramework::EntityGroup* EntityGroup() const { return m_EntityGroup; }
    EntityLogic* Logic() const { return m_EntityLogic; }

    // userData is the component's show record (ShowEntityInfo).
    void OnInit(int entityId, const std::string& entityAssetName, GameFramework::EntityGroup* entityGroup,
                bool isNewInstance, IReference* userData);
    void OnRecycle();
    void OnShow(IReference* userData);
    void OnHide(bool isShutdown, IReference* userData);
    void OnAttached(Entity* child, IReference* userData);
    void OnDetached(Entity* child, IReference* userData);
    void OnAttachTo(Entity* parent, IReference* userData);
    void OnDetachFrom(Entity* parent, IReference* userData);
    void OnUpdate(float elapseSeconds, float realElapseSeconds);

private:
    template <class F>
    void Guard(const char* hook, F&& f);
    int m_Id = 0;
    std::string m_EntityAssetName;
    GameFramework::EntityGroup* m_EntityGroup = nullptr;
    EntityLogic* m_EntityLogic = nullptr;
};

}  // namespace GameFramework

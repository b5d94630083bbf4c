// Base of item behaviours: the logic component on an item's object.
#pragma once
#include <string>

#include "Engine/Object.h"
#include "Framework/LogicType.h"
#include "Framework/ReferencePool.h"

namespace GameFramework {

class Item;

class ItemLogic : public Engine::Component {
public:
    GameFramework::Item* Item() const { return m_Item; }
    const std::string& Name() const { return gameObject()->name(); }
    void SetName(std::string name) { gameObject()->SetName(std::move(name)); }
    bool Available() const { return m_Available; }
    bool Visible() const { return m_Available && m_Visible; }
    void SetVisible(bool visible);
    Engine::Transform* CachedTransform() const { return m_CachedTransform; }

    virtual void OnInit(IReference* userData);
    virtual void OnRecycle() {}
    virtual void OnShow(IReference* userData);
    virtual void OnHide(bool isShutdown, IReference* userData);
    virtual void OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {}

protected:
    virtual void InternalSetVisible(bool visible) { gameObject()->SetActive(visible); }

private:
    bool m_Available = false;
    bool m_Visible = false;
    GameFramework::Item* m_Item = nullptr;
    Engine::Transform* m_CachedTransform = nullptr;
    Engine::Transform* m_OriginalTransform = nullptr;
};

using ItemLogicType = LogicType<ItemLogic>;

}  // namespace GameFramework

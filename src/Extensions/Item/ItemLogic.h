// Base of item behaviours: the logic component on an item's object.
#pragma once
#include <string>

#include "Engine/Object.h"
#include "Framework/LogicBase.h"
#include "Framework/LogicType.h"
#include "Framework/ReferencePool.h"

namespace GameFramework {

class Item;

class ItemLogic : public LogicBase {
public:
    ItemLogic() : LogicBase("Item") {}
    // The return type needs its namespace because this method's name hides the class Item inside
    // ItemLogic.
    GameFramework::Item* Item() const { return m_Item; }

    virtual void OnInit(IReference* userData);
    virtual void OnShow(IReference* userData);
    virtual void OnHide(bool isShutdown, IReference* userData);

private:
    // A borrowed pointer that starts out null, so Item() can return null before the logic has been
    // tied to an item.
    GameFramework::Item* m_Item = nullptr;
    Engine::Transform* m_OriginalTransform = nullptr;
};

using ItemLogicType = LogicType<ItemLogic>;

}  // namespace GameFramework

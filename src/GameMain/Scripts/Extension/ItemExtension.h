// Item shows by Item-table id, and the item serial counter (separate from the entity one).
#pragma once
#include <cstdint>

#include "Extensions/Item/ItemComponent.h"
#include "GameMain/Scripts/Data/Player/ProfileEnums.h"

namespace Quillo {

class ItemExtension {
public:
    static int GenerateSerialId(GameFramework::ItemComponent* itemComponent);
    // No row: nothing is shown, and the show data goes back to the pool.
    static void ShowItem(GameFramework::ItemComponent* itemComponent, int serialId, int itemId,
                         GameFramework::ItemLogicType logicType, GameFramework::IReference* userData);
    static void ShowItem(GameFramework::ItemComponent* c, int serialId, EnumItem enumItem,
                         GameFramework::ItemLogicType logicType, GameFramework::IReference* userData) {
        ShowItem(c, serialId, static_cast<int>(enumItem), logicType, userData);
    }
    static void ShowItem(GameFramework::ItemComponent* c, int serialId, int itemId,
                         GameFramework::IReference* userData) {
        ShowItem(c, serialId, itemId, GameFramework::ItemLogicType{}, userData);
    }
    template <class T>
    static void ShowItem(GameFramework::ItemComponent* c, int serialId, int itemId,
                         GameFramework::IReference* userData) {
        ShowItem(c, serialId, itemId, GameFramework::ItemLogicType::Of<T>(), userData);
    }

private:
    static inline int32_t s_SerialId = 0;
};

}  // namespace Quillo

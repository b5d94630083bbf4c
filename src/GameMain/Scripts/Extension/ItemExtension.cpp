/*
 * Turns an item table id into a show on the item component, with the asset path and group taken
 * from the row.
 */
#include "GameMain/Scripts/Extension/ItemExtension.h"

#include "GameMain/Scripts/Extension/ResourceRecordLookup.h"

namespace Quillo {
using namespace GameFramework;

int ItemExtension::GenerateSerialId(ItemComponent*) {
    // Incremented before it is returned, so the first id is 1.
    return ++s_SerialId;
}

void ItemExtension::ShowItem(ItemComponent* itemComponent, int serialId, int itemId, ItemLogicType logicType,
                             IReference* userData) {
    auto record = ResourceRecordLookup::Item(itemId);
    if (!record) {
        if (userData) ReferencePool::Release(userData);
        return;
    }
    itemComponent->ShowItem(serialId, logicType, record->AssetPath, record->ItemGroupName, 70, userData);
}

}  // namespace Quillo

// Entity shows by Entity-table id, and the one serial counter every entity loader draws from.
#pragma once
#include <cstdint>

#include "Framework/Components/EntityComponent.h"

namespace Quillo {

enum class EnumEntity : int32_t;  // Entity-table ids

class EntityExtension {
public:
    static int GenerateSerialId(GameFramework::EntityComponent* entityComponent);
    // Looks the row up, makes its group when missing, and shows the entity under serialId.
    // Show data of an id without a row goes back to the pool (nothing will ever show it).
    static void ShowEntity(GameFramework::EntityComponent* entityComponent, int serialId, int entityId,
                           GameFramework::EntityLogicType logicType, GameFramework::IReference* userData);
    static void ShowEntity(GameFramework::EntityComponent* c, int serialId, EnumEntity enumEntity,
                           GameFramework::EntityLogicType logicType, GameFramework::IReference* userData) {
        ShowEntity(c, serialId, static_cast<int>(enumEntity), logicType, userData);
    }
    template <class T>
    static void ShowEntity(GameFramework::EntityComponent* c, int serialId, int entityId,
                           GameFramework::IReference* userData) {
        ShowEntity(c, serialId, entityId, GameFramework::EntityLogicType::Of<T>(), userData);
    }

private:
    static inline int32_t s_SerialId = 0;
};

}  // namespace Quillo

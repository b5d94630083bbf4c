/*
 * Turns an Entity-table id into a request to the entity component. The row supplies the asset path
 * and the group, and a missing group is created before the request goes out. The caller brings the
 * serial id, usually drawn from GenerateSerialId, and uses it afterwards to refer to the entity.
 */
#include "GameMain/Scripts/Extension/EntityExtension.h"

#include "Framework/Log.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Extension/ResourceRecordLookup.h"

namespace Quillo {
using namespace GameFramework;

// Counts up before returning, so the first id is 1 and the starting 0 isn't handed out. The
// component argument plays no part.
int EntityExtension::GenerateSerialId(EntityComponent*) {
    return ++s_SerialId;
}

void EntityExtension::ShowEntity(EntityComponent* entityComponent, int serialId, int entityId,
                                 EntityLogicType logicType, IReference* userData) {
    static ReusedRecords<EntityRecord> s_Records;
    // The record is leased until the method returns, because its path and group name are still
    // read by the last call.
    ReusedRecords<EntityRecord>::Lease record(s_Records);
    if (!ResourceRecordLookup::EntityInto(entityId, *record)) {
        // Nothing is returned to the caller on this path, and no show is requested, so the serial
        // id stays without an entity.
        Log::Error("Can not load entity id '{0}' from data table.", entityId);
        if (userData) ReferencePool::Release(userData);
        return;
    }
    // The settings are applied only when the group is made. If two rows share a group, the one
    // shown first decides its capacity and times.
    if (!entityComponent->HasEntityGroup(record->EntityGroupName)) {
        PoolRecord pool;
        if (record->PoolParam)
            pool = *record->PoolParam;
        else
            Log::Warning("Entity group '{0}' has no pool settings; the defaults are used.", record->EntityGroupName);
        EntityComponent* target = GameEntry::Entity() ? GameEntry::Entity() : entityComponent;
        target->AddEntityGroup(record->EntityGroupName, pool.InstanceAutoReleaseInterval, pool.InstanceCapacity,
                               pool.InstanceExpireTime, pool.InstancePriority);
    }
    entityComponent->ShowEntity(serialId, logicType, record->AssetPath, record->EntityGroupName, 60, userData);
}

}  // namespace Quillo

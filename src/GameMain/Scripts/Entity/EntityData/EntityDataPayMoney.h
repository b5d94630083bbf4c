// Show data of the money label; nothing in the game shows one yet.
#pragma once
#include <cstdint>

#include "GameMain/Scripts/Entity/EntityData/EntityData.h"

namespace Quillo {

// Carries a money amount and its position to the entity that shows it, in a pooled record that the
// longer Create fills by way of the shorter one.
class EntityDataPayMoney : public EntityData {
public:
    static EntityDataPayMoney* Create(int32_t payValue, Engine::Vector3 position, void* userData = nullptr) {
        (void)userData;
        auto* d = GameFramework::ReferencePool::Acquire<EntityDataPayMoney>();
        d->m_PayValue = payValue;
        d->Position = position;
        return d;
    }
    static EntityDataPayMoney* Create(int32_t payValue, int32_t roomSid, Engine::Vector3 position, int32_t quality,
                                      void* userData = nullptr) {
        // The shorter overload acquires the record and discards userData, so UserData() stays null
        // here too.
        auto* d = Create(payValue, position, userData);
        d->m_RoomSid = roomSid;
        d->m_Quality = quality;
        return d;
    }

    int32_t PayValue() const { return m_PayValue; }
    int32_t RoomSid() const { return m_RoomSid; }
    int32_t Quality() const { return m_Quality; }

    void Clear() override {
        // Resets position, rotation and payload; without this call they would survive the
        // clearing.
        EntityData::Clear();
        m_PayValue = 0;
    }

private:
    int32_t m_PayValue = 0;
    int32_t m_RoomSid = 0;
    int32_t m_Quality = 0;
};

}  // namespace Quillo

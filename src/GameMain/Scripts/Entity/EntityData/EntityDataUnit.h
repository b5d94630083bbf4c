// Show data of a fighting unit or decoy: its record, strength with every level factor applied,
// side, food cost and the level controller.
#pragma once
#include <cstdint>

#include "GameMain/Scripts/Entity/EntityData/EntityData.h"
#include "GameMain/Scripts/Utility/BIorF.h"

namespace Quillo {

class UnitData;
class BattleContext;

class EntityDataUnit : public EntityData {
public:
    static EntityDataUnit* Create(const Quillo::UnitData* unitData, BIorF damage, BIorF maxHealth, bool isEnemy,
                                  Engine::Vector3 position, Quillo::BattleContext* levelControl,
                                  void* userData = nullptr) {
        (void)userData;  // never stored: UserData stays null
        auto* d = GameFramework::ReferencePool::Acquire<EntityDataUnit>();
        d->m_UnitData = unitData;
        d->m_Damage = std::move(damage);
        d->m_MaxHealth = std::move(maxHealth);
        d->Position = position;
        d->m_LevelControl = levelControl;
        d->m_IsEnemy = isEnemy;
        d->m_IsDecoy = false;
        d->m_Cost = 0;
        return d;
    }

    const Quillo::UnitData* UnitData() const { return m_UnitData; }
    const BIorF& Damage() const { return m_Damage; }
    const BIorF& MaxHealth() const { return m_MaxHealth; }
    bool IsEnemy() const { return m_IsEnemy; }
    int32_t Cost() const { return m_Cost; }
    bool IsDecoy() const { return m_IsDecoy; }
    Quillo::BattleContext* LevelControl() const { return m_LevelControl; }

    void SetCost(int32_t value) { m_Cost = value; }
    void SetAsDecoy() { m_IsDecoy = true; }

    // The unit's own fields stay until the next Create.

private:
    const Quillo::UnitData* m_UnitData = nullptr;
    BIorF m_Damage;
    BIorF m_MaxHealth;
    bool m_IsEnemy = false;
    int32_t m_Cost = 0;
    bool m_IsDecoy = false;
    Quillo::BattleContext* m_LevelControl = nullptr;
};

}  // namespace Quillo

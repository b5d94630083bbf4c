// A unit's fighting: its melee hit and projectile launch at the chosen target, the damage it takes
// (critical hits and blocks), and its death with the corpse, food and coins it leaves.
#pragma once
#include "Engine/Math.h"

namespace GameFramework {
class GameEventArgs;
}

namespace Quillo {

class EntityUnitLogicBase;
class EntityBase;
class BIorF;

class UnitCombat {
public:
    explicit UnitCombat(EntityUnitLogicBase& unit) : unit_(unit) {}

    void Show() { isDying_ = false; }

    void StrikeTargetEntity();
    void CreateBallisticEntity(int atkCountNum);
    void ReceiveDamage(const BIorF& damageValue, bool canCritical);
    void UnitDie();
    Engine::Vector2 GetEntityBaseBeHitPoint(EntityBase* entityBase) const;

    bool IsDying() const { return isDying_; }

    // Fires a game event, or gives it back to the pool when there is no event component.
    static void Fire(void* sender, GameFramework::GameEventArgs* e);

private:
    void DieNow();

    EntityUnitLogicBase& unit_;
    bool isDying_ = false;
};

}  // namespace Quillo

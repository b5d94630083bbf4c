// The level controller's battlefield: sets a level up (its records, the bases), resets it behind
// the main screen, and shows and lists the units of both sides. The records it fills are the
// controller's, which the battle entities and screens read.
#pragma once
#include <cstdint>
#include <utility>

#include "GameMain/Scripts/Utility/BIorF.h"

namespace Quillo {

class LevelControl;
class EntityDataUnit;

class LevelBattlefield {
public:
    explicit LevelBattlefield(LevelControl& control) : control_(control) {}

    // Fills the two sides, the schedule and the effects for the init data; false (logged) when a
    // row is missing.
    bool BuildConstData(bool keepBases);
    void FreshBattlingData(bool countTargets);
    bool ReloadLevelByInitData();
    void ResetLevel();
    void UpdateLevelEntities();
    void CreateOurBaseEntity();
    void CreateEnemyBaseEntity();
    void ShowBase(bool isEnemy);
    void GiveBaseHealth(bool isEnemy);

    void CreateOurUnit(int unitId);
    void CreateEnemyUnit(int unitId, int numIndex);
    // Shows a unit of that entity id; on arrival it joins its side's list (and is paused or
    // buffed as the battle asks) unless a later set-up came first.
    void ShowUnit(int entityTypeId, EntityDataUnit* data, bool isEnemy, bool buffed);
    void RemoveUnit(int entityGId, bool isEnemy);
    // Damage and health multipliers of a unit of that type and side.
    std::pair<BIorF, BIorF> StrengthMultipliers(int type, bool isEnemy) const;

private:
    // The food a unit of that type costs (and may drop) at the player's own age.
    int UnitCost(int type) const;

    LevelControl& control_;
};

}  // namespace Quillo

// What the battle entities see of the battle and ask of it: the battle's data, the entity loader,
// the battle's sequences and the services below. The level controller is the one implementation;
// entities hold this, never the controller, so they sit below the level in the game's order.
#pragma once
#include <cstdint>
#include <functional>
#include <utility>

#include "Engine/Math.h"
#include "Engine/Tween/Tween.h"
#include "GameMain/Scripts/Data/Level/LevelControlData.h"
#include "GameMain/Scripts/Definition/BattleState.h"
#include "GameMain/Scripts/Utility/BIorF.h"

namespace Engine {
class Transform;
}

namespace Quillo {

class EntityLoader;
class EntityLogicEx;
class EntityDataUnit;

class BattleContext {
public:
    virtual ~BattleContext() = default;

    virtual void ChangeBattleState(BattleState targetState) = 0;
    virtual void SettleLevel(bool isEnemy) = 0;
    virtual void RemoveUnit(int entityGId, bool isEnemy) = 0;
    virtual void HideEntity(int entityId) = 0;
    virtual void AddBattleCoin(int num) = 0;
    virtual void Pause() = 0;

    // The nearest shown opponent of a seeker of that side (the base first, then the units in the
    // order shown); null when none is shown.
    virtual EntityLogicEx* FindNearestEntity(Engine::Vector2 centerPos, bool IsEnemy) const = 0;
    // Vector from the point toward the entity and the edge distance to it (see LevelControl.cpp).
    static std::pair<Engine::Vector2, float> CalculateVector2BetweenEntities(Engine::Vector2 unitCentorPos,
                                                                             EntityLogicEx* targetEntity);
    virtual void ExplodeOnHit(EntityLogicEx* centerEntity, float explodeSize, const BIorF& damage) = 0;
    virtual void CreateBallisticEntity(EntityLogicEx* targetEntity, EntityDataUnit* sourceEntityData, bool isInBuff,
                                       Engine::Vector2 startPos, Engine::Vector2 targetPos, float distance) = 0;
    virtual void CreateDeathUnitEntity(Engine::Vector2 deathPosition) = 0;
    virtual void CreateFlyCoin(Engine::Vector3 startPos, std::function<void()> completedCallback) = 0;
    virtual Engine::Transform* GetDefaultTargetPoint() const = 0;

    // Whoever moves a shown unit outside the physics step (the push skill) calls this, so the
    // target search reads the positions again instead of its per-step copy.
    void UnitPlaced() { ++unitPlacements; }
    uint64_t UnitPlacements() const { return unitPlacements; }

    EntityLoader* entityLoader = nullptr;
    LevelInitData levelInitData;
    LevelConstData levelConstData;
    LevelBattlingData levelBattlingData;
    // The battle's timed sequences (wave sends, meteor shower, meteor falls, hide delays, the
    // bases' destruction); killed at every reset and when the controller is released. The
    // controller runs them itself on its frame time; each starts at time 0, in the pass it was made in.
    Engine::TweenRunner sequences{Engine::TweenRunner::Start::SamePassFromZero};

private:
    uint64_t unitPlacements = 0;
};

}  // namespace Quillo

// A fighting unit on the lane (either side, and the player's decoys): walks in the physics step,
// picks the nearest opponent, attacks it through its five-state behaviour machine with melee hits
// or projectiles, takes damage with critical hits and blocks, reacts to the skills, and on death
// leaves a corpse and, for enemy units, drops food and coins.
//
// This class is the unit's front door: the states, the level controller, the screens and the tests
// call it, and it forwards to the parts that do the work and hold their own state (Unit/): the walk
// and the target, the behaviour machine and its clips, the fighting, the skill reactions with pause
// and speed, and what the player sees.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Math.h"
#include "GameMain/Scripts/Entity/EntityData/EntityDataUnit.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityLogicEx.h"
#include "GameMain/Scripts/Entity/EntityLogic/Unit/UnitBehaviour.h"
#include "GameMain/Scripts/Entity/EntityLogic/Unit/UnitCombat.h"
#include "GameMain/Scripts/Entity/EntityLogic/Unit/UnitMovement.h"
#include "GameMain/Scripts/Entity/EntityLogic/Unit/UnitPresentation.h"
#include "GameMain/Scripts/Entity/EntityLogic/Unit/UnitSkillReactions.h"
#include "GameMain/Scripts/Entity/IPause.h"
#include "GameMain/Scripts/Utility/BIorF.h"

namespace Quillo {

class UnitData;
class BattleContext;
class EntityBase;

class EntityUnitLogicBase : public EntityLogicEx, public IPause {
public:
    EntityUnitLogicBase* AsUnit() override { return this; }
    // Strength of the current showing; the skills change them, the level controller reads them.
    BIorF damage;
    BIorF maxHealth;
    BIorF health;
    // Speed factor: 0 paused, 1 normal, 1.5 sped up.
    float speedUpRate = 1;

    using UnitFsm = UnitBehaviour::UnitFsm;

    EntityUnitLogicBase() = default;
    EntityUnitLogicBase(const EntityUnitLogicBase&) = delete;
    EntityUnitLogicBase& operator=(const EntityUnitLogicBase&) = delete;
    ~EntityUnitLogicBase() override;

    Quillo::EntityDataUnit* EntityDataUnit() const { return entityDataUnit; }
    bool IsPause() const { return skills_.IsPause(); }
    bool IsEnemy() const { return entityDataUnit && entityDataUnit->IsEnemy(); }
    bool IsDecoy() const { return entityDataUnit && entityDataUnit->IsDecoy(); }
    const Quillo::UnitData* UnitData() const { return entityDataUnit ? entityDataUnit->UnitData() : nullptr; }
    // Dead from the moment UnitDie runs; a dead unit ignores every later call that would wake it.
    bool IsDead() const { return combat_.IsDying(); }

    void OnInit(GameFramework::IReference* userData) override;
    void OnShow(GameFramework::IReference* userData) override;
    void OnHide(bool isShutdown, GameFramework::IReference* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    void Pause() override { skills_.Pause(); }
    void Resume() override { skills_.Resume(); }
    void SpeedUp() override { skills_.SpeedUp(); }

    void UpdateTargetEntity() { movement_.UpdateTarget(); }
    void StrikeTargetEntity() { combat_.StrikeTargetEntity(); }
    void CreateBallisticEntity(int atkCountNum) { combat_.CreateBallisticEntity(atkCountNum); }
    void ReceiveDamage(const BIorF& damageValue, bool canCritical) { combat_.ReceiveDamage(damageValue, canCritical); }
    void UnitDie() { combat_.UnitDie(); }
    void BeFrozen() { skills_.BeFrozen(); }
    void UnFreeze() { skills_.UnFreeze(); }
    void Shockwave() { skills_.Shockwave(); }
    void BeMorale(float increase) { skills_.BeMorale(increase); }
    void BeBuffed() { skills_.BeBuffed(); }
    void BePushed(const BIorF& pushDamage) { skills_.BePushed(pushDamage); }
    void BeRecovered(float proportion) { skills_.BeRecovered(proportion); }

    void PlayMove() { behaviour_.PlayMove(); }
    void PlayAnticipation() { behaviour_.PlayAnticipation(); }
    void PlayStrike() { behaviour_.PlayStrike(); }
    void StopStrike() { behaviour_.PlayMove(); }
    void ResetStrikeAction() { behaviour_.ResetStrikeAction(); }
    void PlayRecovery() { behaviour_.PlayRecovery(); }
    void OnUnitEvent(Engine::TrackEntry& trackEntry, const std::string& e) { behaviour_.OnUnitEvent(trackEntry, e); }
    void OnUnitAnimationComplete(Engine::TrackEntry& trackEntry) { behaviour_.OnUnitAnimationComplete(trackEntry); }

    // The target is within attack range (always, without a target).
    bool TargetInRange() const { return movement_.TargetInRange(); }

    // Read by tests, benchmarks and the level controller.
    const BIorF& Health() const { return health; }
    const BIorF& MaxHealth() const { return maxHealth; }
    const BIorF& Damage() const { return damage; }
    float SpeedUpRate() const { return speedUpRate; }
    float CurrentSpeed() const { return movement_.CurrentSpeed(); }
    int TargetEntityId() const { return movement_.TargetEntityId(); }
    EntityLogicEx* TargetEntity() const { return movement_.TargetEntity(); }
    const UnitFsmStateToggles& StateToggles() const { return behaviour_.Toggles(); }
    UnitFsm* Fsm() const { return behaviour_.Fsm(); }
    int AtkEventCount() const { return behaviour_.AtkEventCount(); }
    bool InStrike() const { return behaviour_.InStrike(); }
    float StrikeDuration() const { return behaviour_.StrikeDuration(); }
    bool IsInMorale() const { return skills_.IsInMorale(); }
    bool IsInBuff() const { return skills_.IsInBuff(); }
    int RandomPathIndex() const { return movement_.RandomPathIndex(); }
    const std::string& HealthText() const { return presentation_.HealthText(); }
    Engine::GameObject* Blood() const { return presentation_.Blood(); }
    Engine::Transform* BloodIcon() const { return presentation_.BloodIcon(); }
    Engine::Transform* BeHitPoint() const { return presentation_.BeHitPoint(); }
    Engine::Transform* BeHitPointBottom() const { return presentation_.BeHitPointBottom(); }
    Engine::SkeletonAnimation* UnitSpine() const { return presentation_.UnitSpine(); }
    Engine::Rigidbody2D* Rig() const { return movement_.Rig(); }
    const std::vector<std::string>& AtkSlots() const { return presentation_.AtkSlots(); }
    float CapsuleWidth() const { return movement_.CapsuleWidth(); }

protected:
    void FixedUpdate() override { PhysicsStep(); }
    void CreateFsm() { behaviour_.CreateFsm(); }
    void DestroyFsm() { behaviour_.DestroyFsm(); }

private:
    friend class UnitPrepareState;
    friend class UnitAnticipationState;
    friend class UnitStrikeState;
    friend class UnitRecoveryState;
    friend class UnitAttackIntervalState;
    friend class UnitMovement;
    friend class UnitBehaviour;
    friend class UnitCombat;
    friend class UnitSkillReactions;
    friend class UnitPresentation;

    void PhysicsStep() { movement_.PhysicsStep(); }
    void AddFsmState() { behaviour_.AddFsmState(); }
    void StartFsm() { behaviour_.StartFsm(); }
    Engine::Vector2 GetEntityBaseBeHitPoint(EntityBase* entityBase) const {
        return combat_.GetEntityBaseBeHitPoint(entityBase);
    }
    float GetBloodHeight() const { return presentation_.GetBloodHeight(); }
    void OnMoraleComplete(Engine::TrackEntry& trackEntry) { skills_.OnMoraleComplete(trackEntry); }
    void OnShockwaveComplete(Engine::TrackEntry& trackEntry) { skills_.OnShockwaveComplete(trackEntry); }
    // For the behaviour states.
    EntityLogicEx* LiveTarget() const { return movement_.LiveTarget(); }
    void SetBodyMass(float mass) { movement_.SetBodyMass(mass); }
    UnitFsmStateToggles& Toggles() { return behaviour_.Toggles(); }
    void ClearAtkEventCount() { behaviour_.ClearAtkEventCount(); }
    BattleContext* Level() const { return entityDataUnit ? entityDataUnit->LevelControl() : nullptr; }

    Quillo::EntityDataUnit* entityDataUnit = nullptr;
    UnitMovement movement_{*this};
    UnitBehaviour behaviour_{*this};
    UnitCombat combat_{*this};
    UnitSkillReactions skills_{*this};
    UnitPresentation presentation_{*this};
};

}  // namespace Quillo

// A fighting unit on the lane (either side, and the player's decoys): walks in the physics step,
// picks the nearest opponent, attacks it through its five-state behaviour machine with melee hits
// or projectiles, takes damage with critical hits and blocks, reacts to the skills, and on death
// leaves a corpse and, for enemy units, drops food and coins.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Math.h"
#include "Framework/Fsm/Fsm.h"
#include "GameMain/Scripts/Entity/EntityData/EntityDataUnit.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityLogicEx.h"
#include "GameMain/Scripts/Entity/IPause.h"
#include "GameMain/Scripts/Utility/BIorF.h"

namespace Engine {
class Rigidbody2D;
class CapsuleCollider2D;
class SkeletonAnimation;
class SpriteRenderer;
class TrackEntry;
class Collider2D;
}  // namespace Engine

namespace Quillo {

class UnitData;
class BattleContext;
class EntityBase;

struct UnitFsmStateToggles {
    bool Strike2Recovery = false;
    bool Anticipation2Strike = false;
    bool Recovery2Prepare = false;
};

class EntityUnitLogicBase : public EntityLogicEx, public IPause {
public:
    EntityUnitLogicBase* AsUnit() override { return this; }
    // Strength of the current showing; the skills change them, the level controller reads them.
    BIorF damage;
    BIorF maxHealth;
    BIorF health;
    // Speed factor: 0 paused, 1 normal, 1.5 sped up.
    float speedUpRate = 1;

    using UnitFsm = GameFramework::Fsm<EntityUnitLogicBase>;

    ~EntityUnitLogicBase() override;

    Quillo::EntityDataUnit* EntityDataUnit() const { return entityDataUnit; }
    bool IsPause() const { return isPause; }
    bool IsEnemy() const { return entityDataUnit && entityDataUnit->IsEnemy(); }
    bool IsDecoy() const { return entityDataUnit && entityDataUnit->IsDecoy(); }
    const Quillo::UnitData* UnitData() const { return entityDataUnit ? entityDataUnit->UnitData() : nullptr; }
    // Dead from the moment UnitDie runs; a dead unit ignores every later call that would wake it.
    bool IsDead() const { return isDying; }

    void OnInit(GameFramework::IReference* userData) override;
    void OnShow(GameFramework::IReference* userData) override;
    void OnHide(bool isShutdown, GameFramework::IReference* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    void Pause() override;
    void Resume() override;
    void SpeedUp() override;

    void UpdateTargetEntity();
    void StrikeTargetEntity();
    void CreateBallisticEntity(int atkCountNum);
    void ReceiveDamage(const BIorF& damageValue, bool canCritical);
    void UnitDie();
    void BeFrozen();
    void UnFreeze();
    void Shockwave();
    void BeMorale(float increase);
    void BeBuffed();
    void BePushed(const BIorF& pushDamage);
    void BeRecovered(float proportion);

    void PlayMove();
    void PlayAnticipation();
    void PlayStrike();
    void StopStrike();
    void ResetStrikeAction();
    void PlayRecovery();
    void OnUnitEvent(Engine::TrackEntry& trackEntry, const std::string& e);
    void OnUnitAnimationComplete(Engine::TrackEntry& trackEntry);

    // The target is within attack range (always, without a target).
    bool TargetInRange() const;

    // Read by tests, benchmarks and the level controller.
    const BIorF& Health() const { return health; }
    const BIorF& MaxHealth() const { return maxHealth; }
    const BIorF& Damage() const { return damage; }
    float SpeedUpRate() const { return speedUpRate; }
    float CurrentSpeed() const { return currentSpeed; }
    int TargetEntityId() const { return targetEntityId; }
    EntityLogicEx* TargetEntity() const { return targetEntity; }
    const UnitFsmStateToggles& StateToggles() const { return stateToggles; }
    UnitFsm* Fsm() const { return fsm; }
    int AtkEventCount() const { return atkEventCount; }
    bool InStrike() const { return inStrike; }
    float StrikeDuration() const { return strikeDuration; }
    bool IsInMorale() const { return isInMorale; }
    bool IsInBuff() const { return isInBuff; }
    int RandomPathIndex() const { return randomPathIndex; }
    const std::string& HealthText() const { return healthText; }
    Engine::GameObject* Blood() const { return blood; }
    Engine::Transform* BloodIcon() const { return bloodIcon; }
    Engine::Transform* BeHitPoint() const { return beHitPoint; }
    Engine::Transform* BeHitPointBottom() const { return beHitPointBottom; }
    Engine::SkeletonAnimation* UnitSpine() const { return unitSpine; }
    Engine::Rigidbody2D* Rig() const { return rig; }
    const std::vector<std::string>& AtkSlots() const { return unitSpineAtkSlots; }
    float CapsuleWidth() const;

protected:
    void FixedUpdate() override;
    void CreateFsm();
    void DestroyFsm();

private:
    friend class UnitPrepareState;
    friend class UnitAnticipationState;
    friend class UnitStrikeState;
    friend class UnitRecoveryState;
    friend class UnitAttackIntervalState;

    void PhysicsStep();
    void AddFsmState();
    void StartFsm();
    Engine::Vector2 GetEntityBaseBeHitPoint(EntityBase* entityBase) const;
    float GetBloodHeight() const;
    void OnMoraleComplete(Engine::TrackEntry& trackEntry);
    void OnShockwaveComplete(Engine::TrackEntry& trackEntry);
    // The target while it is still the entity chosen (same id) and still shown.
    EntityLogicEx* LiveTarget() const;
    BattleContext* Level() const { return entityDataUnit ? entityDataUnit->LevelControl() : nullptr; }
    bool InPrepareState() const;
    void SetAnimationTimeScale(float scale);
    void ApplyRate();
    Engine::Vector3 SpineRestScale() const;
    void SetBodyMass(float mass);
    void SetPhysicsLayer(const char* layer);
    void DieNow();
    void ShowHealthBar(float fraction);
    void SetFill(Engine::Color color, float phase);
    void Flash();
    Engine::Vector2 Position2() const;

    Quillo::EntityDataUnit* entityDataUnit = nullptr;
    UnitFsm* fsm = nullptr;
    std::vector<std::unique_ptr<GameFramework::FsmState<EntityUnitLogicBase>>> stateList;
    UnitFsmStateToggles stateToggles;
    EntityLogicEx* targetEntity = nullptr;
    int32_t targetEntityId = -1;
    Engine::Rigidbody2D* rig = nullptr;
    Engine::CapsuleCollider2D* capsule = nullptr;
    Engine::SkeletonAnimation* unitSpine = nullptr;
    std::vector<std::string> unitSpineAtkSlots;
    Engine::GameObject* freezeEffect = nullptr;
    Engine::SkeletonAnimation* moraleEffect = nullptr;
    Engine::SkeletonAnimation* shockwaveEffect = nullptr;
    Engine::GameObject* healthLabel = nullptr;
    std::string healthText;
    Engine::GameObject* blood = nullptr;
    Engine::Transform* bloodIcon = nullptr;
    Engine::Transform* beHitPoint = nullptr;
    Engine::Transform* beHitPointBottom = nullptr;
    float strikeDuration = 0;
    bool inStrike = false;
    bool isInMorale = false;
    bool isInBuff = false;
    float currentSpeed = 0;
    int32_t atkEventCount = 0;
    float randomPathDeltaY = 0;
    int32_t randomPathIndex = 0;
    bool isPause = false;  // still: paused by the level, frozen or dying
    bool pausedByLevel = false;
    bool isFrozen = false;
    bool spedUp = false;
    bool isDying = false;
    // The skeleton's scale in the template: the bar height is measured from it, never from a
    // scale a buffed showing left behind.
    Engine::Vector3 templateSpineScale{1, 1, 1};
    bool templateSpineScaleKnown = false;
};

}  // namespace Quillo

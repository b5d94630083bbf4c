/*
 * Picks the nearest opponent and steers the unit's rigid body towards its goal. UpdateTarget
 * stores a target together with its entity id, and the other methods read it through LiveTarget,
 * which drops a target that has gone or been reused. PhysicsStep gathers the unit's situation into
 * one plain input and lets BattleMath decide the velocity, so the steering rules stay out of this
 * class. Init must find the body before the first step; without one, the steps do nothing.
 */
#include "GameMain/Scripts/Entity/EntityLogic/Unit/UnitMovement.h"

#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Random.h"
#include "Framework/Log.h"
#include "GameMain/Scripts/Data/Unit/UnitData.h"
#include "GameMain/Scripts/Entity/BattleContext.h"
#include "GameMain/Scripts/Entity/EntityLogic/BattleMath.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityUnitLogicBase.h"

namespace Quillo {
using Engine::Vector2;
using Engine::Vector3;

void UnitMovement::Init() {
    rig_ = unit_.gameObject()->GetComponent<Engine::Rigidbody2D>();
    capsule_ = unit_.gameObject()->GetComponent<Engine::CapsuleCollider2D>();
}

void UnitMovement::Show(float speedUpRate) {
    targetEntity_ = nullptr;
    targetEntityId_ = -1;
    currentSpeed_ = unit_.UnitData()->MoveSpeed() * speedUpRate;
    // The lane offset starts from the height the unit was placed at, read from its entity data.
    randomPathDeltaY_ = unit_.EntityDataUnit()->Position.y;
    randomPathIndex_ = Engine::Random::Range(0, 4);
}

void UnitMovement::Hide() {
    targetEntity_ = nullptr;
    targetEntityId_ = -1;
}

Vector2 UnitMovement::Position2() const {
    Vector3 p = unit_.transform()->position();
    return {p.x, p.y};
}

float UnitMovement::CapsuleWidth() const {
    return capsule_ ? capsule_->size.x : 0.0f;
}

// Logic objects may be reused, so the pointer alone proves nothing. The id is looked up in the
// loader and the logic found there must be the same object; the stored pointer is only compared,
// never followed, before that check passes.
EntityLogicEx* UnitMovement::LiveTarget() const {
    if (!targetEntity_ || targetEntityId_ < 0) return nullptr;
    BattleContext* level = unit_.Level();
    if (!level || !level->entityLoader) return nullptr;
    GameFramework::Entity* e = level->entityLoader->GetEntity(targetEntityId_);
    if (!e || e->Logic() != targetEntity_) return nullptr;
    return targetEntity_;
}

void UnitMovement::PhysicsStep() {
    const Quillo::EntityDataUnit* data = unit_.EntityDataUnit();
    if (!data || !rig_) return;
    BattleContext* level = unit_.Level();
    BattleMath::UnitMoveInput in;
    // Pausing doesn't skip the step: it is passed on as input, and the velocity is still written
    // at the end.
    in.paused = unit_.IsPause();
    EntityLogicEx* target = LiveTarget();
    in.hasTarget = target != nullptr;
    in.targetIsBase = (target ? target->AsBase() : nullptr) != nullptr;
    in.inPrepareState = unit_.behaviour_.InPrepareState();
    in.isDecoy = data->IsDecoy();
    in.isEnemy = data->IsEnemy();
    in.position = Position2();
    in.velocity = rig_->velocity();
    if (level)
        if (Engine::Transform* p = level->GetDefaultTargetPoint())
            in.defaultTargetPoint = {p->position().x, p->position().y};
    // Without a target, the direction and edge distance keep the input's defaults, so hasTarget
    // tells whether they mean anything.
    if (target) {
        auto [v, d] = BattleContext::CalculateVector2BetweenEntities(in.position, target);
        in.toTarget = v;
        in.edgeDistance = d;
    }
    in.ownWidth = CapsuleWidth();
    in.attackRange = unit_.UnitData()->AttackRange();
    in.currentSpeed = currentSpeed_;
    in.randomPathDeltaY = randomPathDeltaY_;
    in.randomPathIndex = randomPathIndex_;
    rig_->SetVelocity(BattleMath::UnitMoveVelocity(in));
}

void UnitMovement::UpdateTarget() {
    BattleContext* level = unit_.Level();
    targetEntity_ = level ? level->FindNearestEntity(Position2(), unit_.IsEnemy()) : nullptr;
    // Pointer and id must change together, as LiveTarget rejects a pair that doesn't match.
    targetEntityId_ = targetEntity_ ? targetEntity_->Id() : -1;
}

bool UnitMovement::TargetInRange() const {
    if (!unit_.EntityDataUnit()) return false;
    // The distance stays 0 when there is no live target, and InAttackRange gets that value.
    float d = 0;
    if (EntityLogicEx* target = LiveTarget())
        d = BattleContext::CalculateVector2BetweenEntities(Position2(), target).second;
    return BattleMath::InAttackRange(unit_.UnitData()->AttackRange(), d, CapsuleWidth());
}

// The speed is worked out afresh from MoveSpeed, so rates don't pile up: with a base of 2, rate
// 1.5 gives 3 and a later rate of 1 gives 2 again.
void UnitMovement::SetSpeed(float speedUpRate) {
    const Quillo::UnitData* data = unit_.UnitData();
    currentSpeed_ = data ? data->MoveSpeed() * speedUpRate : 0.0f;
}

void UnitMovement::SetBodyMass(float mass) {
    if (rig_) rig_->SetMass(mass);
}

void UnitMovement::SetPhysicsLayer(const char* layer) {
    int index = Engine::LayerMask::NameToLayer(layer);
    if (index < 0) GameFramework::Log::Warning("Physics layer '{0}' is not defined.", layer);
    // An unknown layer name falls back to layer 0, because a negative index isn't a valid layer.
    unit_.gameObject()->SetLayer(index < 0 ? 0 : index);
}

void UnitMovement::StopBody() {
    if (rig_) rig_->SetVelocity({0, 0});
}

void UnitMovement::PlaceAtX(float x) {
    Vector3 p = unit_.transform()->position();
    p.x = x;
    unit_.transform()->SetPosition(p);
    // The body is moved along with the transform; otherwise the physics step could carry on from
    // the old place. The level is told last, once both agree.
    if (rig_) rig_->SetPosition({p.x, p.y});
    if (BattleContext* level = unit_.Level()) level->UnitPlaced();
}

}  // namespace Quillo

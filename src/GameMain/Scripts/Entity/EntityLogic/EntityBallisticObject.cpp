/*
 * Runs one shot from show to hide. OnShow takes what it needs from the shooter's data, resets the
 * state left by the last use and launches the flight. OnUpdate then moves and turns the object
 * each frame until the flight is over, and the hit deals its damage once and swaps the picture for
 * the hit animation, whose end asks the level to hide the entity. A null entityData means the
 * object is not in play, and updates then do nothing.
 */
#include "GameMain/Scripts/Entity/EntityLogic/EntityBallisticObject.h"

#include <cmath>

#include "Engine/Debug.h"
#include "Engine/Skeleton/SkeletonAnimation.h"
#include "Framework/Entity/Entity.h"
#include "Framework/Log.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Unit/UnitData.h"
#include "GameMain/Scripts/Entity/BattleContext.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityBase.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityUnitLogicBase.h"
#include "GameMain/Scripts/Extension/EntityLoader.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include "GameMain/Scripts/Utility/LoadManage.h"

namespace Quillo {
using namespace GameFramework;
using Engine::Vector2;
using Engine::Vector3;

namespace {
Vector2 XY(Vector3 v) {
    return {v.x, v.y};
}
}  // namespace

void EntityBallisticObject::OnInit(IReference* userData) {
    EntityLogicEx::OnInit(userData);
    img = transform()->Find("img");
    startPoint = transform()->Find("img/start_point");
    endPoint = transform()->Find("img/end_point");
    // The hit animation is optional. hitEffectReady can be true only when hitSpine was found, so
    // code behind that flag needs no null check.
    Engine::Transform* hit = transform()->Find("hit_spine");
    hitSpine = hit ? hit->gameObject()->GetComponent<Engine::SkeletonAnimation>() : nullptr;
}

void EntityBallisticObject::OnShow(IReference* userData) {
    EntityLogicEx::OnShow(userData);
    entityData = dynamic_cast<Quillo::EntityDataBallisticObject*>(userData);
    EntityDataUnit* source = entityData ? entityData->SourceEntityData() : nullptr;
    // Data of another type, or a source without unit data, leaves entityData null, so the object
    // stays idle instead of reading a missing shooter later.
    if (!entityData || !source || !source->UnitData()) {
        entityData = nullptr;
        Log::Error("Entity Ballistic object '{0}' entity data invaild.", Id());
        return;
    }
    level = source->LevelControl();
    shooter = source->UnitData();
    shotDamage = source->Damage();

    isPause = false;
    isBuffed = false;
    hideRequested = false;
    transform()->SetLocalPosition(entityData->Position);
    // A shot launched while the battle is sped up must run at 1.5 from its first frame, since
    // SpeedUp was called before it was shown.
    speedUpRate = level && level->levelBattlingData.inSpeedUp ? 1.5f : 1.0f;
    hasHit = false;
    hitEffectReady = false;
    if (hitSpine) {
        hitSpine->gameObject()->SetActive(false);
        hitSpine->ClearState();
    }
    if (img) img->gameObject()->SetActive(true);
    if (!shooter->HitEffect().empty() && hitSpine) {
        auto data = SpineLoadManage::Spine(shooter->HitEffect());
        if (!data)
            Engine::Debug::LogError(
                Text::Format("load spine asset data failed. spine name is <<{0}>>", shooter->HitEffect()));
        hitSpine->SetSkeletonData(data);
        hitSpine->Initialize(true);
        // Registered under this so that OnHide can remove it; otherwise a reused object would gain
        // one more handler with each show.
        hitSpine->AddCompleteHandler(this, [this](Engine::TrackEntry& e) { OnExplodeSpineComplete(e); });
        hitEffectReady = data && hitSpine->HasAnimation("hit");
    }
    // The tip of the picture is what has to reach the target. The fallbacks end at the object's
    // own transform, so OnUpdate can use judgePoint without a check.
    judgePoint = startPoint && endPoint ? endPoint : img;
    if (!judgePoint) judgePoint = transform();
    // Seeded with the aimed x so that TargetX has an answer even if the target is already gone;
    // the call then replaces it with the live x where it can.
    lastTargetX = entityData->TargetPos().x;
    TargetX();

    const Vector2 start = XY(entityData->Position);
    const Vector2 aim = entityData->TargetPos();
    const bool straight = shooter->IgnoreGravity() == 1;
    flight = {};
    flight.Launch(shooter->Speed(), entityData->Distance(), start.y, aim.y, straight);
    // A straight shot keeps one direction, so its picture is turned once here, from its drawn axis
    // to the line towards the aim. An arcing shot is turned in OnUpdate instead.
    if (straight && startPoint && endPoint && img) {
        Vector3 axis = endPoint->localPosition() - startPoint->localPosition();
        float a = BattleMath::SignedAngle(XY(axis), aim - XY(img->position()));
        img->SetLocalEulerAngles({0, 0, a});
    }
}

void EntityBallisticObject::OnHide(bool isShutdown, IReference* userData) {
    if (hitSpine) hitSpine->RemoveHandlers(this);
    // Undoes BeBuffed before the flag is cleared, so the next use starts at the normal size: an x
    // scale of 2 became 3 and goes back to 2.
    if (isBuffed && img) {
        Vector3 s = img->localScale();
        img->SetLocalScale({s.x / 1.5f, s.y / 1.5f, 0});
    }
    isBuffed = false;
    entityData = nullptr;
    level = nullptr;
    shooter = nullptr;
    EntityLogicEx::OnHide(isShutdown, userData);
}

float EntityBallisticObject::TargetX() {
    EntityLogicEx* target = entityData ? entityData->TargetEntity() : nullptr;
    if (target && level && level->entityLoader) {
        GameFramework::Entity* e = level->entityLoader->GetEntity(entityData->TargetEntityId());
        // The stored pointer is only compared until the loader confirms that the id still leads to
        // it; reading its transform earlier could touch an entity that is no longer the target.
        if (e && e->Logic() == target) lastTargetX = target->transform()->position().x;
    }
    return lastTargetX;
}

void EntityBallisticObject::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    EntityLogicEx::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!entityData || isPause) return;
    const float dt = speedUpRate * elapseSeconds;
    // This runs before the hasHit test, so it does not stop at the hit. On an arcing shot with
    // both points, the angle set further down replaces it in the same frame.
    if (shooter->IsRotating() == 1 && img) {
        Vector3 e = img->localEulerAngles();
        img->SetLocalEulerAngles({e.x, e.y, e.z + static_cast<float>(shooter->RotationSpeed()) * dt});
    }
    if (hasHit) return;
    // Tested before the step, against the position the last frame left, so a shot that has arrived
    // does not move on.
    if (flight.Reached(judgePoint->position().x, TargetX())) {
        BallisticObjectHit();
        return;
    }
    const bool straight = shooter->IgnoreGravity() == 1;
    Vector2 velocity;
    Vector2 d = flight.Step(dt, straight, &velocity);
    Vector3 p = transform()->position();
    transform()->SetPosition({p.x + d.x, p.y + d.y, 0});
    if (!straight && startPoint && endPoint && img) {
        Vector3 axis = endPoint->localPosition() - startPoint->localPosition();
        img->SetLocalEulerAngles({0, 0, BattleMath::SignedAngle(XY(axis), velocity)});
    }
    if (flight.TimeUsedUp()) BallisticObjectHit();
}

// Setting hasHit first keeps this to one call per show, as OnUpdate returns early from then on. A
// target that is gone takes no damage and causes no splash, but the effect still plays.
void EntityBallisticObject::BallisticObjectHit() {
    hasHit = true;
    EntityLogicEx* target = entityData->TargetEntity();
    GameFramework::Entity* shown =
        level && level->entityLoader ? level->entityLoader->GetEntity(entityData->TargetEntityId()) : nullptr;
    if (target && shown && shown->Logic() == target) {
        if (auto* unit = dynamic_cast<EntityUnitLogicBase*>(target))
            unit->ReceiveDamage(shotDamage, true);
        else if (auto* base = dynamic_cast<EntityBase*>(target))
            base->ReceiveDamage(shotDamage);
        // level needs no check here: shown can be non-null only if it was looked up through level.
        if (shooter->ExplodeOnHit() == 1) {
            level->ExplodeOnHit(target, shooter->ImpactExplosionRadius(),
                                shotDamage * BIorF(shooter->ImpactExplosionDamageMulti()));
            if (shooter->HitSfx() != 0)
                if (auto* sound = GameEntry::Sound())
                    SoundExtension::PlaySound(sound, shooter->HitSfx(), nullptr, nullptr);
        }
    }
    // Without a playable effect nothing would ever end it: hide at once.
    if (!hitEffectReady) {
        HideSelf();
        return;
    }
    hitSpine->gameObject()->SetActive(true);
    if (img) img->gameObject()->SetActive(false);
    // An animation that did not start would never report its end, so the object is hidden
    // directly.
    if (!hitSpine->SetAnimation(0, "hit", false)) HideSelf();
}

void EntityBallisticObject::OnExplodeSpineComplete(Engine::TrackEntry&) {
    HideSelf();
}

void EntityBallisticObject::HideSelf() {
    if (hideRequested || !level) return;
    hideRequested = true;
    level->HideEntity(Id());
}

void EntityBallisticObject::BeBuffed() {
    // At most one enlargement per show, because OnHide divides by 1.5 only once.
    if (!entityData || isBuffed) return;
    isBuffed = true;
    if (img) {
        Vector3 s = img->localScale();
        img->SetLocalScale({1.5f * s.x, 1.5f * s.y, 0});
    }
}

void EntityBallisticObject::SetHitTimeScale(float scale) {
    if (hitSpine) hitSpine->timeScale = scale;
}

// The flag stops the flight, while the time scale of 0 freezes a hit effect that is already
// playing, which OnUpdate does not drive.
void EntityBallisticObject::Pause() {
    isPause = true;
    speedUpRate = 0;
    SetHitTimeScale(0);
}

void EntityBallisticObject::Resume() {
    isPause = false;
    speedUpRate = 1;
    SetHitTimeScale(1);
}

void EntityBallisticObject::SpeedUp() {
    speedUpRate = 1.5f;
    SetHitTimeScale(1.5f);
}

}  // namespace Quillo

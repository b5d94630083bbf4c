// A projectile: flies straight or on an arc with a flight time fixed at launch, hits when it passes
// its target's x or its time is used up, hurts the target it was fired at (and may splash), and
// plays its hit effect before it is hidden.
#pragma once
#include <string>

#include "Engine/Math.h"
#include "GameMain/Scripts/Entity/EntityData/EntityDataBallisticObject.h"
#include "GameMain/Scripts/Entity/EntityLogic/BattleMath.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityLogicEx.h"
#include "GameMain/Scripts/Entity/IPause.h"
#include "GameMain/Scripts/Utility/BIorF.h"

namespace Engine {
class SkeletonAnimation;
class TrackEntry;
}  // namespace Engine

namespace Quillo {

class BattleContext;
class UnitData;

class EntityBallisticObject : public EntityLogicEx, public IPause {
public:
    Quillo::EntityDataBallisticObject* EntityDataBallisticObject() const { return entityData; }
    bool IsPause() const { return isPause; }

    void OnInit(GameFramework::IReference* userData) override;
    void OnShow(GameFramework::IReference* userData) override;
    void OnHide(bool isShutdown, GameFramework::IReference* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    void Pause() override;
    void Resume() override;
    void SpeedUp() override;

    void BeBuffed();

    bool HasHit() const { return hasHit; }
    bool IsBuffed() const { return isBuffed; }
    float SpeedUpRate() const { return speedUpRate; }
    const BattleMath::BallisticFlight& Flight() const { return flight; }
    Engine::Transform* Img() const { return img; }
    Engine::SkeletonAnimation* HitSpine() const { return hitSpine; }

private:
    void BallisticObjectHit();
    void OnExplodeSpineComplete(Engine::TrackEntry& trackEntry);
    void HideSelf();
    void SetHitTimeScale(float scale);
    // The target's x now, or the last x seen while its id still resolved.
    float TargetX();

    Quillo::EntityDataBallisticObject* entityData = nullptr;
    Engine::Transform* img = nullptr;
    Engine::Transform* startPoint = nullptr;
    Engine::Transform* endPoint = nullptr;
    Engine::SkeletonAnimation* hitSpine = nullptr;
    bool hitEffectReady = false;
    bool isBuffed = false;
    float speedUpRate = 1;
    bool hasHit = false;
    Engine::Transform* judgePoint = nullptr;
    BattleMath::BallisticFlight flight;
    bool isPause = false;
    bool hideRequested = false;
    // Copied at launch: the shooter's show data goes back to the pool when the shooter is hidden.
    BattleContext* level = nullptr;
    const UnitData* shooter = nullptr;
    BIorF shotDamage;
    float lastTargetX = 0;
};

}  // namespace Quillo

/*
 * Plays a corpse's death animation while fading it out, then asks the level to hide it. The
 * remaining duration drives both the fade and the end, and the battle rate scales the countdown
 * and the animation alike, so they stay in step through pause and speed-up.
 */
#include "GameMain/Scripts/Entity/EntityLogic/EntityDeathUnit.h"

#include "Engine/Debug.h"
#include "Engine/Skeleton/SkeletonAnimation.h"
#include "GameMain/Scripts/Entity/BattleContext.h"

namespace Quillo {
using namespace GameFramework;

void EntityDeathUnit::OnInit(IReference* userData) {
    EntityLogicEx::OnInit(userData);
    Engine::Transform* t = transform()->Find("corpse_spine");
    corpseSpine = t ? t->gameObject()->GetComponent<Engine::SkeletonAnimation>() : nullptr;
}

void EntityDeathUnit::OnShow(IReference* userData) {
    EntityLogicEx::OnShow(userData);
    entityData = dynamic_cast<Quillo::EntityDataDeathUnit*>(userData);
    if (!entityData) {
        Engine::Debug::LogError("show entity with EntityDataDeathUnit failed");
        return;
    }
    BattleContext* level = entityData->LevelControl();
    speedUpRate = level && level->levelBattlingData.inSpeedUp ? 1.5f : 1.0f;
    hideRequested = false;
    duration = kLifetime;
    if (corpseSpine) {
        // A pooled corpse must not keep the time scale a pause or speed-up left on it.
        SetTimeScale(speedUpRate);
        Engine::MaterialOverride m = corpseSpine->materialOverride();
        // The last fade left the tint transparent. The override is fetched, changed and set back
        // so that its other values are kept.
        m.tint = Engine::Color::white();
        corpseSpine->SetMaterialOverride(m);
        // Played once without waiting for its end: the countdown alone decides when the corpse
        // goes.
        if (corpseSpine->HasAnimation("hit_die")) corpseSpine->SetAnimation(0, "hit_die", false);
    }
}

void EntityDeathUnit::OnHide(bool isShutdown, IReference* userData) {
    entityData = nullptr;
    EntityLogicEx::OnHide(isShutdown, userData);
}

void EntityDeathUnit::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    EntityLogicEx::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!entityData || isPause || hideRequested) return;
    // At a rate of 1.5, a frame of 0.02 takes 0.03 off the duration.
    duration -= speedUpRate * elapseSeconds;
    if (corpseSpine) {
        Engine::MaterialOverride m = corpseSpine->materialOverride();
        // Half the lifetime left gives alpha 0.5. The last step may pass zero, so the value is
        // held at 0.
        m.tint = {1, 1, 1, std::max(0.0f, duration / kLifetime)};
        corpseSpine->SetMaterialOverride(m);
    }
    if (duration <= 0) {
        duration = kLifetime;
        // Stops further updates until the next OnShow, so the hide is asked for only once.
        hideRequested = true;
        if (BattleContext* level = entityData->LevelControl()) level->HideEntity(Id());
    }
}

void EntityDeathUnit::SetTimeScale(float scale) {
    if (corpseSpine) corpseSpine->timeScale = scale;
}

void EntityDeathUnit::Pause() {
    isPause = true;
    speedUpRate = 0;
    SetTimeScale(0);
}

void EntityDeathUnit::Resume() {
    isPause = false;
    speedUpRate = 1;
    SetTimeScale(1);
}

void EntityDeathUnit::SpeedUp() {
    speedUpRate = 1.5f;
    SetTimeScale(1.5f);
}

}  // namespace Quillo

// A corpse where a unit died: plays its death clip and fades out over 20 s of its own time.
#pragma once
#include "GameMain/Scripts/Entity/EntityData/EntityDataDeathUnit.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityLogicEx.h"
#include "GameMain/Scripts/Entity/IPause.h"

namespace Engine {
class SkeletonAnimation;
}

namespace Quillo {

// The show, hide and update calls come through the entity logic base, and pause, resume and
// speed-up come through IPause.
class EntityDeathUnit : public EntityLogicEx, public IPause {
public:
    static constexpr float kLifetime = 20.0f;

    // The base's OnHide returns the show data to the pool, so a pointer to it holds for one
    // showing only and must not be kept by a caller.
    Quillo::EntityDataDeathUnit* EntityDataDeathUnit() const { return entityData; }
    bool IsPause() const { return isPause; }

    void OnInit(GameFramework::IReference* userData) override;
    void OnShow(GameFramework::IReference* userData) override;
    void OnHide(bool isShutdown, GameFramework::IReference* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    void Pause() override;
    void Resume() override;
    void SpeedUp() override;

    float Duration() const { return duration; }
    float SpeedUpRate() const { return speedUpRate; }
    // Opacity follows the time left: a full 20 gives 1 and 5 left gives 5 / 20 = 0.25. Nothing is
    // clamped here, so the result stays in 0 to 1 only while duration stays in 0 to 20.
    float Alpha() const { return duration / kLifetime; }
    Engine::SkeletonAnimation* CorpseSpine() const { return corpseSpine; }

private:
    void SetTimeScale(float scale);

    Quillo::EntityDataDeathUnit* entityData = nullptr;
    float duration = kLifetime;
    Engine::SkeletonAnimation* corpseSpine = nullptr;
    float speedUpRate = 1;
    bool isPause = false;
    bool hideRequested = false;
};

}  // namespace Quillo

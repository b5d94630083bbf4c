// One meteor of the meteor shower: places itself above the lane, draws a growing shadow under its
// fall (the level controller drives the fall itself), bursts on impact and hides when the burst ends.
#pragma once
#include "Engine/Math.h"
#include "GameMain/Scripts/Entity/EntityData/EntityDataMeteor.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityLogicEx.h"
#include "GameMain/Scripts/Entity/IPause.h"

namespace Engine {
class SkeletonAnimation;
class TrackEntry;
}  // namespace Engine

namespace Quillo {

class BattleContext;

class EntityMeteor : public EntityLogicEx, public IPause {
public:
    ~EntityMeteor() override;
    Quillo::EntityDataMeteor* EntityDataMeteor() const { return entityData; }
    bool IsPause() const { return isPause; }

    void OnInit(GameFramework::IReference* userData) override;
    void OnShow(GameFramework::IReference* userData) override;
    void OnHide(bool isShutdown, GameFramework::IReference* userData) override;

    void Pause() override { isPause = true; }
    void Resume() override { isPause = false; }
    void SpeedUp() override {}

    void Boom();
    void SetShadowMove(Engine::Vector3 startPos, float during);

    Engine::GameObject* Shadow() const { return shadowSprite; }
    Engine::SkeletonAnimation* MeteorSpine() const { return meteorSpine; }
    Engine::SkeletonAnimation* BoomSpine() const { return boomSpine; }

private:
    void OnBoomSpineComplete(Engine::TrackEntry& trackEntry);
    void HideSelf();
    BattleContext* Level() const { return entityData ? entityData->LevelControl() : nullptr; }

    Quillo::EntityDataMeteor* entityData = nullptr;
    Engine::SkeletonAnimation* meteorSpine = nullptr;
    Engine::SkeletonAnimation* boomSpine = nullptr;
    Engine::GameObject* shadowSprite = nullptr;
    bool isPause = false;
    bool hideRequested = false;
};

}  // namespace Quillo

// A dropped coin: bounces out of a killed enemy unit or a hit enemy base, rests, then hands over to
// the flying-icon form that carries it to the battle coin counter, where it is counted. Its motion
// runs on frame time: pause and speed-up do not touch it, so coins keep arriving after a battle.
#pragma once
#include "Engine/Math.h"
#include "GameMain/Scripts/Entity/EntityData/EntityDataCoinBase.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityLogicEx.h"
#include "GameMain/Scripts/Entity/IPause.h"

namespace Quillo {

class EntityCoinBase : public EntityLogicEx, public IPause {
public:
    static constexpr float kArcTime = 0.4f;
    static constexpr float kReboundTime = 0.5f - 0.4f;
    static constexpr float kStayTime = 1.0f;

    Quillo::EntityDataCoinBase* EntityDataCoinBase() const { return entityData; }

    void OnShow(GameFramework::IReference* userData) override;
    void OnHide(bool isShutdown, GameFramework::IReference* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    void Pause() override {}
    void Resume() override {}
    void SpeedUp() override {}

    Engine::Vector3 EndPosition() const { return endPos; }
    bool HandedOver() const { return handedOver; }

private:
    void DropAndRebound(Engine::Vector3 startPos);
    void HandOver();

    Quillo::EntityDataCoinBase* entityData = nullptr;
    // The loader's owner when shown: a loader given back to its pool (and maybe reused) is gone.
    void* loaderOwner = nullptr;
    Engine::Vector3 startPos{}, oneEnd{}, oneMidHigh{}, endPos{}, twoMidHigh{};
    float clock = 0;
    bool handedOver = false;
    // Where the coin was put down to rest, locally and in the world.
    bool resting = false;
    Engine::Vector3 restLocal{}, restWorld{};
};

}  // namespace Quillo

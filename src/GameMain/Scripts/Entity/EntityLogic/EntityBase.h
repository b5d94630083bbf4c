// A base at one end of the lane. The level controller's side of the contract: health at the
// battle's start, pictures at a level set-up, and the front edge units measure to.
#pragma once
#include <utility>

#include "GameMain/Scripts/Entity/EntityData/EntityDataBase.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityLogicEx.h"
#include "GameMain/Scripts/Entity/IPause.h"
#include "GameMain/Scripts/Utility/BIorF.h"

namespace Quillo {

class EntityBase : public EntityLogicEx, public IPause {
public:
    Quillo::EntityDataBase* EntityDataBase() const { return m_Data; }
    bool IsEnemy() const { return m_Data && m_Data->IsEnemy(); }

    BIorF maxHealth{1};
    BIorF health{1};

    virtual void SetBaseHealth(const BIorF& healthValue) {
        maxHealth = healthValue;
        health = healthValue;
    }
    virtual void UpdateLevelResources() {}
    virtual void ReceiveDamage(const BIorF& damageValue) { health = health - damageValue; }
    // Points 1 and 2 of the edge collider in the base's local space (before its local scale).
    virtual std::pair<Engine::Vector2, Engine::Vector2> FrontEdgeLocalPoints() const {
        return {Engine::Vector2(0.5f, -1.0f), Engine::Vector2(0.5f, 1.0f)};
    }

    void OnShow(GameFramework::IReference* userData) override {
        EntityLogicEx::OnShow(userData);
        m_Data = dynamic_cast<Quillo::EntityDataBase*>(m_EntityData);
        maxHealth = BIorF(1);
        health = BIorF(1);
    }
    void OnHide(bool isShutdown, GameFramework::IReference* userData) override {
        EntityLogicEx::OnHide(isShutdown, userData);
        m_Data = nullptr;
    }

    bool IsPause = false;
    void Pause() override { IsPause = true; }
    void Resume() override { IsPause = false; }
    void SpeedUp() override {}

protected:
    Quillo::EntityDataBase* m_Data = nullptr;
};

}  // namespace Quillo

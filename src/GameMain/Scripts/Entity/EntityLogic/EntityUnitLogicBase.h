// A fighting unit or decoy on the lane. The level controller's side of the contract: what it
// reads and calls. The movement, targeting, attack and state machine fill this class in.
#pragma once
#include "GameMain/Scripts/Entity/EntityData/EntityDataUnit.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityLogicEx.h"
#include "GameMain/Scripts/Entity/IPause.h"
#include "GameMain/Scripts/Utility/BIorF.h"

namespace Quillo {

class EntityUnitLogicBase : public EntityLogicEx, public IPause {
public:
    // Show data of the current showing; null when it was of the wrong kind.
    Quillo::EntityDataUnit* EntityDataUnit() const { return m_Data; }

    BIorF damage;
    BIorF maxHealth;
    BIorF health;
    float speedUpRate = 1;
    bool IsPause() const { return m_IsPause; }
    // Width of the unit's capsule collider: every range test measures to its edge.
    virtual float CapsuleWidth() const { return 0; }

    virtual void ReceiveDamage(const BIorF& damageValue, bool canCritical) {
        (void)canCritical;
        health = health - damageValue;
    }
    virtual void BeFrozen() {}
    virtual void UnFreeze() {}
    virtual void Shockwave() {}
    virtual void BeMorale(float increase) { damage = damage * BIorF(increase); }
    virtual void BeBuffed() {}
    virtual void BePushed(const BIorF& pushDamage) { ReceiveDamage(pushDamage, false); }
    virtual void BeRecovered(float proportion) { (void)proportion; }

    void OnShow(GameFramework::IReference* userData) override {
        EntityLogicEx::OnShow(userData);
        m_Data = dynamic_cast<Quillo::EntityDataUnit*>(m_EntityData);
        m_IsPause = false;
        if (m_Data) {
            damage = m_Data->Damage();
            maxHealth = m_Data->MaxHealth();
            health = m_Data->MaxHealth();
        }
    }
    void OnHide(bool isShutdown, GameFramework::IReference* userData) override {
        EntityLogicEx::OnHide(isShutdown, userData);
        m_Data = nullptr;
    }

    void Pause() override {
        m_IsPause = true;
        speedUpRate = 0;
    }
    void Resume() override {
        m_IsPause = false;
        speedUpRate = 1;
    }
    void SpeedUp() override { speedUpRate = 1.5f; }

protected:
    Quillo::EntityDataUnit* m_Data = nullptr;
    bool m_IsPause = false;
};

}  // namespace Quillo

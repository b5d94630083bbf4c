// The pause between the strikes of a unit whose attack loops.
#pragma once
#include "Framework/Fsm/Fsm.h"

namespace Quillo {

class EntityUnitLogicBase;

class UnitAttackIntervalState final : public GameFramework::FsmState<EntityUnitLogicBase> {
public:
    using Fsm = GameFramework::Fsm<EntityUnitLogicBase>;
    static std::unique_ptr<UnitAttackIntervalState> Create() { return std::make_unique<UnitAttackIntervalState>(); }

    void OnEnter(Fsm& fsm) override;
    void OnUpdate(Fsm& fsm, float elapseSeconds, float realElapseSeconds) override;

private:
    EntityUnitLogicBase* owner = nullptr;
    float duration = 0;
};

}  // namespace Quillo

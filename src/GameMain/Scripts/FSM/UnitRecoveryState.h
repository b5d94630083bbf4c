// The unit recovers after a strike, until its recovery clip ends or its attack-cycle timer runs out.
#pragma once
#include "Framework/Fsm/Fsm.h"

namespace Quillo {

class EntityUnitLogicBase;

class UnitRecoveryState final : public GameFramework::FsmState<EntityUnitLogicBase> {
public:
    using Fsm = GameFramework::Fsm<EntityUnitLogicBase>;
    static std::unique_ptr<UnitRecoveryState> Create() { return std::make_unique<UnitRecoveryState>(); }

    void OnEnter(Fsm& fsm) override;
    void OnUpdate(Fsm& fsm, float elapseSeconds, float realElapseSeconds) override;

private:
    EntityUnitLogicBase* owner = nullptr;
    bool isPlayed = false;
};

}  // namespace Quillo

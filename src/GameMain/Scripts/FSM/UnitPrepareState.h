// The unit walks and looks for its target until the target is in range.
#pragma once
#include "Framework/Fsm/Fsm.h"

namespace Quillo {

class EntityUnitLogicBase;

class UnitPrepareState final : public GameFramework::FsmState<EntityUnitLogicBase> {
public:
    using Fsm = GameFramework::Fsm<EntityUnitLogicBase>;
    static std::unique_ptr<UnitPrepareState> Create() { return std::make_unique<UnitPrepareState>(); }

    void OnEnter(Fsm& fsm) override;
    void OnUpdate(Fsm& fsm, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(Fsm& fsm, bool isShutdown) override;

private:
    EntityUnitLogicBase* owner = nullptr;
    bool isPlayed = false;
};

}  // namespace Quillo

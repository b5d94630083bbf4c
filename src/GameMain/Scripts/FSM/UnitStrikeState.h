// The unit plays its attack clip; the hit or the shot happens on the clip's attack event.
#pragma once
#include "Framework/Fsm/Fsm.h"

namespace Quillo {

class EntityUnitLogicBase;

class UnitStrikeState final : public GameFramework::FsmState<EntityUnitLogicBase> {
public:
    using Fsm = GameFramework::Fsm<EntityUnitLogicBase>;
    static std::unique_ptr<UnitStrikeState> Create() { return std::make_unique<UnitStrikeState>(); }

    void OnEnter(Fsm& fsm) override;
    void OnUpdate(Fsm& fsm, float elapseSeconds, float realElapseSeconds) override;

private:
    EntityUnitLogicBase* owner = nullptr;
    bool isPlayed = false;
};

}  // namespace Quillo

// The unit winds up; the end of the wind-up clip starts the strike.
#pragma once
#include "Framework/Fsm/Fsm.h"

namespace Quillo {

class EntityUnitLogicBase;

class UnitAnticipationState final : public GameFramework::FsmState<EntityUnitLogicBase> {
public:
    using Fsm = GameFramework::Fsm<EntityUnitLogicBase>;
    static std::unique_ptr<UnitAnticipationState> Create() { return std::make_unique<UnitAnticipationState>(); }

    void OnEnter(Fsm& fsm) override;
    void OnUpdate(Fsm& fsm, float elapseSeconds, float realElapseSeconds) override;

private:
    EntityUnitLogicBase* owner = nullptr;
    bool isPlayed = false;
};

}  // namespace Quillo

/*
 * Keeps a unit walking while it has no live target in range: each unpaused update refreshes the
 * target first and hands over to UnitAnticipationState as soon as one qualifies.
 */
#include "GameMain/Scripts/FSM/UnitPrepareState.h"

#include "GameMain/Scripts/Entity/EntityLogic/EntityUnitLogicBase.h"
#include "GameMain/Scripts/FSM/UnitAnticipationState.h"

namespace Quillo {

void UnitPrepareState::OnEnter(Fsm& fsm) {
    owner = fsm.Owner();
    owner->SetBodyMass(1);
    owner->ClearAtkEventCount();
    isPlayed = false;
}

void UnitPrepareState::OnUpdate(Fsm& fsm, float, float) {
    if (owner->IsPause()) return;
    owner->UpdateTargetEntity();
    if (owner->LiveTarget() && owner->TargetInRange()) {
        ChangeState<UnitAnticipationState>(fsm);
        return;
    }
    // Reached only without a target in range, so a unit that finds one at once skips PlayMove.
    if (!isPlayed) {
        owner->PlayMove();
        isPlayed = true;
    }
}

void UnitPrepareState::OnLeave(Fsm&, bool) {
    // Fighting units are heavier, so walking ones give way to them.
    owner->SetBodyMass(3);
}

}  // namespace Quillo

/*
 * Plays the recovery once, then waits on unpaused updates for the owner's Recovery2Prepare toggle
 * before going back to UnitPrepareState.
 */
#include "GameMain/Scripts/FSM/UnitRecoveryState.h"

#include "GameMain/Scripts/Entity/EntityLogic/EntityUnitLogicBase.h"
#include "GameMain/Scripts/FSM/UnitPrepareState.h"

namespace Quillo {

void UnitRecoveryState::OnEnter(Fsm& fsm) {
    owner = fsm.Owner();
    isPlayed = false;
}

void UnitRecoveryState::OnUpdate(Fsm& fsm, float, float) {
    if (owner->IsPause()) return;
    if (!isPlayed) {
        owner->PlayRecovery();
        isPlayed = true;
    }
    owner->UpdateTargetEntity();
    if (owner->Toggles().Recovery2Prepare) {
        // Cleared here because OnEnter does not reset it; left set, it could end the next recovery
        // at once.
        owner->Toggles().Recovery2Prepare = false;
        ChangeState<UnitPrepareState>(fsm);
    }
}

}  // namespace Quillo

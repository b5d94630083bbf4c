/*
 * Carries one strike from its start to the state that follows. Before the first attack event a
 * lost target sends the unit back to UnitPrepareState; after it, the Strike2Recovery toggle leads
 * to the interval state for looped attacks or to recovery for the rest.
 */
#include "GameMain/Scripts/FSM/UnitStrikeState.h"

#include "GameMain/Scripts/Data/Unit/UnitData.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityUnitLogicBase.h"
#include "GameMain/Scripts/FSM/UnitAttackIntervalState.h"
#include "GameMain/Scripts/FSM/UnitPrepareState.h"
#include "GameMain/Scripts/FSM/UnitRecoveryState.h"

namespace Quillo {

void UnitStrikeState::OnEnter(Fsm& fsm) {
    owner = fsm.Owner();
    // A toggle left over from an earlier strike would otherwise end this one in its first unpaused
    // update.
    owner->Toggles().Strike2Recovery = false;
    isPlayed = false;
}

void UnitStrikeState::OnUpdate(Fsm& fsm, float, float) {
    if (owner->IsPause()) return;
    if (!isPlayed) {
        owner->PlayStrike();
        isPlayed = true;
    }
    // Until the first attack event the strike can still be called off.
    if (owner->AtkEventCount() == 0) {
        owner->UpdateTargetEntity();
        if (!owner->LiveTarget() || !owner->TargetInRange()) {
            owner->StopStrike();
            owner->ResetStrikeAction();
            ChangeState<UnitPrepareState>(fsm);
            return;
        }
    }
    if (owner->Toggles().Strike2Recovery) {
        owner->Toggles().Strike2Recovery = false;
        if (owner->UnitData()->HasLoopedAttack() == 1)
            ChangeState<UnitAttackIntervalState>(fsm);
        else
            ChangeState<UnitRecoveryState>(fsm);
    }
}

}  // namespace Quillo

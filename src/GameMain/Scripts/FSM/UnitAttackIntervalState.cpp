/*
 * Waits between strikes while the target stays in range, and gives up to UnitRecoveryState when it
 * does not.
 */
#include "GameMain/Scripts/FSM/UnitAttackIntervalState.h"

#include "GameMain/Scripts/Data/Unit/UnitData.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityUnitLogicBase.h"
#include "GameMain/Scripts/FSM/UnitRecoveryState.h"
#include "GameMain/Scripts/FSM/UnitStrikeState.h"

namespace Quillo {

void UnitAttackIntervalState::OnEnter(Fsm& fsm) {
    owner = fsm.Owner();
    // Reloaded on each entry, so an abandoned wait leaves no remainder.
    duration = owner->UnitData()->AttackDuration();
}

void UnitAttackIntervalState::OnUpdate(Fsm& fsm, float, float realElapseSeconds) {
    if (owner->IsPause()) return;
    owner->UpdateTargetEntity();
    // Tested before the countdown: a target out of range in the frame the time runs out means
    // recovery, not a strike.
    if (!owner->TargetInRange()) {
        ChangeState<UnitRecoveryState>(fsm);
        return;
    }
    // Counted on real time, not on the unit's speed factor.
    duration -= realElapseSeconds;
    if (duration <= 0) ChangeState<UnitStrikeState>(fsm);
}

}  // namespace Quillo

/*
 * Plays the wind-up once per entry, keeps the target current, and changes to UnitStrikeState when
 * Anticipation2Strike is raised.
 */
#include "GameMain/Scripts/FSM/UnitAnticipationState.h"

#include "GameMain/Scripts/Entity/EntityLogic/EntityUnitLogicBase.h"
#include "GameMain/Scripts/FSM/UnitStrikeState.h"

namespace Quillo {

void UnitAnticipationState::OnEnter(Fsm& fsm) {
    owner = fsm.Owner();
    isPlayed = false;
}

void UnitAnticipationState::OnUpdate(Fsm& fsm, float, float) {
    if (owner->IsPause()) return;
    // Started here, not in OnEnter, so a unit paused on entry winds up only after the pause.
    if (!isPlayed) {
        owner->PlayAnticipation();
        isPlayed = true;
    }
    owner->UpdateTargetEntity();
    if (owner->Toggles().Anticipation2Strike) {
        // Lowered before leaving, or the next wind-up would strike at once.
        owner->Toggles().Anticipation2Strike = false;
        ChangeState<UnitStrikeState>(fsm);
    }
}

}  // namespace Quillo

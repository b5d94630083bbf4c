/*
 * Starts resource initialisation on entry and moves to preload once it has finished. The
 * completion callback only raises a flag, and OnUpdate makes the change, since that is where the
 * owner is at hand.
 */
#include "GameMain/Scripts/Procedure/ProcedureInitResources.h"

#include "Framework/Components/ResourceComponent.h"
#include "Framework/Log.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Procedure/ProcedurePreload.h"

namespace Quillo {
using namespace GameFramework;

void ProcedureInitResources::OnEnter(ProcedureOwner& owner) {
    ProcedureBase::OnEnter(owner);
    // Reset before the call, so a callback that runs immediately keeps its result.
    initResourceComplete = false;
    GameEntry::Resource()->InitResources([this] { OnInitResourcesComplete(); });
}

void ProcedureInitResources::OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    if (!initResourceComplete) return;
    ChangeState<ProcedurePreload>(owner);
}

void ProcedureInitResources::OnInitResourcesComplete() {
    initResourceComplete = true;
    Log::Info("Init resources complete.");
}

}  // namespace Quillo

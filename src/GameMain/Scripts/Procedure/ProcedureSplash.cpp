/*
 * Chooses the start-up path on its first update and shows nothing itself. Editor resource mode
 * goes straight to ProcedurePreload, package mode to ProcedureInitResources, and anything else to
 * ProcedureCheckVersion.
 */
#include "GameMain/Scripts/Procedure/ProcedureSplash.h"

#include "Framework/Components/BaseComponent.h"
#include "Framework/Components/ResourceComponent.h"
#include "Framework/Log.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Procedure/ProcedureCheckVersion.h"
#include "GameMain/Scripts/Procedure/ProcedureInitResources.h"
#include "GameMain/Scripts/Procedure/ProcedurePreload.h"

namespace Quillo {
using namespace GameFramework;

void ProcedureSplash::OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    BaseComponent* base = GameEntry::Base();
    // Tested first, so editor mode wins whatever mode the resource component reports. A missing
    // base component counts as not being in the editor.
    if (base && base->EditorResourceMode()) {
        Log::Info("Editor resource mode detected.");
        ChangeState<ProcedurePreload>(owner);
    } else if (GameEntry::Resource() && GameEntry::Resource()->ResourceMode() == ResourceMode::Package) {
        Log::Info("Package resource mode detected.");
        // The last branch also takes the case where no resource component exists.
        ChangeState<ProcedureInitResources>(owner);
    } else {
        Log::Info("Updatable resource mode detected.");
        ChangeState<ProcedureCheckVersion>(owner);
    }
}

}  // namespace Quillo

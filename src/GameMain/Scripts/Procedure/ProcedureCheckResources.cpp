/*
 * Starts a resource check on entry, then waits in OnUpdate for its completion callback. The
 * callback compares what group "0" needs with what is ready and records the result in member
 * flags. OnUpdate reads the flags and moves to the resource update or straight to preload.
 */
#include "GameMain/Scripts/Procedure/ProcedureCheckResources.h"

#include "Framework/Components/ResourceComponent.h"
#include "Framework/Log.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Procedure/ProcedurePreload.h"
#include "GameMain/Scripts/Procedure/ProcedureUpdateResources.h"

namespace Quillo {
using namespace GameFramework;

void ProcedureCheckResources::OnEnter(ProcedureOwner& owner) {
    ProcedureBase::OnEnter(owner);
    // Cleared before the check starts, so results of an earlier visit cannot trigger a state
    // change and a callback that comes at once is not overwritten.
    m_CheckResourcesComplete = false;
    m_NeedUpdateResources = false;
    m_UpdateResourceCount = 0;
    m_UpdateResourceTotalZipLength = 0;
    GameEntry::Resource()->CheckResources([this](int, int, int, int64_t, int64_t) { OnCheckResourcesComplete(); });
}

void ProcedureCheckResources::OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    if (!m_CheckResourcesComplete) return;
    if (m_NeedUpdateResources) {
        // Stored on the owner before the change of state, so the count is in place when the next
        // procedure enters.
        owner.SetData<VarInt32>("UpdateResourceCount", m_UpdateResourceCount);
        ChangeState<ProcedureUpdateResources>(owner);
    } else {
        ChangeState<ProcedurePreload>(owner);
    }
}

void ProcedureCheckResources::OnCheckResourcesComplete() {
    const ResourceGroup* group = GameEntry::Resource()->GetResourceGroup("0");
    if (!group) {
        Log::Error("has no resource group '{0}',", "0");
        // Leaves the completion flag false, so OnUpdate keeps waiting and no state change follows.
        return;
    }
    m_CheckResourcesComplete = true;
    m_NeedUpdateResources = !group->Ready();
    // With 120 resources in the group and 100 ready, 20 remain to be updated.
    m_UpdateResourceCount = group->TotalCount() - group->ReadyCount();
    m_UpdateResourceTotalZipLength = group->TotalZipLength();
    Log::Info("Check resources complete, '{0}' resources need to update,  unzip length is '{1}'.",
              m_UpdateResourceCount, group->TotalLength() - group->ReadyLength());
}

}  // namespace Quillo

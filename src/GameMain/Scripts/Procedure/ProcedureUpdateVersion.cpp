/*
 * Requests the version list on entering, using four numbers left in the owner's data, and moves on
 * to ProcedureCheckResources once the success callback has set a flag. The callbacks are built in
 * OnInit, so that must run before the first OnEnter. A failure is only logged, which leaves the
 * flag false and the procedure in this state.
 */
#include "GameMain/Scripts/Procedure/ProcedureUpdateVersion.h"

#include "Framework/Components/ResourceComponent.h"
#include "Framework/Log.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Procedure/ProcedureCheckResources.h"

namespace Quillo {
using namespace GameFramework;

void ProcedureUpdateVersion::OnInit(ProcedureOwner& owner) {
    ProcedureBase::OnInit(owner);
    // Both callbacks capture this, so the procedure must outlive a running request.
    m_UpdateVersionListCallbacks.success = [this](const std::string& p, const std::string& u) {
        OnUpdateVersionListSuccess(p, u);
    };
    m_UpdateVersionListCallbacks.failure = [this](const std::string& u, const std::string& m) {
        OnUpdateVersionListFailure(u, m);
    };
}

void ProcedureUpdateVersion::OnEnter(ProcedureOwner& owner) {
    ProcedureBase::OnEnter(owner);
    m_UpdateVersionComplete = false;
    // A key that was not stored reads as 0.
    auto get = [&](const char* key) {
        auto* v = owner.GetData<VarInt32>(key);
        return v ? v->Value() : 0;
    };
    GameEntry::Resource()->UpdateVersionList(get("VersionListLength"), get("VersionListHashCode"),
                                             get("VersionListZipLength"), get("VersionListZipHashCode"),
                                             m_UpdateVersionListCallbacks);
    // Removed only after all four were read, so a later entry can not pick up old values.
    owner.RemoveData("VersionListLength");
    owner.RemoveData("VersionListHashCode");
    owner.RemoveData("VersionListZipLength");
    owner.RemoveData("VersionListZipHashCode");
}

void ProcedureUpdateVersion::OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    // The callback has no owner to change state with, so the change is made here.
    if (!m_UpdateVersionComplete) return;
    ChangeState<ProcedureCheckResources>(owner);
}

void ProcedureUpdateVersion::OnUpdateVersionListSuccess(const std::string&, const std::string& downloadUri) {
    m_UpdateVersionComplete = true;
    Log::Info("Update version list from '{0}' success.", downloadUri);
}

void ProcedureUpdateVersion::OnUpdateVersionListFailure(const std::string& downloadUri,
                                                        const std::string& errorMessage) {
    Log::Warning("Update version list from '{0}' failure, error message is '{1}'.", downloadUri, errorMessage);
}

}  // namespace Quillo

// Updatable mode: downloads the resource version list the version check named.
#pragma once
#include "Framework/Procedure/ProcedureManager.h"
#include "Framework/Resource/ResourceTypes.h"

namespace Quillo {

// Waits in OnUpdate for the result of the request that OnEnter makes.
class ProcedureUpdateVersion : public GameFramework::ProcedureBase {
protected:
    void OnInit(GameFramework::ProcedureOwner& owner) override;
    void OnEnter(GameFramework::ProcedureOwner& owner) override;
    void OnUpdate(GameFramework::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;

private:
    void OnUpdateVersionListSuccess(const std::string& downloadPath, const std::string& downloadUri);
    void OnUpdateVersionListFailure(const std::string& downloadUri, const std::string& errorMessage);

    // Cleared on each entry before the request goes out, so an earlier success does not end the
    // new wait.
    bool m_UpdateVersionComplete = false;
    // Filled once in OnInit and handed over with each request.
    GameFramework::UpdateVersionListCallbacks m_UpdateVersionListCallbacks;
};

}  // namespace Quillo

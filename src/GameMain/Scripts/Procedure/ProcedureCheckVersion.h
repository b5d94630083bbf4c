// Updatable mode: asks the version-check address for the newest versions.
#pragma once
#include <optional>
#include <string>

#include "Engine/Device.h"
#include "Framework/Procedure/ProcedureManager.h"
#include "Framework/WebRequest/WebRequestEventArgs.h"
#include "GameMain/Scripts/Definition/VersionInfo.h"

namespace Quillo {

class ProcedureCheckVersion : public GameFramework::ProcedureBase {
public:
    // "Windows", "MacOS", "IOS" or "Android"; any other platform throws a not-supported exception.
    static std::string GetPlatformPath(Engine::RuntimePlatform platform);

protected:
    void OnEnter(GameFramework::ProcedureOwner& owner) override;
    void OnUpdate(GameFramework::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(GameFramework::ProcedureOwner& owner, bool isShutdown) override;

private:
    void OnWebRequestSuccess(void* sender, GameFramework::WebRequestSuccessEventArgs& e);
    void OnWebRequestFailure(void* sender, GameFramework::WebRequestFailureEventArgs& e);
    void UnsubscribeAll();

    bool m_CheckVersionComplete = false;
    bool m_NeedUpdateVersion = false;
    std::optional<VersionInfo> m_VersionInfo;
    bool m_Subscribed = false;
};

}  // namespace Quillo

/*
 * Asks a web address for the latest version record and decides whether the local version list must
 * be renewed. OnEnter subscribes to the web request events and sends the request; the success
 * handler parses the reply, sets the download prefix and raises the completion flag. OnUpdate acts
 * on that flag, and OnLeave removes the subscriptions. When the request or the parsing fails, the
 * flag stays false and the procedure remains current.
 */
#include "GameMain/Scripts/Procedure/ProcedureCheckVersion.h"

#include <algorithm>

#include "Framework/Components/EventComponent.h"
#include "Framework/Components/ResourceComponent.h"
#include "Framework/Components/WebRequestComponent.h"
#include "Framework/Json.h"
#include "Framework/Log.h"
#include "Framework/Version.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/BuiltinData/BuiltinDataComponent.h"
#include "GameMain/Scripts/Procedure/ProcedureCheckResources.h"
#include "GameMain/Scripts/Procedure/ProcedureUpdateVersion.h"

namespace Quillo {
using namespace GameFramework;

// The result becomes part of the request address, so these spellings must match the paths the
// server uses. Editor and player of the same system share one path.
std::string ProcedureCheckVersion::GetPlatformPath(Engine::RuntimePlatform platform) {
    switch (platform) {
        case Engine::RuntimePlatform::OSXEditor:
        case Engine::RuntimePlatform::OSXPlayer:
            return "MacOS";
        case Engine::RuntimePlatform::WindowsPlayer:
        case Engine::RuntimePlatform::WindowsEditor:
            return "Windows";
        case Engine::RuntimePlatform::IPhonePlayer:
            return "IOS";
        case Engine::RuntimePlatform::Android:
            return "Android";
        default:
            break;
    }
    throw NotSupportedException(Text::Format("Platform '{0}' is not supported.", Engine::ToText(platform)));
}

void ProcedureCheckVersion::OnEnter(ProcedureOwner& owner) {
    ProcedureBase::OnEnter(owner);
    m_CheckVersionComplete = false;
    m_NeedUpdateVersion = false;
    m_VersionInfo.reset();
    // Subscribed before the request is sent, so its answer cannot be missed. The early return
    // below also leaves the handlers subscribed, and OnLeave removes them in either case.
    GameEntry::Event()->Subscribe(WebRequestSuccessEventArgs::EventId,
                                  EventHandler::Bind(this, &ProcedureCheckVersion::OnWebRequestSuccess));
    GameEntry::Event()->Subscribe(WebRequestFailureEventArgs::EventId,
                                  EventHandler::Bind(this, &ProcedureCheckVersion::OnWebRequestFailure));
    m_Subscribed = true;
    const BuildInfo* buildInfo = GameEntry::BuiltinData() ? GameEntry::BuiltinData()->BuildInfo() : nullptr;
    if (!buildInfo || buildInfo->CheckVersionUrl.empty()) {
        // Without the record there is no address to ask; wait here like any failed check.
        Log::Error("Build info is missing or has no version-check address, can not check version.");
        return;
    }
    // The configured address is a format pattern: its {0} is replaced by the platform path, such
    // as Android. An unsupported platform throws here, before a request is made.
    std::string url = Text::Format(buildInfo->CheckVersionUrl, GetPlatformPath(Engine::Device::Platform()));
    // Passing this as user data marks the request as ours; both handlers compare against it.
    GameEntry::WebRequest()->AddWebRequest(url, this);
}

void ProcedureCheckVersion::OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    if (!m_CheckVersionComplete) return;
    if (m_NeedUpdateVersion) {
        // The record is certain to hold a value here, since the completion flag is raised only
        // after a successful parse. The four numbers go to the owner before the state change, so
        // the update procedure can read them on entry.
        owner.SetData<VarInt32>("VersionListLength", m_VersionInfo->VersionListLength);
        owner.SetData<VarInt32>("VersionListHashCode", m_VersionInfo->VersionListHashCode);
        owner.SetData<VarInt32>("VersionListZipLength", m_VersionInfo->VersionListZipLength);
        owner.SetData<VarInt32>("VersionListZipHashCode", m_VersionInfo->VersionListZipHashCode);
        ChangeState<ProcedureUpdateVersion>(owner);
    } else {
        ChangeState<ProcedureCheckResources>(owner);
    }
}

void ProcedureCheckVersion::OnLeave(ProcedureOwner& owner, bool isShutdown) {
    UnsubscribeAll();
    ProcedureBase::OnLeave(owner, isShutdown);
}

void ProcedureCheckVersion::UnsubscribeAll() {
    // The flag makes a second call harmless. The event component is also checked for null, as
    // leaving may happen during shutdown when it is already gone.
    if (!m_Subscribed) return;
    m_Subscribed = false;
    if (auto* events = GameEntry::Event()) {
        // Binds the same object and method as in OnEnter, because the handler object itself was
        // not kept; the pairs must stay identical for the removal to match.
        events->Unsubscribe(WebRequestSuccessEventArgs::EventId,
                            EventHandler::Bind(this, &ProcedureCheckVersion::OnWebRequestSuccess));
        events->Unsubscribe(WebRequestFailureEventArgs::EventId,
                            EventHandler::Bind(this, &ProcedureCheckVersion::OnWebRequestFailure));
    }
}

void ProcedureCheckVersion::OnWebRequestSuccess(void*, WebRequestSuccessEventArgs& e) {
    // The event reaches subscribers for other web requests too; answers to those carry different
    // user data and are skipped.
    if (e.UserData() != this) return;
    std::string text = e.GetWebResponseBytes();
    // Drops a leading UTF-8 byte order mark, three bytes long, so the parser starts at the JSON
    // itself. The size check covers replies shorter than the mark.
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    try {
        m_VersionInfo = Json::ToObject<VersionInfo>(text);
    } catch (const std::exception&) {
        // A parse exception and an empty result end the same way: no record, an error in the log,
        // and the completion flag left false.
        m_VersionInfo.reset();
    }
    if (!m_VersionInfo) {
        Log::Error("Parse VersionInfo failure.");
        return;
    }
    Log::Info("Latest game version is '{0} ({1})', local game version is '{2} ({3})'.",
              m_VersionInfo->LatestGameVersion, m_VersionInfo->InternalGameVersion, Version::GameVersion(),
              Version::InternalGameVersion());
    std::string prefix = m_VersionInfo->UpdatePrefixUri;
    // Backslashes become forward slashes, so a prefix written as a\b is used as a/b.
    std::replace(prefix.begin(), prefix.end(), '\\', '/');
    GameEntry::Resource()->SetUpdatePrefixUri(prefix);
    m_CheckVersionComplete = true;
    // Compares by internal resource version, not by the game version logged above. Only NeedUpdate
    // leads to ProcedureUpdateVersion; another result goes on to the resource check.
    m_NeedUpdateVersion = GameEntry::Resource()->CheckVersionList(m_VersionInfo->InternalResourceVersion) ==
                          CheckVersionListResult::NeedUpdate;
}

void ProcedureCheckVersion::OnWebRequestFailure(void*, WebRequestFailureEventArgs& e) {
    if (e.UserData() != this) return;
    Log::Warning("Check version failure, error message is '{0}'.", e.ErrorMessage());
}

}  // namespace Quillo

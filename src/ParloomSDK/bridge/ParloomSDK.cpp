/*
 * Runs the service facade as a scene component. Start leads to Init, which attaches the callback
 * receiver to a child object, obtains the configuration text and passes it to the native bridge.
 * Requests then go out through bridge(), and answers come back through methods such as
 * initSuccess, fetchComplete and shareFacebookAsyncFail, which call the functions stored by the
 * matching setters or requests. Those slots hold one function each, so a later registration
 * replaces the earlier one; remote configuration keeps a list of waiters instead.
 */
#include "ParloomSDK/bridge/ParloomSDK.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "Engine/Debug.h"
#include "ParloomSDK/bean/AttributionHelper.h"
#include "ParloomSDK/bridge/ParloomSDKBridgeFactory.h"
#include "ParloomSDK/bridge/ParloomSDKCallback.h"
#include "ParloomSDK/bridge/ParloomSDKConfig.h"

namespace Parloom {
namespace {
// An empty string counts as blank, since all_of is true over an empty range. The unsigned char
// parameter matters: isspace is undefined for negative values, which a plain char can give for
// non-ASCII bytes.
bool Blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}
}  // namespace

std::string ParloomSDK::APP_JUMP_SECRET_KEY() {
    const char* value = std::getenv("QUILLO_APP_JUMP_SECRET_KEY");
    // Unset and empty are treated alike and without a warning; only a non-empty malformed value is
    // logged, and the message leaves the value out.
    if (!value || !*value) return "";
    std::string key = value;
    // Lower case isn't converted: 32 characters with a single 'a' among them are refused.
    bool ok = key.size() == 32 && std::all_of(key.begin(), key.end(),
                                              [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
    if (!ok) {
        Engine::Debug::LogWarning(
            "The app-jump key setting is not 32 upper-case hexadecimal characters; it is ignored");
        return "";
    }
    return key;
}

ParloomSDKBridge& ParloomSDK::bridge() {
    return ParloomSDKBridgeFactory::instance();
}

void ParloomSDK::Awake() {
    // The first component to wake keeps the role. A later one destroys its whole game object,
    // including any other components on it.
    if (instance && instance != this) {
        Engine::GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
}

void ParloomSDK::Start() {
    // A duplicate can't start the native service a second time, even if its Start still runs.
    if (instance != this) return;
    Init();
}

void ParloomSDK::OnDestroy() {
    // The check keeps a destroyed duplicate from clearing the pointer to the live instance.
    if (instance == this) instance = nullptr;
}

void ParloomSDK::OnApplicationPause(bool paused) {
    // Pause changes before init success are dropped, not queued for later.
    if (!hasInit) return;
    if (paused)
        bridge().onPause();
    else
        bridge().onResume();
}

void ParloomSDK::Init() {
    // The receiver must exist before the native service starts, or early callbacks would have no
    // object to arrive at.
    BindCallbackManager();
    // Presence decides, not content: a configText set to an empty string still takes the place of
    // the files.
    if (configText)
        RunAfterGetConfig(*configText);
    else
        ParloomSDKConfig::GetConfig(this, [](const std::string& text) {
            // Looks the instance up again rather than capturing this, so a configuration arriving
            // after OnDestroy is ignored.
            if (instance) instance->RunAfterGetConfig(text);
        });
}

void ParloomSDK::BindCallbackManager() {
    Engine::GameObject* child = FindSubObject(gameObject());
    // Added only when absent, so running Init again doesn't put a second receiver on the child.
    if (!child->GetComponent<ParloomSDKCallback>()) child->AddComponent<ParloomSDKCallback>();
}

Engine::GameObject* ParloomSDK::FindSubObject(Engine::GameObject* parent) {
    if (Engine::Transform* t = parent->transform()->Find(ParloomSDKCallback::kObjectName)) {
        Engine::Debug::Log("find NativeInternalObject");
        return t->gameObject();
    }
    Engine::Debug::Log("add NativeInternalObject");
    return Engine::GameObject::Create(ParloomSDKCallback::kObjectName, parent);
}

void ParloomSDK::RunAfterGetConfig(const std::optional<std::string>& text) {
    if (!text) {
        Engine::Debug::Log("ParloomSDK fail to get any config from file or code");
        return;
    }
    // Logs the length alone, which keeps the configuration's content out of the log.
    Engine::Debug::Log("config: " + std::to_string(text->size()) + " characters");
    bridge().initWithConfig(*text);
}

void ParloomSDK::initSuccess(const InitSuccessResult& result) {
    Engine::Debug::Log("SDK init success");
    // The flag and result are stored before the delegate runs, so code called from it already sees
    // the finished state.
    hasInit = true;
    saveInitSuccessResult = result;
    if (initSuccessDelegate) initSuccessDelegate(result);
}

void ParloomSDK::setInitSuccessDelegate(std::function<void(const InitSuccessResult&)> action) {
    initSuccessDelegate = std::move(action);
    // A delegate set after init is called at once, inside this setter, with the saved result; one
    // set earlier waits for initSuccess.
    if (hasInit && initSuccessDelegate) initSuccessDelegate(saveInitSuccessResult);
}

void ParloomSDK::SetAttributionInfoListener(std::function<void(const AttributionInfo&)> action) {
    AttributionHelper::GetInstance().SetAttributionInfoListener(std::move(action));
}

std::optional<AttributionInfo> ParloomSDK::GetAttributionInfo() {
    return AttributionHelper::GetInstance().GetAttributionInfo();
}

void ParloomSDK::setAppJumpDelegate(std::function<void(const std::optional<AnyMap>&)> action) {
    appJumpDelegate = std::move(action);
}

void ParloomSDK::appJumpCallback(const std::optional<AnyMap>& dataDict) {
    // Nothing is saved for later: a jump arriving before a delegate is set is lost, unlike the
    // init result.
    if (appJumpDelegate) appJumpDelegate(dataDict);
}

int32_t ParloomSDK::tryLaunchOrOpenAppStore(const std::string& packageName, const std::string& className,
                                            const AnyMap& dataDict) {
    return bridge().tryLaunchOrOpenAppStore(packageName, className, dataDict);
}

std::string ParloomSDK::GetUMPParameters() {
    return bridge().GetUMPParameters();
}
bool ParloomSDK::IsPrivacyOptionsRequired() {
    return bridge().IsPrivacyOptionsRequired();
}

void ParloomSDK::ShowPrivacyOptionsForm(std::function<void(const State&)> action) {
    // Stored before the native call, so an answer that comes during the call finds its callback.
    showPrivacyOptionsFormDelegate = std::move(action);
    bridge().ShowPrivacyOptionsForm();
}

void ParloomSDK::CallbackShowPrivacyOptionsForm(const State& state) {
    if (showPrivacyOptionsFormDelegate) showPrivacyOptionsFormDelegate(state);
}

void ParloomSDK::SetDebugGeography(int32_t index) {
    bridge().SetDebugGeography(index);
}
StaticInfo ParloomSDK::GetStaticInfo() {
    return bridge().GetStaticInfo();
}

void ParloomSDK::Log(const std::string& eventName) {
    Log(eventName, nullptr);
}
void ParloomSDK::Log(const std::string& eventName, const StringMap* paramMap) {
    bridge().Log(eventName, paramMap);
}
void ParloomSDK::logThirdLevel(int32_t level) {
    bridge().logThirdLevel(level);
}
void ParloomSDK::logThirdEvent(const std::string& eventName, const StringMap* paramMap) {
    bridge().logThirdEvent(eventName, paramMap);
}
void ParloomSDK::logThirdEventWithCustomEvent(const CustomEvent* customEvent) {
    bridge().logThirdEventWithCustomEvent(customEvent);
}

void ParloomSDK::UploadRoleLogin(const std::string& server_id, const std::string& server_name,
                                 const std::string& role_id, const std::string& role_name) {
    bridge().UploadRoleLogin(server_id, server_name, role_id, role_name);
}

void ParloomSDK::UploadIntoGame(const std::string& server_id, const std::string& server_name,
                                const std::string& role_id, const std::string& role_name) {
    StringMap map;
    // All four keys are always sent. A role_name of two spaces becomes "", while " 7 " keeps its
    // spaces, as nothing is trimmed.
    map["server_id"] = Blank(server_id) ? "" : server_id;
    map["server_name"] = Blank(server_name) ? "" : server_name;
    map["role_id"] = Blank(role_id) ? "" : role_id;
    map["role_name"] = Blank(role_name) ? "" : role_name;
    Log("CLIENT_INTO_GAME", &map);
}

void ParloomSDK::fetchComplete(const OnlineConfigResult& result) {
    // Stored before the waiters run, so one that calls getRemoteConfigAsync again is answered
    // directly.
    onlineConfigResult = result;
    // A waiter may add another waiter; walk by index over what is there now.
    size_t n = onlineConfigActionList.size();
    for (size_t i = 0; i < n; ++i) {
        // Works on a copy, so the function being run stays valid even if the list reallocates
        // during the call.
        auto action = onlineConfigActionList[i];
        if (action) action(*onlineConfigResult);
    }
}

std::optional<std::vector<OnlineParamPair>> ParloomSDK::getRemoteConfigSync() {
    // No result yet and a failed fetch both give nullopt; getRemoteConfigAsync passes on the
    // failed result, so it can tell them apart.
    if (onlineConfigResult && onlineConfigResult->isSuccess) return onlineConfigResult->data;
    return std::nullopt;
}

void ParloomSDK::getRemoteConfigAsync(std::function<void(const OnlineConfigResult&)> action) {
    if (onlineConfigResult) {
        if (action) action(*onlineConfigResult);
    } else {
        onlineConfigActionList.push_back(std::move(action));
    }
}

void ParloomSDK::shareFacebook(const std::optional<std::string>& url, const std::vector<uint8_t>* image,
                               std::function<void(const std::string&)> success,
                               std::function<void(const State&)> fail) {
    // One pair of callbacks serves all shares: starting a second before the first is answered
    // sends both answers to the second pair.
    shareFacebookAsyncSuccessAction = std::move(success);
    shareFacebookAsyncFailAction = std::move(fail);
    bridge().shareFacebookAsync(url, image);
}

void ParloomSDK::shareFacebookAsyncSuccess() {
    if (shareFacebookAsyncSuccessAction) shareFacebookAsyncSuccessAction("success");
}

void ParloomSDK::shareFacebookAsyncFail(const State& state) {
    if (shareFacebookAsyncFailAction) shareFacebookAsyncFailAction(state);
}

}  // namespace Parloom

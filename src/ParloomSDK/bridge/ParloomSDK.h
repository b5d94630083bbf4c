// The service facade: starts the publisher's native service from the configuration text and is
// the entry for its non-ad functions (init notice, pause notices, attribution, event logging,
// role uploads, device facts, remote configuration, app jumps, privacy form, sharing).
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Object.h"
#include "ParloomSDK/base/ParloomJson.h"
#include "ParloomSDK/bean/CustomEvent.h"
#include "ParloomSDK/bean/ServiceRecords.h"

namespace Parloom {

class ParloomSDKBridge;

class ParloomSDK : public Engine::Component {
public:
    static inline const std::string SDK_VERSION = "V0.0.60";
    // The app-jump key: a deployment setting (environment QUILLO_APP_JUMP_SECRET_KEY, 32 upper-case
    // hexadecimal characters), never a constant of the code; "" when unset or malformed.
    static std::string APP_JUMP_SECRET_KEY();
    static inline ParloomSDK* instance = nullptr;

    bool hasInit = false;
    std::function<void(const InitSuccessResult&)> initSuccessDelegate;
    InitSuccessResult saveInitSuccessResult;
    std::function<void(const std::optional<AnyMap>&)> appJumpDelegate;
    // Set on the scene object, it takes the place of the configuration files.
    std::optional<std::string> configText;
    std::function<void(const State&)> showPrivacyOptionsFormDelegate;
    std::optional<OnlineConfigResult> onlineConfigResult;
    std::vector<std::function<void(const OnlineConfigResult&)>> onlineConfigActionList;
    std::function<void(const std::string&)> shareFacebookAsyncSuccessAction;
    std::function<void(const State&)> shareFacebookAsyncFailAction;

    void Init();
    void BindCallbackManager();
    Engine::GameObject* FindSubObject(Engine::GameObject* parent);
    void RunAfterGetConfig(const std::optional<std::string>& text);

    void initSuccess(const InitSuccessResult& result);
    void setInitSuccessDelegate(std::function<void(const InitSuccessResult&)> action);

    void SetAttributionInfoListener(std::function<void(const AttributionInfo&)> action);
    std::optional<AttributionInfo> GetAttributionInfo();
    void setAppJumpDelegate(std::function<void(const std::optional<AnyMap>&)> action);
    void appJumpCallback(const std::optional<AnyMap>& dataDict);
    int32_t tryLaunchOrOpenAppStore(const std::string& packageName, const std::string& className,
                                    const AnyMap& dataDict);
    std::string GetUMPParameters();
    bool IsPrivacyOptionsRequired();
    void ShowPrivacyOptionsForm(std::function<void(const State&)> action);
    void CallbackShowPrivacyOptionsForm(const State& state);
    void SetDebugGeography(int32_t index);
    StaticInfo GetStaticInfo();

    void Log(const std::string& eventName);
    void Log(const std::string& eventName, const StringMap* paramMap);
    void logThirdLevel(int32_t level);
    void logThirdEvent(const std::string& eventName, const StringMap* paramMap);
    void logThirdEventWithCustomEvent(const CustomEvent* customEvent);
    void UploadRoleLogin(const std::string& server_id, const std::string& server_name, const std::string& role_id,
                         const std::string& role_name);
    void UploadIntoGame(const std::string& server_id, const std::string& server_name, const std::string& role_id,
                        const std::string& role_name);

    void fetchComplete(const OnlineConfigResult& result);
    std::optional<std::vector<OnlineParamPair>> getRemoteConfigSync();
    void getRemoteConfigAsync(std::function<void(const OnlineConfigResult&)> action);

    void shareFacebook(const std::optional<std::string>& url, const std::vector<uint8_t>* image,
                       std::function<void(const std::string&)> success, std::function<void(const State&)> fail);
    void shareFacebookAsyncSuccess();
    void shareFacebookAsyncFail(const State& state);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    ParloomSDKBridge& bridge();
};

}  // namespace Parloom

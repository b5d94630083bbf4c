// The bridge over the native library's bridge class: one static Java call per operation.
// A call that fails, or an answer that cannot be read, is logged and gives the safe default.
#pragma once
#include <string>

#include "ParloomSDK/bridge/ParloomSDKBridge.h"
#include "Platform/NativeRuntime.h"

namespace Parloom {

class ParloomSDKBridgeAndroid : public ParloomSDKBridge {
public:
    ParloomSDKBridgeAndroid();
    explicit ParloomSDKBridgeAndroid(std::string className_) : className(std::move(className_)) {}

    void initWithConfig(const std::string& fileContent) override;
    int32_t tryLaunchOrOpenAppStore(const std::string& packageName, const std::string& className,
                                    const AnyMap& dataDict) override;
    void onResume() override;
    void onPause() override;
    void Log(const std::string& eventName, const StringMap* paramMap) override;
    void logThirdLevel(int32_t level) override;
    void logThirdEvent(const std::string& eventName, const StringMap* paramMap) override;
    void logThirdEventWithCustomEvent(const CustomEvent* customEvent) override;
    StaticInfo GetStaticInfo() override;
    std::string GetUMPParameters() override;
    bool IsPrivacyOptionsRequired() override;
    void ShowPrivacyOptionsForm() override;
    void SetDebugGeography(int32_t index) override;
    void SetWebAdListener() override;
    bool IsWebAdReady() override;
    void ShowUrl() override;
    void ShowAppOpenWithTimeout(float timeout) override;
    bool HasInterstitial(const std::string& adEntry) override;
    void ShowInterstitial(const std::string& adEntry) override;
    bool HasReward(const std::string& adEntry) override;
    void ShowReward(const std::string& adEntry) override;
    void ShowOrReShowBanner(BannerPos pos) override;
    void HideBanner() override;
    void RemoveBanner() override;
    void SetBannerBackgroundColor(float red, float green, float blue, float alpha) override;
    StringMap GetLoadingStatusSummary() override;
    bool isLogin() override;
    int64_t getGameAccountId() override;
    std::string getSessionToken() override;
    void Logout() override;
    void SignOut() override;
    void UploadRoleLogin(const std::string& serverId, const std::string& serverName, const std::string& roleId,
                         const std::string& roleName) override;
    void autoLoginAsync(bool platformLogin) override;
    void checkLoginAsync() override;
    void loginWithTypeAsync(LOGIN_TYPE loginType) override;
    void bindWithTypeAsync(LOGIN_TYPE loginType) override;
    void unbindWithTypeAsync(LOGIN_TYPE loginType) override;
    void getUserInfoAsync() override;
    void getBindTransferCode() override;
    void generateTransferCode() override;
    void bindTransferCode(const std::string& transferCode) override;
    void bindTransferCodeAndReLogin(const std::string& transferCode) override;
    void shareFacebookAsync(const std::optional<std::string>& url, const std::vector<uint8_t>* image) override;

    // The fully qualified name of the native bridge class.
    const std::string className;

    // The calling primitives; each makes a fresh class handle.
    bool CallStatic(const std::string& methodName, std::vector<Platform::JavaValue> args = {});
    std::optional<std::string> CallStaticWithString(const std::string& methodName,
                                                    std::vector<Platform::JavaValue> args = {});
    bool CallStaticWithBool(const std::string& methodName, std::vector<Platform::JavaValue> args = {});

    // Reads the launch answer: surrounding blanks, a sign, thousands separators and a zero fraction
    // are allowed; anything else is -1.
    static int32_t ParseLaunchAnswer(const std::optional<std::string>& text);
};

}  // namespace Parloom

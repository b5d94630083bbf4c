// The one door to the publisher's native library: every operation of the service facade, the ad
// facade and the account service ends in exactly one of these.
#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ParloomSDK/base/ParloomJson.h"
#include "ParloomSDK/bean/CustomEvent.h"
#include "ParloomSDK/bean/ServiceRecords.h"

namespace Parloom {

// A native answer that can not be read as the value the operation returns: the caller can tell
// it from a value (an account id of 0, an empty summary).
class NativeAnswerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class BannerPos { TOP = 0, BOTTOM = 1, SAFE_TOP = 2, SAFE_BOTTOM = 3 };

class ParloomSDKBridge {
public:
    virtual ~ParloomSDKBridge() = default;
    virtual void initWithConfig(const std::string& fileContent) = 0;
    // The native answer as an integer; -1 when it is not one.
    virtual int32_t tryLaunchOrOpenAppStore(const std::string& packageName, const std::string& className,
                                            const AnyMap& dataDict) = 0;
    virtual void onResume() = 0;
    virtual void onPause() = 0;
    // A null paramMap is sent as "params": null.
    virtual void Log(const std::string& eventName, const StringMap* paramMap) = 0;
    virtual void logThirdLevel(int32_t level) = 0;
    virtual void logThirdEvent(const std::string& eventName, const StringMap* paramMap) = 0;
    virtual void logThirdEventWithCustomEvent(const CustomEvent* customEvent) = 0;
    virtual StaticInfo GetStaticInfo() = 0;
    virtual std::string GetUMPParameters() = 0;
    virtual bool IsPrivacyOptionsRequired() = 0;
    virtual void ShowPrivacyOptionsForm() = 0;
    virtual void SetDebugGeography(int32_t index) = 0;
    virtual void SetWebAdListener() = 0;
    virtual bool IsWebAdReady() = 0;
    virtual void ShowUrl() = 0;
    virtual void ShowAppOpenWithTimeout(float timeout) = 0;
    virtual bool HasInterstitial(const std::string& adEntry) = 0;
    virtual void ShowInterstitial(const std::string& adEntry) = 0;
    virtual bool HasReward(const std::string& adEntry) = 0;
    virtual void ShowReward(const std::string& adEntry) = 0;
    virtual void ShowOrReShowBanner(BannerPos pos) = 0;
    virtual void HideBanner() = 0;
    virtual void RemoveBanner() = 0;
    virtual void SetBannerBackgroundColor(float red, float green, float blue, float alpha) = 0;
    // Throws NativeAnswerError when the native answer is missing or not a JSON object of strings.
    virtual StringMap GetLoadingStatusSummary() = 0;
    virtual bool isLogin() = 0;
    // Throws NativeAnswerError when the native answer is missing or not a signed 64-bit integer.
    virtual int64_t getGameAccountId() = 0;
    virtual std::string getSessionToken() = 0;
    virtual void Logout() = 0;
    virtual void SignOut() = 0;
    virtual void UploadRoleLogin(const std::string& serverId, const std::string& serverName, const std::string& roleId,
                                 const std::string& roleName) = 0;
    virtual void autoLoginAsync(bool platformLogin) = 0;
    virtual void checkLoginAsync() = 0;
    virtual void loginWithTypeAsync(LOGIN_TYPE loginType) = 0;
    virtual void bindWithTypeAsync(LOGIN_TYPE loginType) = 0;
    virtual void unbindWithTypeAsync(LOGIN_TYPE loginType) = 0;
    virtual void getUserInfoAsync() = 0;
    virtual void getBindTransferCode() = 0;
    virtual void generateTransferCode() = 0;
    virtual void bindTransferCode(const std::string& transferCode) = 0;
    virtual void bindTransferCodeAndReLogin(const std::string& transferCode) = 0;
    // image may be null.
    virtual void shareFacebookAsync(const std::optional<std::string>& url, const std::vector<uint8_t>* image) = 0;
};

}  // namespace Parloom

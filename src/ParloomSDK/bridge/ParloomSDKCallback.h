// The receiver of the native library's callback messages, on the object "NativeInternalObject".
// Ad and remote-configuration messages are handled within the call; the others are posted to the
// main-thread dispatch queue. Unknown names and unreadable payloads are logged and dropped.
#pragma once
#include <string>

#include "Engine/Object.h"
#include "Platform/NativeRuntime.h"

namespace Parloom {

// Joins an engine component to the runtime's message target: the component side ties it to a game
// object, and the target side lets native code call it through ReceiveNativeMessage. The handlers
// share one shape, a single string in and nothing out, so a message is fully described by a method
// name and a payload text.
class ParloomSDKCallback : public Engine::Component, public Platform::NativeMessageTarget {
public:
    // Changing this name parts the receiver from any sender that still addresses the old one.
    static constexpr const char* kObjectName = "NativeInternalObject";
    // Inline, so the header itself defines the variable. The pointer does not own the component
    // and starts out null, so test it before use.
    static inline ParloomSDKCallback* instance = nullptr;

    // Entry used by the native library: calls the method of that name, never throws.
    void ReceiveNativeMessage(const std::string& method, const std::string& payload) override;
    // True when a method of that name exists.
    static bool Handles(const std::string& method);

    // Handled at once.
    void onWebAdLoaded(const std::string& payload);
    // C++ cannot look a method up by name at run time, so a handler added to this class is reached
    // by a message once the code that matches names knows it too.
    void onWebAdLoadFailed(const std::string& payload);
    void onWebAdClose(const std::string& payload);
    void onWebAdPlayStart(const std::string& payload);
    void onWebAdPlayFailed(const std::string& payload);
    void onWebAdReward(const std::string& payload);
    void onAdActive(const std::string& payload);
    // This handler and onAdClick, onAdLoaded and onAdLoadFailed bear the same names as the methods
    // of the banner listener, although the names do not mention banners.
    void onAdImpress(const std::string& payload);
    void onAdClick(const std::string& payload);
    void onAdLoaded(const std::string& payload);
    void onAdLoadFailed(const std::string& payload);
    void onAppOpenAdTimeout(const std::string& payload);
    void onAppOpenAdShow(const std::string& payload);
    void onAppOpenAdClose(const std::string& payload);
    void onAppOpenAdClick(const std::string& payload);
    void onAppOpenAdLoaded(const std::string& payload);
    void onAppOpenAdPlayFail(const std::string& payload);
    void onAppOpenAdLoadFailed(const std::string& payload);
    void onInterstitialAdShow(const std::string& payload);
    void onInterstitialAdClose(const std::string& payload);
    void onInterstitialAdClick(const std::string& payload);
    void onInterstitialAdLoaded(const std::string& payload);
    void onInterstitialAdLoadFailed(const std::string& payload);
    void onInterstitialAdPlayFail(const std::string& payload);
    void onRewardedVideoAdPlayStart(const std::string& payload);
    void onRewardedVideoAdPlayClosed(const std::string& payload);
    void onRewardedVideoAdPlayClicked(const std::string& payload);
    void onRewardedVideoAdLoaded(const std::string& payload);
    // Belongs to the rewarded-video group despite its bare name: ParloomSDKRewardedVideoListener
    // has an onReward beside its onRewardedVideoAd methods.
    void onReward(const std::string& payload);
    void onRewardedVideoAdPlayFail(const std::string& payload);
    void onRewardedVideoAdLoadFailed(const std::string& payload);
    void onlineConfigComplete(const std::string& payload);

    // Posted to the main-thread queue.
    void sdkInitSuccess(const std::string& payload);
    // The payload is a reference to the caller's string, so work that is posted for later needs
    // its own copy of the text or of what was read from it.
    void onAppJumpCallback(const std::string& payload);
    void setAttributionInfo(const std::string& payload);
    void onShowPrivacyOptionsForm(const std::string& payload);
    // The sign-out pair and the success and fail pairs from autoLogin to
    // bindTransferCodeAndReLogin correspond to the request kinds of ParloomSDKUser, which has one
    // pair of slots for each.
    void onSignOutSuccess(const std::string& payload);
    void onSignOutFailed(const std::string& payload);
    void autoLoginSuccess(const std::string& payload);
    void autoLoginFail(const std::string& payload);
    void checkLoginSuccess(const std::string& payload);
    void checkLoginFail(const std::string& payload);
    void loginWithTypeAsyncSuccess(const std::string& payload);
    void loginWithTypeAsyncFail(const std::string& payload);
    void bindWithTypeAsyncSuccess(const std::string& payload);
    void bindWithTypeAsyncFail(const std::string& payload);
    void unbindWithTypeAsyncSuccess(const std::string& payload);
    void unbindWithTypeAsyncFail(const std::string& payload);
    void getUserInfoAsyncSuccess(const std::string& payload);
    void getUserInfoAsyncFail(const std::string& payload);
    void getBindTransferCodeSuccess(const std::string& payload);
    void getBindTransferCodeFail(const std::string& payload);
    void generateTransferCodeSuccess(const std::string& payload);
    void generateTransferCodeFail(const std::string& payload);
    void bindTransferCodeSuccess(const std::string& payload);
    void bindTransferCodeFail(const std::string& payload);
    void bindTransferCodeAndReLoginSuccess(const std::string& payload);
    void bindTransferCodeAndReLoginFail(const std::string& payload);
    // The sharing pair has no slots in ParloomSDKUser; sharing is requested through
    // ParloomSDK::shareFacebook.
    void shareFacebookAsyncSuccess(const std::string& payload);
    void shareFacebookAsyncFail(const std::string& payload);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Parloom

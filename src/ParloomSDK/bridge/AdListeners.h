// The ad listener interfaces: one per ad kind, called by the callback receiver on the main thread.
#pragma once
#include <cstdint>
#include <string>

#include "ParloomSDK/bean/ServiceRecords.h"

namespace Parloom {

// Declares the abstract callbacks through which ad events reach game code. An implementation is
// handed to the ad facade, which keeps it in a shared pointer slot for its kind. Success events
// carry the ad unit and a CallbackInfo, failures an error text instead; the web interface names no
// unit at all. The methods are pure virtual, so a class must override the whole interface to be
// instantiable, and a method added here breaks existing implementers until they add it too.
class ParloomSDKRewardedVideoListener {
public:
    virtual ~ParloomSDKRewardedVideoListener() = default;
    virtual void onRewardedVideoAdPlayStart(const std::string& unitId, const CallbackInfo& callbackInfo) = 0;
    // The failure code is text here, while the load failure below and the interstitial play
    // failure use an int32_t, so handlers can't share one signature.
    virtual void onRewardedVideoAdPlayFail(const std::string& unitId, const std::string& code,
                                           const std::string& message) = 0;
    virtual void onRewardedVideoAdPlayClosed(const std::string& unitId, const CallbackInfo& callbackInfo) = 0;
    virtual void onRewardedVideoAdPlayClicked(const std::string& unitId, const CallbackInfo& callbackInfo) = 0;
    virtual void onRewardedVideoAdLoaded(const std::string& unitId, const CallbackInfo& callbackInfo) = 0;
    virtual void onRewardedVideoAdLoadFailed(const std::string& unitId, int32_t errorCode,
                                             const std::string& errorMsg) = 0;
    // Earning the reward is its own event, apart from closing. The interface fixes no order
    // between the two, so an implementation shouldn't grant the reward from
    // onRewardedVideoAdPlayClosed.
    virtual void onReward(const std::string& unitId, const CallbackInfo& callbackInfo) = 0;
};

class ParloomSDKInterstitialAdListener {
public:
    virtual ~ParloomSDKInterstitialAdListener() = default;
    virtual void onInterstitialAdShow(const std::string& unitId, const CallbackInfo& callbackInfo) = 0;
    virtual void onInterstitialAdClose(const std::string& unitId, const CallbackInfo& callbackInfo) = 0;
    virtual void onInterstitialAdClick(const std::string& unitId, const CallbackInfo& callbackInfo) = 0;
    virtual void onInterstitialAdLoaded(const std::string& unitId, const CallbackInfo& callbackInfo) = 0;
    virtual void onInterstitialAdLoadFailed(const std::string& unitId, int32_t errorCode,
                                            const std::string& errorMsg) = 0;
    virtual void onInterstitialAdPlayFail(const std::string& unitId, int32_t errorCode,
                                          const std::string& errorMsg) = 0;
};

// Banners have no close or play-failure event; a load failure is the one error reported here.
class ParloomSDKBannerAdListener {
public:
    virtual ~ParloomSDKBannerAdListener() = default;
    virtual void onAdImpress(const std::string& unitId, const CallbackInfo& callbackInfo) = 0;
    virtual void onAdClick(const std::string& unitId, const CallbackInfo& callbackInfo) = 0;
    virtual void onAdLoaded(const std::string& unitId, const CallbackInfo& callbackInfo) = 0;
    virtual void onAdLoadFailed(const std::string& unitId, int32_t errorCode, const std::string& errorMsg) = 0;
};

class ParloomSDKAppOpenAdListener {
public:
    virtual ~ParloomSDKAppOpenAdListener() = default;
    // Carries the unit alone: a timeout has neither a CallbackInfo nor an error code to pass on.
    virtual void onAppOpenAdTimeout(const std::string& unitId) = 0;
    virtual void onAppOpenAdShow(const std::string& unitId, const CallbackInfo& callbackInfo) = 0;
    virtual void onAppOpenAdClose(const std::string& unitId, const CallbackInfo& callbackInfo) = 0;
    virtual void onAppOpenAdClick(const std::string& unitId, const CallbackInfo& callbackInfo) = 0;
    virtual void onAppOpenAdLoaded(const std::string& unitId, const CallbackInfo& callbackInfo) = 0;
    virtual void onAppOpenAdLoadFailed(const std::string& unitId, int32_t errorCode, const std::string& errorMsg) = 0;
};

class ParloomSDKWebAdListener {
public:
    virtual ~ParloomSDKWebAdListener() = default;
    virtual void onWebAdLoaded() = 0;
    // Web-ad failures have no numeric code, so the text is all a handler can log or test.
    virtual void onWebAdLoadFailed(const std::string& errorMsg) = 0;
    virtual void onWebAdClose() = 0;
    virtual void onWebAdPlayStart() = 0;
    virtual void onWebAdPlayFailed(const std::string& errorMsg) = 0;
    virtual void onWebAdReward(const std::string& msg) = 0;
};

}  // namespace Parloom

// The ad facade: forwards each ad operation to the native bridge and keeps one listener slot
// per ad kind. A slot holds its listener, so a listener the facade alone holds stays; a listener
// whose work belongs to an object that can go (the rewarded-ad adapter's) checks that object.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "ParloomSDK/bridge/AdListeners.h"
#include "ParloomSDK/bridge/ParloomSDKBridge.h"

namespace Parloom {

class AdapterInterface {
public:
    virtual ~AdapterInterface() = default;
    virtual void SetParloomSDKRewardedVideoListener(std::shared_ptr<ParloomSDKRewardedVideoListener> listener) = 0;
    virtual void SetParloomSDKInterstitialAdListener(std::shared_ptr<ParloomSDKInterstitialAdListener> listener) = 0;
    virtual void SetParloomSDKBannerAdListener(std::shared_ptr<ParloomSDKBannerAdListener> listener) = 0;
    virtual bool HasReward() = 0;
    virtual void ShowReward(const std::string& adEntry) = 0;
    virtual bool HasInterstitial() = 0;
    virtual void ShowInterstitial(const std::string& adEntry) = 0;
    virtual void ShowOrReShowBanner(BannerPos pos) = 0;
    virtual void HideBanner() = 0;
    virtual void RemoveBanner() = 0;
    virtual StringMap GetLoadingStatusSummary() = 0;
};

class BridgeAdapterInterface : public AdapterInterface {
public:
    explicit BridgeAdapterInterface(ParloomSDKBridge* inputBridge) : bridge(inputBridge) {}

    void SetParloomSDKRewardedVideoListener(std::shared_ptr<ParloomSDKRewardedVideoListener> listener) override;
    void SetParloomSDKInterstitialAdListener(std::shared_ptr<ParloomSDKInterstitialAdListener> listener) override;
    void SetParloomSDKBannerAdListener(std::shared_ptr<ParloomSDKBannerAdListener> listener) override;
    bool HasReward() override;
    bool HasReward(const std::string& adEntry);
    void ShowReward(const std::string& adEntry) override;
    bool HasInterstitial() override;
    bool HasInterstitial(const std::string& adEntry);
    void ShowInterstitial(const std::string& adEntry) override;
    void ShowOrReShowBanner(BannerPos pos) override;
    void HideBanner() override;
    void RemoveBanner() override;
    StringMap GetLoadingStatusSummary() override;

    void ShowAppOpenWithTimeout(float timeout);
    bool IsWebAdReady();
    void ShowUrl();
    void SetBannerBackgroundColor(float red, float green, float blue, float alpha);

    void SetAdvertisingActiveListenter(std::function<void(const std::string&)> action);
    std::function<void(const std::string&)> GetAdvertisingActiveListenter() const { return advertisingActiveListenter; }
    // Also asks the native side to report web-ad events.
    void SetparloomSDKWebAdListener(std::shared_ptr<ParloomSDKWebAdListener> listener);
    std::shared_ptr<ParloomSDKWebAdListener> getParloomSDKWebAdListener() const { return webAd_; }
    void SetParloomSDKAppOpenAdListener(std::shared_ptr<ParloomSDKAppOpenAdListener> listener);
    std::shared_ptr<ParloomSDKAppOpenAdListener> GetParloomSDKAppOpenAdListener() const { return appOpen_; }
    std::shared_ptr<ParloomSDKBannerAdListener> GetParloomSDKBannerAdListener() const { return banner_; }
    std::shared_ptr<ParloomSDKInterstitialAdListener> GetParloomSDKInterstitialAdListener() const {
        return interstitial_;
    }
    std::shared_ptr<ParloomSDKRewardedVideoListener> GetParloomSDKRewardedVideoListener() const {
        return rewardedVideo_;
    }

    ParloomSDKBridge* bridge;
    std::function<void(const std::string&)> advertisingActiveListenter;

private:
    std::shared_ptr<ParloomSDKWebAdListener> webAd_;
    std::shared_ptr<ParloomSDKAppOpenAdListener> appOpen_;
    std::shared_ptr<ParloomSDKBannerAdListener> banner_;
    std::shared_ptr<ParloomSDKInterstitialAdListener> interstitial_;
    std::shared_ptr<ParloomSDKRewardedVideoListener> rewardedVideo_;
};

class ParloomSDKAd {
public:
    // Made on first use over the bridge the factory holds then.
    static BridgeAdapterInterface& instance();
};

}  // namespace Parloom

/*
 * Implements the ad facade as a thin layer over the native bridge. Ad operations go straight to
 * the bridge, with a null bridge turning them into no-ops or a false or empty answer. Events
 * travel the other way, through the listener slots filled here and read by the getters.
 */
#include "ParloomSDK/bridge/ParloomSDKAd.h"

#include "ParloomSDK/bridge/ParloomSDKBridgeFactory.h"

namespace Parloom {

BridgeAdapterInterface& ParloomSDKAd::instance() {
    // The local static is built once and keeps the bridge pointer it got then; a later change in
    // the factory doesn't reach it.
    static BridgeAdapterInterface facade(&ParloomSDKBridgeFactory::instance());
    return facade;
}

void BridgeAdapterInterface::SetParloomSDKRewardedVideoListener(std::shared_ptr<ParloomSDKRewardedVideoListener> l) {
    // Replaces the previous listener and drops the facade's share in it; a null pointer empties
    // the slot.
    rewardedVideo_ = std::move(l);
}
void BridgeAdapterInterface::SetParloomSDKInterstitialAdListener(std::shared_ptr<ParloomSDKInterstitialAdListener> l) {
    interstitial_ = std::move(l);
}
void BridgeAdapterInterface::SetParloomSDKBannerAdListener(std::shared_ptr<ParloomSDKBannerAdListener> l) {
    banner_ = std::move(l);
}
void BridgeAdapterInterface::SetParloomSDKAppOpenAdListener(std::shared_ptr<ParloomSDKAppOpenAdListener> l) {
    appOpen_ = std::move(l);
}
void BridgeAdapterInterface::SetparloomSDKWebAdListener(std::shared_ptr<ParloomSDKWebAdListener> l) {
    webAd_ = std::move(l);
    // The slot is filled first, so an event reported during this call already finds the new
    // listener.
    if (bridge) bridge->SetWebAdListener();
}
void BridgeAdapterInterface::SetAdvertisingActiveListenter(std::function<void(const std::string&)> action) {
    advertisingActiveListenter = std::move(action);
}

bool BridgeAdapterInterface::HasReward() {
    return HasReward("");
}
bool BridgeAdapterInterface::HasReward(const std::string& adEntry) {
    // False covers a null bridge as well as no ad ready.
    return bridge && bridge->HasReward(adEntry);
}
void BridgeAdapterInterface::ShowReward(const std::string& adEntry) {
    // Readiness isn't checked here and nothing is returned; callers ask HasReward first and learn
    // the outcome from the listener.
    if (bridge) bridge->ShowReward(adEntry);
}
bool BridgeAdapterInterface::HasInterstitial() {
    return HasInterstitial("");
}
bool BridgeAdapterInterface::HasInterstitial(const std::string& adEntry) {
    return bridge && bridge->HasInterstitial(adEntry);
}
void BridgeAdapterInterface::ShowInterstitial(const std::string& adEntry) {
    if (bridge) bridge->ShowInterstitial(adEntry);
}
void BridgeAdapterInterface::ShowOrReShowBanner(BannerPos pos) {
    if (bridge) bridge->ShowOrReShowBanner(pos);
}
void BridgeAdapterInterface::HideBanner() {
    if (bridge) bridge->HideBanner();
}
void BridgeAdapterInterface::RemoveBanner() {
    if (bridge) bridge->RemoveBanner();
}
StringMap BridgeAdapterInterface::GetLoadingStatusSummary() {
    // An empty map can mean a null bridge, but not an unreadable native answer: that throws
    // NativeAnswerError, which passes through to the caller.
    return bridge ? bridge->GetLoadingStatusSummary() : StringMap{};
}
void BridgeAdapterInterface::ShowAppOpenWithTimeout(float timeout) {
    if (bridge) bridge->ShowAppOpenWithTimeout(timeout);
}
bool BridgeAdapterInterface::IsWebAdReady() {
    return bridge && bridge->IsWebAdReady();
}
void BridgeAdapterInterface::ShowUrl() {
    if (bridge) bridge->ShowUrl();
}
void BridgeAdapterInterface::SetBannerBackgroundColor(float red, float green, float blue, float alpha) {
    // Components are forwarded as given, with no clamping or range check.
    if (bridge) bridge->SetBannerBackgroundColor(red, green, blue, alpha);
}

}  // namespace Parloom

/*
 * Carries rewarded-video requests to the ad service and boils the service's events down to one
 * answer per request. ShowVideoAd puts the callback into the single slot and starts the video; the
 * listener later settles it through Answer, which empties the slot. A reward answers true, a
 * failure false, and a close waits until the end of the frame so that a reward can still overtake
 * it. Awake has to claim the instance before Start registers the handlers, since they all work
 * through that pointer.
 */
#include "GameMain/Scripts/Managers/DravoParloomSDK.h"

#include "Engine/Debug.h"
#include "Framework/Text.h"
#include "ParloomSDK/bridge/ParloomSDK.h"
#include "ParloomSDK/bridge/ParloomSDKAd.h"
#include "ParloomSDK/bridge/ParloomSDKUser.h"

namespace Quillo {
namespace {
constexpr const char* kAdNetwork = "applovin";
using Engine::Debug;
}  // namespace

void DravoParloomSDK::Awake() {
    if (instance && instance != this) {
        // A duplicate takes its whole game object with it, not just this component.
        Engine::GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
}

void DravoParloomSDK::OnDestroy() {
    // The check lets a duplicate be destroyed without clearing the pointer to the component in
    // use.
    if (instance == this) instance = nullptr;
}

void DravoParloomSDK::Start() {
    if (instance != this) return;
    if (auto* sdk = Parloom::ParloomSDK::instance) {
        // The handlers capture nothing and read the instance when called, so an event arriving
        // after its destruction is ignored.
        sdk->SetAttributionInfoListener([](const Parloom::AttributionInfo& info) {
            if (instance) instance->AttationInfoCallback(info);
        });
        sdk->setInitSuccessDelegate([](const Parloom::InitSuccessResult& result) {
            if (instance) instance->InitCallback(result);
        });
    } else {
        Debug::LogError("DravoParloomSDK: the service facade is missing; no init or attribution listener is set");
    }
    // The facade alone holds the listener; it works on whichever adapter is the instance.
    Parloom::ParloomSDKAd::instance().SetParloomSDKRewardedVideoListener(std::make_shared<DravoRewardListener>());
}

void DravoParloomSDK::AttationInfoCallback(const Parloom::AttributionInfo& info) {
    Debug::Log("get Attribution  " + info.ToJson());
}

// The entry into the game is reported first, then the login starts; the role login is reported
// only once that login succeeds.
void DravoParloomSDK::InitCallback(const Parloom::InitSuccessResult& result) {
    Debug::Log("sdk init success  " + result.ToJson() + " and test auto login");
    if (auto* sdk = Parloom::ParloomSDK::instance) sdk->UploadIntoGame("s1", "server1", "n1", "name1");
    Parloom::ParloomSDKUser::instance().autoLoginAsync(
        true,
        [](const Parloom::AutoLoginResult& r) {
            Debug::Log("autologin success " + r.ToJson());
            if (auto* sdk = Parloom::ParloomSDK::instance) sdk->UploadRoleLogin("s2", "server2", "n2", "name2");
        },
        [](const Parloom::State& s) { Debug::Log("autologin fail " + s.ToJson()); });
}

void DravoParloomSDK::LogAdEvent(const char* name, AdEventAction action, const std::string& placement,
                                 std::optional<AdErrorReason> reason) {
    // The numbered lines around the send show from the log alone whether Send returned.
    Debug::Log(std::string("============") + name + "==============1");
    AdAnalyticsSeam::Send({action, AdEventType::RewardedVideo, kAdNetwork, placement, reason});
    Debug::Log(std::string("============") + name + "==============2");
}

void DravoParloomSDK::ShowVideoAd(std::function<void(bool)> watchAdCallBack, const std::string& info,
                                  std::function<void(bool)> displayAdNotReadyMessage) {
    LogAdEvent("onAdClicked", AdEventAction::Clicked, info);
    bool ready = Parloom::ParloomSDKAd::instance().HasReward();
    Debug::Log(std::string("hasReward:") + (ready ? "True" : "False"));
    if (displayAdNotReadyMessage) displayAdNotReadyMessage(ready);
    // An unready request leaves the slot alone: an earlier pending request keeps its callback, and
    // the new watchAdCallBack is dropped without being called.
    if (!ready) {
        AdAnalyticsSeam::Send(
            {AdEventAction::FailedShow, AdEventType::RewardedVideo, kAdNetwork, info, AdErrorReason::NoFill});
        return;
    }
    Debug::Log("开始播放广告");
    // The new request is in place before the replaced one hears its false answer, so a request
    // made from inside that answer replaces this one in turn instead of being overwritten.
    auto replaced = std::move(WatchAdCallBack);
    WatchAdCallBack = std::move(watchAdCallBack);
    adInfo = info;
    // Tells whether a newer request came in during the replaced callback. Say request 1 is pending
    // and request 2 arrives: 1 hears false, and if it asks again from there, request 3 takes the
    // slot and shows its video. Back here mine is 2 but request_ is 3, so 2 does not show over it.
    const uint64_t mine = ++request_;
    // Both flags describe the request in the slot, so the replaced video's start or close must not
    // carry over to the new one.
    playStarted_ = false;
    closePending_ = false;
    if (replaced) replaced(false);
    if (request_ == mine) Parloom::ParloomSDKAd::instance().ShowReward(info);
}

// Settles the slot at most once. It is emptied and the flags are cleared before the callback runs,
// so a callback may call ShowVideoAd without its new request being wiped, and a second Answer
// finds nothing to call.
void DravoParloomSDK::Answer(bool result) {
    auto callback = std::move(WatchAdCallBack);
    // A moved-from std::function has an unspecified value, so the slot is emptied explicitly.
    WatchAdCallBack = nullptr;
    playStarted_ = false;
    closePending_ = false;
    if (callback) callback(result);
}

// Takes the serial by value because request_ can move on while the coroutine is suspended.
Engine::Routine DravoParloomSDK::SettleCloseAtEndOfFrame(uint64_t request) {
    co_await Engine::WaitForEndOfFrame{};
    // A reward in the meantime has cleared closePending_, and a newer request has changed the
    // serial; in either case the close no longer decides. If request 4 closes and its reward
    // follows in the same frame, the callback hears true and this does nothing.
    if (closePending_ && request_ == request && WatchAdCallBack) Answer(false);
}

// ---- listener ----

void DravoParloomSDK::DravoRewardListener::onRewardedVideoAdPlayStart(const std::string& adEntry,
                                                                      const Parloom::CallbackInfo&) {
    auto* self = instance;
    if (!self) return;
    Debug::Log("reward video start, adEntry:" + adEntry + ", adInfo:" + self->adInfo);
    // From here on, a load failure no longer answers the pending request.
    if (self->WatchAdCallBack) self->playStarted_ = true;
    self->LogAdEvent("onRewardedVideoAdPlayStart", AdEventAction::Show, self->adInfo);
}

void DravoParloomSDK::DravoRewardListener::onRewardedVideoAdPlayFail(const std::string& adEntry,
                                                                     const std::string& code,
                                                                     const std::string& message) {
    auto* self = instance;
    if (!self) return;
    Debug::LogError("reward video play fail, adEntry:" + adEntry + ", code:" + code + ", message: " + message +
                    ", adInfo:" + self->adInfo);
    // Copied before Answer, because the callback may start another video and overwrite adInfo; the
    // event would then name the wrong placement.
    std::string placement = self->adInfo;
    self->Answer(false);
    self->LogAdEvent("onRewardedVideoAdPlayFail", AdEventAction::FailedShow, placement, AdErrorReason::Unknown);
}

void DravoParloomSDK::DravoRewardListener::onRewardedVideoAdPlayClosed(const std::string& unitId,
                                                                       const Parloom::CallbackInfo&) {
    auto* self = instance;
    if (!self) return;
    Debug::Log("reward video close, unitId:" + unitId + ", adInfo:" + self->adInfo);
    // A reward that arrives in the same pass as the close still counts: settle at the end of the frame.
    if (self->WatchAdCallBack && !self->closePending_) {
        // Set before the coroutine starts, so a repeated close event does not start a second one
        // for the same request.
        self->closePending_ = true;
        self->StartCoroutine(self->SettleCloseAtEndOfFrame(self->request_));
    }
    self->LogAdEvent("onRewardedVideoAdPlayClosed", AdEventAction::Undefined, self->adInfo);
}

// Only logs; the Clicked analytics event belongs to the player's request and is sent by
// ShowVideoAd.
void DravoParloomSDK::DravoRewardListener::onRewardedVideoAdPlayClicked(const std::string& adEntry,
                                                                        const Parloom::CallbackInfo&) {
    auto* self = instance;
    if (!self) return;
    Debug::Log("reward video click, adEntry:" + adEntry + ", adInfo:" + self->adInfo);
}

void DravoParloomSDK::DravoRewardListener::onRewardedVideoAdLoaded(const std::string& unitId,
                                                                   const Parloom::CallbackInfo&) {
    auto* self = instance;
    if (!self) return;
    Debug::Log("reward video loaded, unitId:" + unitId + ", adInfo:" + self->adInfo);
    self->LogAdEvent("onRewardedVideoAdLoaded", AdEventAction::Loaded, self->adInfo);
}

void DravoParloomSDK::DravoRewardListener::onRewardedVideoAdLoadFailed(const std::string& unitId, int32_t errorCode,
                                                                       const std::string& errorMsg) {
    auto* self = instance;
    if (!self) return;
    Debug::LogError(
        GameFramework::Text::Format("reward video load failed, unitId:{0}, errorCode:{1}, errorMsg:{2}, adInfo:{3}",
                                    unitId, errorCode, errorMsg, self->adInfo));
    // Kept for the event below, as Answer may let the callback replace adInfo.
    std::string placement = self->adInfo;
    if (self->WatchAdCallBack) {
        // Once the video plays, a load failure is about the next video, not this one.
        if (self->playStarted_)
            Debug::Log("load failure while the video plays; the pending request keeps its result");
        else
            self->Answer(false);
    }
    self->LogAdEvent("onRewardedVideoAdLoadFailed", AdEventAction::Loaded, placement, AdErrorReason::Unknown);
}

// Answering clears closePending_, which cancels a close waiting in the same frame. If the slot was
// already settled, no callback runs, but the analytics event is still sent.
void DravoParloomSDK::DravoRewardListener::onReward(const std::string& unitId, const Parloom::CallbackInfo&) {
    auto* self = instance;
    if (!self) return;
    Debug::Log("give reward in onReward, unitId:" + unitId + ", adInfo:" + self->adInfo);
    std::string placement = self->adInfo;
    self->Answer(true);
    self->LogAdEvent("onReward", AdEventAction::RewardReceived, placement);
}

}  // namespace Quillo

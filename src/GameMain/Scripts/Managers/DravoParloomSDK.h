// The game's entry to rewarded videos: answers each request's readiness at once and, when a video
// was shown, exactly one reward result. At start it wires the service's attribution and init
// listeners; the init handler reports the entry into the game and starts the automatic login.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Engine/Object.h"
#include "GameMain/Scripts/Managers/AdAnalyticsSeam.h"
#include "ParloomSDK/bridge/AdListeners.h"

namespace Quillo {

class DravoParloomSDK : public Engine::Component {
public:
    static inline DravoParloomSDK* instance = nullptr;

    // The pending reward callback; one slot.
    std::function<void(bool)> WatchAdCallBack;
    // Placement of the last video started.
    std::string adInfo;

    // displayAdNotReadyMessage hears the readiness before this returns; watchAdCallBack hears the
    // result later, once, and only when a video was ready.
    void ShowVideoAd(std::function<void(bool)> watchAdCallBack, const std::string& info,
                     std::function<void(bool)> displayAdNotReadyMessage);

    void AttationInfoCallback(const Parloom::AttributionInfo& info);
    void InitCallback(const Parloom::InitSuccessResult& result);

    // Works on DravoParloomSDK::instance, whoever created it.
    class DravoRewardListener : public Parloom::ParloomSDKRewardedVideoListener {
    public:
        void onRewardedVideoAdPlayStart(const std::string& adEntry, const Parloom::CallbackInfo& callbackInfo) override;
        void onRewardedVideoAdPlayFail(const std::string& adEntry, const std::string& code,
                                       const std::string& message) override;
        void onRewardedVideoAdPlayClosed(const std::string& unitId, const Parloom::CallbackInfo& callbackInfo) override;
        void onRewardedVideoAdPlayClicked(const std::string& adEntry,
                                          const Parloom::CallbackInfo& callbackInfo) override;
        void onRewardedVideoAdLoaded(const std::string& unitId, const Parloom::CallbackInfo& callbackInfo) override;
        void onRewardedVideoAdLoadFailed(const std::string& unitId, int32_t errorCode,
                                         const std::string& errorMsg) override;
        void onReward(const std::string& unitId, const Parloom::CallbackInfo& callbackInfo) override;
    };

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Answer(bool result);
    void LogAdEvent(const char* name, AdEventAction action, const std::string& placement,
                    std::optional<AdErrorReason> reason = std::nullopt);
    Engine::Routine SettleCloseAtEndOfFrame(uint64_t request);

    uint64_t request_ = 0;       // serial of the request in the slot
    bool playStarted_ = false;   // the pending video has started playing
    bool closePending_ = false;  // closed, waiting for a reward in the same pass
};

}  // namespace Quillo

// Native callback messages under libFuzzer: any name and payload reaches the receiver, which must
// log and drop what it can not use and never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Engine/Debug.h"
#include "Engine/Object.h"
#include "Engine/World.h"
#include "ParloomSDK/bridge/ParloomSDKCallback.h"
#include "Platform/MainThreadDispatcher.h"

namespace {
// The first input byte picks a name from this table and the remaining bytes become the payload,
// which go together to one receiver shared by all inputs of the process. Work the message posts is
// run before the input ends, so nothing waits for a real main loop. The table holds 61 names and
// ends with one made-up name, so the path for an unknown message is reached too. Inputs pick by
// position, so inserting or reordering names changes which message a stored input sends.
const char* const kNames[] = {"onWebAdLoaded",
                              "onWebAdLoadFailed",
                              "onWebAdClose",
                              "onWebAdPlayStart",
                              "onWebAdPlayFailed",
                              "onWebAdReward",
                              "onAdActive",
                              "onAdImpress",
                              "onAdClick",
                              "onAdLoaded",
                              "onAdLoadFailed",
                              "onAppOpenAdTimeout",
                              "onAppOpenAdShow",
                              "onAppOpenAdClose",
                              "onAppOpenAdClick",
                              "onAppOpenAdLoaded",
                              "onAppOpenAdPlayFail",
                              "onAppOpenAdLoadFailed",
                              "onInterstitialAdShow",
                              "onInterstitialAdClose",
                              "onInterstitialAdClick",
                              "onInterstitialAdLoaded",
                              "onInterstitialAdLoadFailed",
                              "onInterstitialAdPlayFail",
                              "onRewardedVideoAdPlayStart",
                              "onRewardedVideoAdPlayClosed",
                              "onRewardedVideoAdPlayClicked",
                              "onRewardedVideoAdLoaded",
                              "onReward",
                              "onRewardedVideoAdPlayFail",
                              "onRewardedVideoAdLoadFailed",
                              "onlineConfigComplete",
                              "sdkInitSuccess",
                              "onAppJumpCallback",
                              "setAttributionInfo",
                              "onShowPrivacyOptionsForm",
                              "onSignOutSuccess",
                              "onSignOutFailed",
                              "autoLoginSuccess",
                              "autoLoginFail",
                              "checkLoginSuccess",
                              "checkLoginFail",
                              "loginWithTypeAsyncSuccess",
                              "loginWithTypeAsyncFail",
                              "bindWithTypeAsyncSuccess",
                              "bindWithTypeAsyncFail",
                              "unbindWithTypeAsyncSuccess",
                              "unbindWithTypeAsyncFail",
                              "getUserInfoAsyncSuccess",
                              "getUserInfoAsyncFail",
                              "getBindTransferCodeSuccess",
                              "getBindTransferCodeFail",
                              "generateTransferCodeSuccess",
                              "generateTransferCodeFail",
                              "bindTransferCodeSuccess",
                              "bindTransferCodeFail",
                              "bindTransferCodeAndReLoginSuccess",
                              "bindTransferCodeAndReLoginFail",
                              "shareFacebookAsyncSuccess",
                              "shareFacebookAsyncFail",
                              "noSuchMessage"};

// The static pointer is filled on the first call: echo is switched off, a scene is created, and
// the component is added to an object carrying its own kObjectName. Later calls return that same
// component, so whatever it remembers from one input is still there for the next.
Parloom::ParloomSDKCallback* Receiver() {
    static Parloom::ParloomSDKCallback* r = [] {
        Engine::Debug::SetEcho(false);
        Engine::World::Instance().CreateScene("Fuzz");
        return Engine::GameObject::Create(Parloom::ParloomSDKCallback::kObjectName)
            ->AddComponent<Parloom::ParloomSDKCallback>();
    }();
    return r;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Without a first byte there is no name to pick, and size - 1 below would wrap around to a
    // huge length.
    if (size == 0) return 0;
    // The remainder keeps any byte inside the table: 0 gives onWebAdLoaded, 60 gives
    // noSuchMessage, 61 wraps back to onWebAdLoaded and 255 gives entry 11, onAppOpenAdTimeout.
    const char* name = kNames[data[0] % (sizeof(kNames) / sizeof(kNames[0]))];
    // Built with an explicit length, so zero bytes stay in the payload; a one-byte input gives an
    // empty payload.
    std::string payload(reinterpret_cast<const char*>(data + 1), size - 1);
    Receiver()->ReceiveNativeMessage(name, payload);
    // Most messages are posted to the main thread: running the queue reaches their decoders.
    Platform::MainThreadDispatcher::RunPending();
    // No engine loop steps here, so each input closes its own frame, after the queued work has
    // run.
    Engine::World::Instance().EndOfFrame();
    return 0;
}

/*
 * Receives messages from the native side as a method name plus a text payload and routes them to
 * listeners and callbacks. ReceiveNativeMessage looks the name up in a table generated from one
 * macro list and runs the matching handler. Ad handlers and onlineConfigComplete do their work at
 * once, on the thread that delivered the message. The handlers for init, app jump, attribution,
 * privacy, account and sharing queue theirs through Post for the main thread dispatcher. Standard
 * exceptions are caught on both paths, so a payload that fails to parse is logged and later
 * messages still get through.
 */
#include "ParloomSDK/bridge/ParloomSDKCallback.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <unordered_map>

#include "Engine/Debug.h"
#include "ParloomSDK/bean/AttributionHelper.h"
#include "ParloomSDK/bean/ServiceRecords.h"
#include "ParloomSDK/bridge/ParloomSDK.h"
#include "ParloomSDK/bridge/ParloomSDKAd.h"
#include "ParloomSDK/bridge/ParloomSDKUser.h"
#include "Platform/MainThreadDispatcher.h"
#include "Platform/PlayerPrefs.h"

namespace Parloom {
namespace {
using Handler = void (ParloomSDKCallback::*)(const std::string&);

// clang-format off
#define PARLOOM_MESSAGES(X)                                                                                           \
    X(onWebAdLoaded)                                                                                                  \
    X(onWebAdLoadFailed)                                                                                              \
    X(onWebAdClose) X(onWebAdPlayStart) X(onWebAdPlayFailed) X(onWebAdReward) X(onAdActive) X(onAdImpress)            \
        X(onAdClick) X(onAdLoaded) X(onAdLoadFailed) X(onAppOpenAdTimeout) X(onAppOpenAdShow) X(onAppOpenAdClose)     \
            X(onAppOpenAdClick) X(onAppOpenAdLoaded) X(onAppOpenAdPlayFail) X(onAppOpenAdLoadFailed)                  \
                X(onInterstitialAdShow) X(onInterstitialAdClose) X(onInterstitialAdClick) X(onInterstitialAdLoaded)   \
                    X(onInterstitialAdLoadFailed) X(onInterstitialAdPlayFail) X(onRewardedVideoAdPlayStart)           \
                        X(onRewardedVideoAdPlayClosed) X(onRewardedVideoAdPlayClicked) X(onRewardedVideoAdLoaded)     \
                            X(onReward) X(onRewardedVideoAdPlayFail) X(onRewardedVideoAdLoadFailed)                   \
                                X(onlineConfigComplete) X(sdkInitSuccess) X(onAppJumpCallback) X(setAttributionInfo)  \
                                    X(onShowPrivacyOptionsForm) X(onSignOutSuccess) X(onSignOutFailed)                \
                                        X(autoLoginSuccess) X(autoLoginFail) X(checkLoginSuccess) X(checkLoginFail)   \
                                            X(loginWithTypeAsyncSuccess) X(loginWithTypeAsyncFail)                    \
                                                X(bindWithTypeAsyncSuccess) X(bindWithTypeAsyncFail)                  \
                                                    X(unbindWithTypeAsyncSuccess) X(unbindWithTypeAsyncFail)          \
                                                        X(getUserInfoAsyncSuccess) X(getUserInfoAsyncFail)            \
                                                            X(getBindTransferCodeSuccess) X(getBindTransferCodeFail)  \
                                                                X(generateTransferCodeSuccess)                        \
                                                                    X(generateTransferCodeFail)                       \
                                                                        X(bindTransferCodeSuccess)                    \
                                                                            X(bindTransferCodeFail)                   \
                                                                                X(bindTransferCodeAndReLoginSuccess)  \
                                                                                    X(bindTransferCodeAndReLoginFail) \
                                                                                        X(shareFacebookAsyncSuccess)  \
                                                                                            X(shareFacebookAsyncFail)
// clang-format on

const std::unordered_map<std::string, Handler>& Handlers() {
// Each listed name becomes both the lookup text and the member pointer, so X(onReward) yields
// {"onReward", &ParloomSDKCallback::onReward}. A new message needs an entry in the list as well as
// a handler; without the entry it is dropped as unknown. Renaming a handler also changes the
// message name it answers to.
#define PARLOOM_ENTRY(name) {#name, &ParloomSDKCallback::name},
    // Built once on first use and never changed afterwards, so lookups need no lock.
    static const std::unordered_map<std::string, Handler> table = {PARLOOM_MESSAGES(PARLOOM_ENTRY)};
#undef PARLOOM_ENTRY
    return table;
}

// Writes the payload to the log, so it must not be used for messages that carry session tokens or
// transfer codes; those go through Account.
void Line(const char* name, const std::string& payload) {
    Engine::Debug::Log(std::string("ParloomSDKCallback ") + name + " " + Json::SafeLogText(payload));
}
// Variant of Line for the web ad messages, whose payload is plain text and is not parsed.
void WebLine(const char* name, const std::string& text) {
    Engine::Debug::Log(std::string("ParloomSDKCallback ") + name + " - " + Json::SafeLogText(text));
}
// Shared end point for the catch blocks of Post and ReceiveNativeMessage. It reports any standard
// exception from the work, so an exception thrown by a listener is also logged as an unreadable
// payload.
void Dropped(const std::string& name, const std::string& why) {
    Engine::Debug::LogError("ParloomSDKCallback " + Json::SafeLogText(name) + ": unreadable payload dropped (" +
                            Json::SafeLogText(why) + ")");
}

// Gives the ad singleton through its interface. Handlers ask it for the listener on each message,
// so a listener that was replaced takes effect with the next message.
BridgeAdapterInterface& Ad() {
    return ParloomSDKAd::instance();
}

// The work runs at the queue's next pass; a bad payload ends only that one piece of work.
void Post(const char* name, std::function<void()> work) {
    // name is kept as a bare pointer until the work runs, so callers must pass a string literal or
    // other text that lives as long. The work is moved into the queued task, which then owns
    // everything the work captured.
    Platform::MainThreadDispatcher::Enqueue([name, work = std::move(work)] {
        try {
            work();
        } catch (const std::exception& e) {
            // Catching here matters because the try block in ReceiveNativeMessage has already been
            // left by the time queued work runs.
            Dropped(name, e.what());
        }
    });
}

// Account answers write no console line: some carry session tokens or transfer codes.
template <class R>
void Account(const char* name, const std::string& payload, ParloomSDKUser::Action<R> ParloomSDKUser::*slot) {
    // The payload is captured by copy because the caller's string may be gone when the work runs.
    // slot names a field of ParloomSDKUser, and its declared type Action<R> decides which record
    // type R the payload is parsed into.
    Post(name, [payload, slot] {
        // Parsing comes before the check for a callback, so a malformed payload is reported even
        // when nobody is subscribed.
        R record = R::FromJson(payload);
        auto& user = ParloomSDKUser::instance();
        // The field is read when the work runs, not when the message arrives. A callback set in
        // between is therefore called, and one cleared in between is not.
        if (user.*slot) (user.*slot)(record);
    });
}

// Common path for ad events that carry a unit id and callback info: log, parse, then call the
// given listener method. The payload is parsed even without a listener, and a parse error leaves
// through ReceiveNativeMessage, so the listener is not called with a half-read record.
template <class L, class M>
void Info(const char* name, const std::string& payload, const std::shared_ptr<L>& listener, M method) {
    Line(name, payload);
    auto r = SimpleAdCallbackInfo::FromJson(payload);
    if (listener) ((*listener).*method)(r.unitId, r.callbackInfo);
}

// Same path as Info for failure events, with ParloomAdFailedInfo supplying a unit id, an error
// code and an error message.
template <class L, class M>
void Failed(const char* name, const std::string& payload, const std::shared_ptr<L>& listener, M method) {
    Line(name, payload);
    auto r = ParloomAdFailedInfo::FromJson(payload);
    if (listener) ((*listener).*method)(r.unitId, r.errorCode, r.errorMsg);
}
}  // namespace

// The object that woke last receives the role of current instance, replacing an earlier one
// without notice.
void ParloomSDKCallback::Awake() {
    instance = this;
}
void ParloomSDKCallback::OnDestroy() {
    // Clears the pointer only if it still refers to this object. If A wakes, then B wakes and A is
    // destroyed afterwards, B stays registered.
    if (instance == this) instance = nullptr;
}

// Uses the same table as ReceiveNativeMessage, so true means that the message would reach a
// handler, not that its payload is valid or that a listener is set.
bool ParloomSDKCallback::Handles(const std::string& method) {
    return Handlers().count(method) > 0;
}

// Entry point for native messages. The name must match a table key exactly, including case. An
// unknown name gives a warning and is otherwise ignored.
void ParloomSDKCallback::ReceiveNativeMessage(const std::string& method, const std::string& payload) {
    auto it = Handlers().find(method);
    if (it == Handlers().end()) {
        Engine::Debug::LogWarning("ParloomSDKCallback: unknown message '" + Json::SafeLogText(method) + "' dropped");
        return;
    }
    // Covers parsing and listener code that runs directly in the handler. For posted messages it
    // covers only the queuing, since Post has its own catch for the work itself.
    try {
        (this->*(it->second))(payload);
    } catch (const std::exception& e) {
        Dropped(method, e.what());
    }
}

// ---- web ads ----
void ParloomSDKCallback::onWebAdLoaded(const std::string&) {
    WebLine("onWebAdLoaded", "");
    // The listener is fetched once into a local and tested before use, so a missing listener just
    // means that the event is logged and nothing more.
    if (auto l = Ad().getParloomSDKWebAdListener()) l->onWebAdLoaded();
}
void ParloomSDKCallback::onWebAdLoadFailed(const std::string& s) {
    WebLine("onWebAdLoadFailed", s);
    if (auto l = Ad().getParloomSDKWebAdListener()) l->onWebAdLoadFailed(s);
}
void ParloomSDKCallback::onWebAdClose(const std::string&) {
    WebLine("onWebAdClose", "");
    if (auto l = Ad().getParloomSDKWebAdListener()) l->onWebAdClose();
}
void ParloomSDKCallback::onWebAdPlayStart(const std::string&) {
    WebLine("onWebAdPlayStart", "");
    if (auto l = Ad().getParloomSDKWebAdListener()) l->onWebAdPlayStart();
}
void ParloomSDKCallback::onWebAdPlayFailed(const std::string& s) {
    WebLine("onWebAdPlayFailed", s);
    if (auto l = Ad().getParloomSDKWebAdListener()) l->onWebAdPlayFailed(s);
}
// The listener gets the raw reward text; only the logged copy goes through SafeLogText.
void ParloomSDKCallback::onWebAdReward(const std::string& s) {
    WebLine("onWebAdReward", s);
    if (auto l = Ad().getParloomSDKWebAdListener()) l->onWebAdReward(s);
}
void ParloomSDKCallback::onAdActive(const std::string& msg) {
    Engine::Debug::Log("ParloomSDKCallback onAdActive ----- " + Json::SafeLogText(msg) + ";");
    // The target here is a single callable rather than a listener object, and it receives the
    // message unparsed.
    if (auto action = Ad().GetAdvertisingActiveListenter()) action(msg);
}

// ---- banner ----
void ParloomSDKCallback::onAdImpress(const std::string& p) {
    // The four banner handlers differ only in the listener method they name; the load failure uses
    // Failed because its payload has another record type.
    Info("onAdImpress", p, Ad().GetParloomSDKBannerAdListener(), &ParloomSDKBannerAdListener::onAdImpress);
}
void ParloomSDKCallback::onAdClick(const std::string& p) {
    Info("onAdClick", p, Ad().GetParloomSDKBannerAdListener(), &ParloomSDKBannerAdListener::onAdClick);
}
void ParloomSDKCallback::onAdLoaded(const std::string& p) {
    Info("onAdLoaded", p, Ad().GetParloomSDKBannerAdListener(), &ParloomSDKBannerAdListener::onAdLoaded);
}
void ParloomSDKCallback::onAdLoadFailed(const std::string& p) {
    Failed("onAdLoadFailed", p, Ad().GetParloomSDKBannerAdListener(), &ParloomSDKBannerAdListener::onAdLoadFailed);
}

// ---- app open ----
void ParloomSDKCallback::onAppOpenAdTimeout(const std::string& p) {
    Line("onAppOpenAdTimeout", p);
    // Does not use Info because this listener method takes the unit id alone. The payload is still
    // parsed first, so a bad one is dropped whether or not a listener is set.
    auto r = SimpleAdCallbackInfo::FromJson(p);
    if (auto l = Ad().GetParloomSDKAppOpenAdListener()) l->onAppOpenAdTimeout(r.unitId);
}
void ParloomSDKCallback::onAppOpenAdShow(const std::string& p) {
    // Runs the listener before ReceiveNativeMessage returns, so slow work in it holds up the
    // thread that delivered the message.
    Info("onAppOpenAdShow", p, Ad().GetParloomSDKAppOpenAdListener(), &ParloomSDKAppOpenAdListener::onAppOpenAdShow);
}
void ParloomSDKCallback::onAppOpenAdClose(const std::string& p) {
    Info("onAppOpenAdClose", p, Ad().GetParloomSDKAppOpenAdListener(), &ParloomSDKAppOpenAdListener::onAppOpenAdClose);
}
void ParloomSDKCallback::onAppOpenAdClick(const std::string& p) {
    Info("onAppOpenAdClick", p, Ad().GetParloomSDKAppOpenAdListener(), &ParloomSDKAppOpenAdListener::onAppOpenAdClick);
}
void ParloomSDKCallback::onAppOpenAdLoaded(const std::string& p) {
    Info("onAppOpenAdLoaded", p, Ad().GetParloomSDKAppOpenAdListener(),
         &ParloomSDKAppOpenAdListener::onAppOpenAdLoaded);
}
void ParloomSDKCallback::onAppOpenAdPlayFail(const std::string& p) {
    Line("onAppOpenAdPlayFail", p);
}
void ParloomSDKCallback::onAppOpenAdLoadFailed(const std::string& p) {
    // Load failures hand the listener an error code and message in place of the callback info that
    // the other app open events pass.
    Failed("onAppOpenAdLoadFailed", p, Ad().GetParloomSDKAppOpenAdListener(),
           &ParloomSDKAppOpenAdListener::onAppOpenAdLoadFailed);
}

// ---- interstitial ----
void ParloomSDKCallback::onInterstitialAdShow(const std::string& p) {
    // The interstitial handlers all use their own listener, fetched anew for each event, so show
    // and close may reach different objects if it was replaced in between.
    Info("onInterstitialAdShow", p, Ad().GetParloomSDKInterstitialAdListener(),
         &ParloomSDKInterstitialAdListener::onInterstitialAdShow);
}
void ParloomSDKCallback::onInterstitialAdClose(const std::string& p) {
    Info("onInterstitialAdClose", p, Ad().GetParloomSDKInterstitialAdListener(),
         &ParloomSDKInterstitialAdListener::onInterstitialAdClose);
}
void ParloomSDKCallback::onInterstitialAdClick(const std::string& p) {
    Info("onInterstitialAdClick", p, Ad().GetParloomSDKInterstitialAdListener(),
         &ParloomSDKInterstitialAdListener::onInterstitialAdClick);
}
void ParloomSDKCallback::onInterstitialAdLoaded(const std::string& p) {
    Info("onInterstitialAdLoaded", p, Ad().GetParloomSDKInterstitialAdListener(),
         &ParloomSDKInterstitialAdListener::onInterstitialAdLoaded);
}
void ParloomSDKCallback::onInterstitialAdLoadFailed(const std::string& p) {
    Failed("onInterstitialAdLoadFailed", p, Ad().GetParloomSDKInterstitialAdListener(),
           &ParloomSDKInterstitialAdListener::onInterstitialAdLoadFailed);
}
void ParloomSDKCallback::onInterstitialAdPlayFail(const std::string& p) {
    // A play failure has the same record type as a load failure here, which is not so for rewarded
    // video.
    Failed("onInterstitialAdPlayFail", p, Ad().GetParloomSDKInterstitialAdListener(),
           &ParloomSDKInterstitialAdListener::onInterstitialAdPlayFail);
}

// ---- rewarded video ----
void ParloomSDKCallback::onRewardedVideoAdPlayStart(const std::string& p) {
    // Play start, close, click, load and reward share the Info path and are delivered in the order
    // in which the messages arrive; nothing here holds state between them.
    Info("onRewardedVideoAdPlayStart", p, Ad().GetParloomSDKRewardedVideoListener(),
         &ParloomSDKRewardedVideoListener::onRewardedVideoAdPlayStart);
}
void ParloomSDKCallback::onRewardedVideoAdPlayClosed(const std::string& p) {
    Info("onRewardedVideoAdPlayClosed", p, Ad().GetParloomSDKRewardedVideoListener(),
         &ParloomSDKRewardedVideoListener::onRewardedVideoAdPlayClosed);
}
void ParloomSDKCallback::onRewardedVideoAdPlayClicked(const std::string& p) {
    Info("onRewardedVideoAdPlayClicked", p, Ad().GetParloomSDKRewardedVideoListener(),
         &ParloomSDKRewardedVideoListener::onRewardedVideoAdPlayClicked);
}
void ParloomSDKCallback::onRewardedVideoAdLoaded(const std::string& p) {
    Info("onRewardedVideoAdLoaded", p, Ad().GetParloomSDKRewardedVideoListener(),
         &ParloomSDKRewardedVideoListener::onRewardedVideoAdLoaded);
}
void ParloomSDKCallback::onReward(const std::string& p) {
    // The reward is a separate event from the close of the video, and this code makes no link
    // between the two, so a listener must not infer one from the other.
    Info("onReward", p, Ad().GetParloomSDKRewardedVideoListener(), &ParloomSDKRewardedVideoListener::onReward);
}
void ParloomSDKCallback::onRewardedVideoAdPlayFail(const std::string& p) {
    Line("onRewardedVideoAdPlayFail", p);
    // Play failures of rewarded video use SimpleAdCallbackFailInfo, with fields code and message,
    // so the Failed helper does not fit. Switching to it would read the payload as a different
    // record type.
    auto r = SimpleAdCallbackFailInfo::FromJson(p);
    if (auto l = Ad().GetParloomSDKRewardedVideoListener()) l->onRewardedVideoAdPlayFail(r.unitId, r.code, r.message);
}
void ParloomSDKCallback::onRewardedVideoAdLoadFailed(const std::string& p) {
    // Unlike the play failure above, this one is parsed as ParloomAdFailedInfo.
    Failed("onRewardedVideoAdLoadFailed", p, Ad().GetParloomSDKRewardedVideoListener(),
           &ParloomSDKRewardedVideoListener::onRewardedVideoAdLoadFailed);
}

void ParloomSDKCallback::onlineConfigComplete(const std::string& p) {
    Engine::Debug::Log("debug " + Json::SafeLogText(p));
    // Runs at once and is not posted, so fetchComplete is called on the delivering thread. Parsing
    // precedes the instance check, so a malformed result is reported even when no ParloomSDK
    // object exists.
    auto r = OnlineConfigResult::FromJson(p);
    if (ParloomSDK::instance) ParloomSDK::instance->fetchComplete(r);
}

// ---- posted to the main thread ----
void ParloomSDKCallback::sdkInitSuccess(const std::string& p) {
    // Logging, parsing and the call all happen inside the queued work. The instance is tested
    // there too, because the ParloomSDK object may have come or gone since the message arrived.
    Post("sdkInitSuccess", [p] {
        Line("sdkInitSuccess", p);
        auto r = InitSuccessResult::FromJson(p);
        if (ParloomSDK::instance) ParloomSDK::instance->initSuccess(r);
    });
}

void ParloomSDKCallback::onAppJumpCallback(const std::string& p) {
    Post("onAppJumpCallback", [p] {
        // Another application wrote this: bounded parse, and only an object is passed on.
        Line("onAppJumpCallback", p);
        std::optional<AnyMap> data;
        // Malformed text and valid JSON of another kind both leave data empty: an object is passed
        // on, while [1,2] arrives as an empty optional. The callback is still made in that case,
        // so it must handle a missing value.
        if (auto parsed = Json::ParseUntrusted(p); parsed && parsed->is_object()) data = std::move(*parsed);
        if (ParloomSDK::instance) ParloomSDK::instance->appJumpCallback(data);
    });
}

// Updates the attribution record in memory and, for a payload with content, also the stored copy.
void ParloomSDKCallback::setAttributionInfo(const std::string& p) {
    Post("setAttributionInfo", [p] {
        Line("setAttributionInfo", p);
        // An empty payload counts as blank too, since all_of is true for an empty range. The
        // unsigned char parameter keeps isspace defined for bytes above 127.
        bool blank = std::all_of(p.begin(), p.end(), [](unsigned char c) { return std::isspace(c); });
        // Parsing comes before anything is stored. If FromJson throws, both the saved text and the
        // record in memory keep their earlier values.
        AttributionInfo record = blank ? AttributionInfo{} : AttributionInfo::FromJson(p);
        if (!blank) {
            // The text is saved as received rather than rebuilt from the record. A blank payload
            // skips this step, so it resets the record in memory but leaves the saved text alone.
            Platform::PlayerPrefs::SetString(AttributionHelper::kPrefsKey, p);
            // A failed write stays pending and is retried with the next autosave.
            if (!Platform::PlayerPrefs::Save())
                Engine::Debug::LogWarning("Attribution info is kept in memory; saving it is retried later.");
        }
        // Reached even when Save reports failure, so the running program uses the new record
        // either way.
        AttributionHelper::GetInstance().SetAttributionInfo(record);
    });
}

void ParloomSDKCallback::onShowPrivacyOptionsForm(const std::string& p) {
    Post("onShowPrivacyOptionsForm", [p] {
        Line("onShowPrivacyOptionsForm", p);
        // A payload that cannot be read throws here, and then CallbackShowPrivacyOptionsForm is
        // not called at all; the code waiting for the form gets no answer from this message.
        auto state = State::FromJson(p);
        if (ParloomSDK::instance) ParloomSDK::instance->CallbackShowPrivacyOptionsForm(state);
    });
}

// From here to bindTransferCodeAndReLoginFail, each handler pairs its message name with one
// callback field of ParloomSDKUser. The name serves only for the log line when the work fails,
// while the field decides both the record type and the receiver.
void ParloomSDKCallback::onSignOutSuccess(const std::string& p) {
    Account("onSignOutSuccess", p, &ParloomSDKUser::signOutSuccess);
}
void ParloomSDKCallback::onSignOutFailed(const std::string& p) {
    Account("onSignOutFailed", p, &ParloomSDKUser::signOutFailed);
}
// The message name and the field name differ here: autoLoginSuccess feeds autoLoginAsyncSuccess.
// The table uses the handler's name, so the two must not be swapped when editing.
void ParloomSDKCallback::autoLoginSuccess(const std::string& p) {
    Account("autoLoginSuccess", p, &ParloomSDKUser::autoLoginAsyncSuccess);
}
void ParloomSDKCallback::autoLoginFail(const std::string& p) {
    Account("autoLoginFail", p, &ParloomSDKUser::autoLoginAsyncFail);
}
// Like the automatic login, the check messages lack the Async part that their fields have.
void ParloomSDKCallback::checkLoginSuccess(const std::string& p) {
    Account("checkLoginSuccess", p, &ParloomSDKUser::checkLoginAsyncSuccess);
}
void ParloomSDKCallback::checkLoginFail(const std::string& p) {
    Account("checkLoginFail", p, &ParloomSDKUser::checkLoginAsyncFail);
}
// From here on the message and field names are the same, so a mismatch within a line points to a
// copying mistake.
void ParloomSDKCallback::loginWithTypeAsyncSuccess(const std::string& p) {
    Account("loginWithTypeAsyncSuccess", p, &ParloomSDKUser::loginWithTypeAsyncSuccess);
}
void ParloomSDKCallback::loginWithTypeAsyncFail(const std::string& p) {
    Account("loginWithTypeAsyncFail", p, &ParloomSDKUser::loginWithTypeAsyncFail);
}
void ParloomSDKCallback::bindWithTypeAsyncSuccess(const std::string& p) {
    Account("bindWithTypeAsyncSuccess", p, &ParloomSDKUser::bindWithTypeAsyncSuccess);
}
void ParloomSDKCallback::bindWithTypeAsyncFail(const std::string& p) {
    Account("bindWithTypeAsyncFail", p, &ParloomSDKUser::bindWithTypeAsyncFail);
}
void ParloomSDKCallback::unbindWithTypeAsyncSuccess(const std::string& p) {
    Account("unbindWithTypeAsyncSuccess", p, &ParloomSDKUser::unbindWithTypeAsyncSuccess);
}
void ParloomSDKCallback::unbindWithTypeAsyncFail(const std::string& p) {
    Account("unbindWithTypeAsyncFail", p, &ParloomSDKUser::unbindWithTypeAsyncFail);
}
void ParloomSDKCallback::getUserInfoAsyncSuccess(const std::string& p) {
    Account("getUserInfoAsyncSuccess", p, &ParloomSDKUser::getUserInfoAsyncSuccess);
}
void ParloomSDKCallback::getUserInfoAsyncFail(const std::string& p) {
    Account("getUserInfoAsyncFail", p, &ParloomSDKUser::getUserInfoAsyncFail);
}
// The answer may carry a transfer code, so it must stay on the Account path, which does not log
// the payload.
void ParloomSDKCallback::getBindTransferCodeSuccess(const std::string& p) {
    Account("getBindTransferCodeSuccess", p, &ParloomSDKUser::getBindTransferCodeSuccess);
}
void ParloomSDKCallback::getBindTransferCodeFail(const std::string& p) {
    Account("getBindTransferCodeFail", p, &ParloomSDKUser::getBindTransferCodeFail);
}
void ParloomSDKCallback::generateTransferCodeSuccess(const std::string& p) {
    Account("generateTransferCodeSuccess", p, &ParloomSDKUser::generateTransferCodeSuccess);
}
void ParloomSDKCallback::generateTransferCodeFail(const std::string& p) {
    Account("generateTransferCodeFail", p, &ParloomSDKUser::generateTransferCodeFail);
}
void ParloomSDKCallback::bindTransferCodeSuccess(const std::string& p) {
    Account("bindTransferCodeSuccess", p, &ParloomSDKUser::bindTransferCodeSuccess);
}
void ParloomSDKCallback::bindTransferCodeFail(const std::string& p) {
    Account("bindTransferCodeFail", p, &ParloomSDKUser::bindTransferCodeFail);
}
// Has fields of its own, separate from those of bindTransferCode, so setting a callback for one
// does not cover the other.
void ParloomSDKCallback::bindTransferCodeAndReLoginSuccess(const std::string& p) {
    Account("bindTransferCodeAndReLoginSuccess", p, &ParloomSDKUser::bindTransferCodeAndReLoginSuccess);
}
void ParloomSDKCallback::bindTransferCodeAndReLoginFail(const std::string& p) {
    Account("bindTransferCodeAndReLoginFail", p, &ParloomSDKUser::bindTransferCodeAndReLoginFail);
}

void ParloomSDKCallback::shareFacebookAsyncSuccess(const std::string&) {
    // The payload is unused and the lambda captures nothing, so one function object serves every
    // call; Post takes its own copy each time. The instance is looked up when the work runs.
    static const std::function<void()> work = [] {
        if (ParloomSDK::instance) ParloomSDK::instance->shareFacebookAsyncSuccess();
    };
    Post("shareFacebookAsyncSuccess", work);
}
void ParloomSDKCallback::shareFacebookAsyncFail(const std::string& p) {
    // Captures the payload by copy because parsing waits until the queue runs; the failure state
    // is read there, and a bad payload ends in the log without reaching shareFacebookAsyncFail on
    // the ParloomSDK object.
    Post("shareFacebookAsyncFail", [p] {
        auto state = State::FromJson(p);
        if (ParloomSDK::instance) ParloomSDK::instance->shareFacebookAsyncFail(state);
    });
}

}  // namespace Parloom

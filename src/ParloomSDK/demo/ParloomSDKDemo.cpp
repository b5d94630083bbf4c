/*
 * Draws a test panel, a log area above a scrolling column of buttons, and ties it to the service.
 * Start registers listeners and adds two loop hooks: one scrolls by touch, the other runs OnGUI,
 * which gets the buttons from Rows and runs the tapped action after the pass. Actions call
 * ParloomSDK, ParloomSDKAd or ParloomSDKUser, whose answers return as log lines through Writer.
 * Registered callbacks reach the panel through the shared holder self_, which OnDestroy empties,
 * while the hooks use the raw pointer and are removed there.
 */
#include "ParloomSDK/demo/ParloomSDKDemo.h"

#include <memory>

#include "Engine/Debug.h"
#include "Engine/Input.h"
#include "Engine/Loop.h"
#include "Engine/Renderer.h"
#include "Engine/UI/RectTransform.h"
#include "ParloomSDK/bean/CustomEvent.h"
#include "ParloomSDK/bridge/AdListeners.h"
#include "ParloomSDK/bridge/ParloomSDK.h"
#include "ParloomSDK/bridge/ParloomSDKAd.h"
#include "ParloomSDK/bridge/ParloomSDKUser.h"
#include "Platform/MainThreadDispatcher.h"
#include "Platform/NativeRuntime.h"

namespace Parloom {
namespace {

std::string Bool(bool b) {
    return b ? "True" : "False";
}

// Records are written by their field names; the session token never is.
std::string LoginJson(const LoginResult& r) {
    // Works on the serialised record, so a field added to LoginResult shows up in the log by
    // itself; a new field that must stay out needs its own erase.
    AnyMap j = AnyMap::parse(r.ToJson());
    j.erase("sessionToken");
    return j.dump();
}

// The code is kept for the chained calls but written masked.
std::string TransferJson(const GenerateTransferCodeResult& r) {
    // Replaces the value but leaves the key, so the line still shows that a code came back.
    AnyMap j = AnyMap::parse(r.ToJson());
    j["transferCode"] = ParloomSDKDemo::Masked(r.transferCode);
    return j.dump();
}

// Device and advertising identifiers: the panel shows them, the console log does not.
std::string StaticInfoForLog(const StaticInfo& info) {
    AnyMap j = AnyMap::parse(info.toJson());
    // Replaces just the keys that are present, so the line gains no fields the record lacks.
    for (const char* key : {"deviceid", "idfa", "uid", "idfv", "android_id"})
        if (j.contains(key)) j[key] = "(hidden)";
    return j.dump();
}

// Listeners and actions reach the panel through this holder, emptied when the panel goes, since
// the service keeps them for the run.
using Self = std::shared_ptr<ParloomSDKDemo*>;

// Copies share one holder, so they all fall silent together once OnDestroy nulls the pointer
// inside it. The first test covers a Writer without a holder, the second a panel that has gone.
struct Writer {
    Self demo;
    void operator()(const std::string& s) const {
        if (demo && *demo) (*demo)->log(s);
    }
};

// The Writer member is named log, so log(...) in the overrides is its call operator and not the
// panel's method. The listener therefore holds no direct pointer to the panel and may outlive it.
class DemoWebAdListener : public ParloomSDKWebAdListener {
public:
    explicit DemoWebAdListener(Self d) : log{d} {}
    void onWebAdClose() override { log("onWebAdClose - "); }
    void onWebAdLoaded() override { log("onWebAdLoaded - "); }
    void onWebAdLoadFailed(const std::string& m) override { log("onWebAdLoadFailed - " + m); }
    void onWebAdPlayFailed(const std::string& m) override { log("onWebAdPlayFailed - " + m); }
    void onWebAdPlayStart() override { log("onWebAdPlayStart - "); }
    void onWebAdReward(const std::string& m) override { log("onWebAdReward - " + m); }
    Writer log;
};

// The arguments are left unnamed and unused, so the lines tell which event came but not which ad
// it concerned.
class DemoAppOpenListener : public ParloomSDKAppOpenAdListener {
public:
    explicit DemoAppOpenListener(Self d) : log{d} {}
    void onAppOpenAdTimeout(const std::string&) override { log("appopen ad timeout"); }
    void onAppOpenAdShow(const std::string&, const CallbackInfo&) override { log("appopen ad show"); }
    void onAppOpenAdClose(const std::string&, const CallbackInfo&) override { log("appopen ad close"); }
    void onAppOpenAdClick(const std::string&, const CallbackInfo&) override { log("appopen ad click"); }
    void onAppOpenAdLoaded(const std::string&, const CallbackInfo&) override { log("appopen ad loaded"); }
    void onAppOpenAdLoadFailed(const std::string&, int32_t, const std::string&) override {
        log("appopen ad load failed");
    }
    Writer log;
};

// The reward arrives in onReward, an event apart from closing, so a close line by itself does not
// show that a reward was given.
class DemoRewardListener : public ParloomSDKRewardedVideoListener {
public:
    explicit DemoRewardListener(Self d) : log{d} {}
    void onRewardedVideoAdPlayStart(const std::string&, const CallbackInfo&) override { log("reward video start"); }
    void onRewardedVideoAdPlayFail(const std::string&, const std::string&, const std::string&) override {
        log("reward video play fail");
    }
    void onRewardedVideoAdPlayClicked(const std::string&, const CallbackInfo&) override { log("reward video click"); }
    void onRewardedVideoAdPlayClosed(const std::string&, const CallbackInfo&) override { log("reward video close"); }
    void onReward(const std::string&, const CallbackInfo&) override { log("give reward in onReward"); }
    void onRewardedVideoAdLoaded(const std::string&, const CallbackInfo&) override { log("reward video loaded"); }
    void onRewardedVideoAdLoadFailed(const std::string&, int32_t, const std::string&) override {
        log("reward video load failed");
    }
    Writer log;
};

// A play failure here carries string, int32_t, string, while the rewarded listener's takes three
// strings. The override keyword turns a mix-up of the two into a compile error.
class DemoInterListener : public ParloomSDKInterstitialAdListener {
public:
    explicit DemoInterListener(Self d) : log{d} {}
    void onInterstitialAdShow(const std::string&, const CallbackInfo&) override { log("Interstitial ad show"); }
    void onInterstitialAdClose(const std::string&, const CallbackInfo&) override { log("Interstitial close"); }
    void onInterstitialAdClick(const std::string&, const CallbackInfo&) override { log("Interstitial ad click"); }
    void onInterstitialAdLoaded(const std::string&, const CallbackInfo&) override { log("Interstitial ad loaded"); }
    void onInterstitialAdLoadFailed(const std::string&, int32_t, const std::string&) override {
        log("Interstitial ad loaded failed");
    }
    void onInterstitialAdPlayFail(const std::string&, int32_t, const std::string&) override {
        log("Interstitial ad play failed");
    }
    Writer log;
};

class DemoBannerListener : public ParloomSDKBannerAdListener {
public:
    explicit DemoBannerListener(Self d) : log{d} {}
    void onAdImpress(const std::string&, const CallbackInfo&) override { log("banner ad impress"); }
    void onAdClick(const std::string&, const CallbackInfo&) override { log("banner ad click"); }
    void onAdLoaded(const std::string&, const CallbackInfo&) override { log("banner ad loaded"); }
    void onAdLoadFailed(const std::string&, int32_t, const std::string&) override { log("banner ad load failed"); }
    Writer log;
};

// Counts as set only when the value is a JSON boolean that is true. A missing key, null, the
// number 1 or the string "true" gives false, and get is not reached for a value of another type.
bool UmpFlag(const AnyMap& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

// The panel receives s in either case; consoleText, when given, replaces it on the console alone.
// Nothing is trimmed here, because OnGUI cuts the list back at the start of its next pass.
void ParloomSDKDemo::log(const std::string& s, const std::optional<std::string>& consoleText) {
    Engine::Debug::Log(consoleText ? *consoleText : s);
    logs.push_back(s);
}

// For example, "abcdef" becomes "[6 characters, ends ef]". With fewer than two characters there is
// no tail and a dash stands in its place, which also keeps substr from being given a start before
// the text.
std::string ParloomSDKDemo::Masked(const std::string& secret) {
    std::string tail = secret.size() >= 2 ? secret.substr(secret.size() - 2) : std::string();
    return "[" + std::to_string(secret.size()) + " characters, ends " + (tail.empty() ? "-" : tail) + "]";
}

void ParloomSDKDemo::AttationInfoCallback(const AttributionInfo& info) {
    log("get Attribution  " + info.ToJson());
}

// First step of a chain: initialisation reports the game entry and asks for an automatic login,
// and the role login is uploaded once that login succeeds.
void ParloomSDKDemo::InitCallback(const InitSuccessResult& result) {
    log("sdk init success  " + result.ToJson() + " and test auto login");
    if (ParloomSDK::instance) ParloomSDK::instance->UploadIntoGame("s1", "server1", "n1", "name1");
    // Uses the same pair of slots as the "autologin" row. Tapping that row before this answer
    // arrives replaces these actions, and UploadRoleLogin is then not called from here.
    ParloomSDKUser::instance().autoLoginAsync(
        true,
        [w = Writer{self_}](const AutoLoginResult& r) {
            w("autologin success " + r.ToJson());
            if (ParloomSDK::instance) ParloomSDK::instance->UploadRoleLogin("s2", "server2", "n2", "name2");
        },
        [w = Writer{self_}](const State& s) { w("autologin fail " + s.ToJson()); });
}

void ParloomSDKDemo::AppJumpCallback(const std::optional<AnyMap>& dataDict) {
    // The loop below needs keys, so a missing value, an array and a plain value are all reported
    // as no data.
    if (!dataDict || !dataDict->is_object()) {
        log("app jump - (no data)");
        return;
    }
    // Strings are written bare because dump() would put them in quotes; other values appear in
    // their JSON form.
    for (auto it = dataDict->begin(); it != dataDict->end(); ++it)
        log("app jump - " + it.key() + ":" + (it->is_string() ? it->get<std::string>() : it->dump()));
}

// Gives layout units per screen pixel for each axis: with a layout width of 1000 and a screen
// width of 500, x is 2. Before Start has set the sizes, a factor of 1 avoids a division by zero.
Engine::Vector2 ParloomSDKDemo::Scale() const {
    if (screenWidth <= 0 || screenHeight <= 0) return {1, 1};
    return {static_cast<float>(Engine::kLayoutWidth) / static_cast<float>(screenWidth),
            static_cast<float>(Engine::kLayoutHeight) / static_cast<float>(screenHeight)};
}

// The order matters: the sizes and self_ are set first, since the listeners copy the holder and
// the hooks use the sizes.
void ParloomSDKDemo::Start() {
    const Engine::Vector2 px = Engine::UIScreen::PixelSize();
    // Without a usable pixel size the layout size is taken instead, which makes that axis's scale
    // 1.
    screenWidth = px.x > 0 ? static_cast<int>(px.x) : Engine::kLayoutWidth;
    screenHeight = px.y > 0 ? static_cast<int>(px.y) : Engine::kLayoutHeight;
    // The same fractions as in LayoutFor: a 1080 by 1920 screen gives buttons 540 wide and 147
    // high, as 1920 / 13 is cut down to a whole number.
    buttonWith = screenWidth / 2;
    buttonHeight = screenHeight / 13;
    btnScrollPosition = {0, 0};
    logScrollPosition = {0, 0};
    // The holder contains a pointer to the panel and does not own it. Callbacks copy the
    // shared_ptr, so the holder itself lives on after the panel, and they test the pointer inside.
    self_ = std::make_shared<ParloomSDKDemo*>(this);
    Self self = self_;
    if (ParloomSDK* sdk = ParloomSDK::instance) {
        sdk->SetAttributionInfoListener([self](const AttributionInfo& i) {
            if (*self) (*self)->AttationInfoCallback(i);
        });
        sdk->setInitSuccessDelegate([self](const InitSuccessResult& r) {
            if (*self) (*self)->InitCallback(r);
        });
        sdk->setAppJumpDelegate([self](const std::optional<AnyMap>& d) {
            if (*self) (*self)->AppJumpCallback(d);
        });
    }
    auto& ad = ParloomSDKAd::instance();
    // The flag that adds the web rows in Rows also decides whether their listener is registered.
    if (hasTestWeb) ad.SetparloomSDKWebAdListener(std::make_shared<DemoWebAdListener>(self));
    ad.SetParloomSDKAppOpenAdListener(std::make_shared<DemoAppOpenListener>(self));
    ad.SetParloomSDKRewardedVideoListener(std::make_shared<DemoRewardListener>(self));
    ad.SetParloomSDKInterstitialAdListener(std::make_shared<DemoInterListener>(self));
    ad.SetParloomSDKBannerAdListener(std::make_shared<DemoBannerListener>(self));
    ad.SetAdvertisingActiveListenter([w = Writer{self}](const std::string&) {
        w("try show appopen ad");
        ParloomSDKAd::instance().ShowAppOpenWithTimeout(5);
    });
    if (ParloomSDK* sdk = ParloomSDK::instance)
        sdk->getRemoteConfigAsync(
            [w = Writer{self}](const OnlineConfigResult& r) { w("get online config complete " + r.ToJson()); });

    // Touch scrolling once per frame; the GUI pass runs with the drawing.
    updateHook_ = Engine::Loop::Instance().AddHook(Engine::FramePhase::PostUpdate, [this](float) {
        // The pointer is in layout units, while the panel's sizes and scroll positions are in
        // screen pixels, hence the division. With a scale of 2, a layout x of 540 is pixel 270.
        const Engine::Vector2 scale = Scale();
        const Engine::Vector2 layout = Engine::Input::mousePosition();
        const Engine::Vector2 p{layout.x / scale.x, layout.y / scale.y};
        // On the frame of the press, the last stored point belongs to wherever the pointer was
        // before, so the difference would make the view jump. Scrolling therefore starts one frame
        // later, and the point below is stored on every frame, pressed or not.
        if (Engine::Input::GetMouseButton() && !Engine::Input::GetMouseButtonDown())
            ScrollBy(p - lastScrollPointer_, static_cast<float>(screenHeight) - p.y);
        lastScrollPointer_ = p;
    });
    // The pointer is read with the same scale that OnGUI hands to Begin, so taps and drawing
    // agree.
    renderHook_ =
        Engine::Loop::Instance().AddRenderHook([this](Engine::IRenderer& r) { OnGUI(&r, gui_.ReadPointer(Scale())); });
}

// Both hooks captured the raw panel pointer and must go before the object does. Emptying the
// holder then silences the callbacks the service still keeps; self_ is null if Start has not run.
void ParloomSDKDemo::OnDestroy() {
    Engine::Loop::Instance().RemoveHook(renderHook_);
    Engine::Loop::Instance().RemoveHook(updateHook_);
    if (self_) *self_ = nullptr;
}

// Gives button width, button height, the top of the first button and the step between rows. For
// 1080 by 1920 these are 540, 147, 480 + 5 + 147 + 10 = 642, and 157. The numbers must follow the
// arithmetic in OnGUI, which adds one step before it places the first button.
ParloomSDKDemo::ColumnLayout ParloomSDKDemo::LayoutFor(int width, int height) {
    const int bw = width / 2, bh = height / 13;
    return {bw, bh, height / 4 + 5 + bh + 10, bh + 10};
}

std::string ParloomSDKDemo::LogText() const {
    std::string text;
    // Walks backwards so that the newest line comes out on top of the log area.
    for (auto it = logs.rbegin(); it != logs.rend(); ++it) text += *it + "\n*************\n";
    return text;
}

// Takes the movement in screen pixels and sends it to one of the two views, chosen by where the
// pointer is now, not by where the drag began.
void ParloomSDKDemo::ScrollBy(Engine::Vector2 delta, float heightAboveBottom) {
    if (delta.x == 0 && delta.y == 0) return;
    // Pointer y grows downwards; a finger moving up is a positive vertical movement.
    const float up = -delta.y;
    // Splits the screen where the log area ends. At a height of 1920 the limit is 1440: a pointer
    // at y 600 is 1320 above the bottom and moves the buttons, while one at y 300 is 1620 above it
    // and moves the log.
    if (heightAboveBottom < static_cast<float>(3 * (screenHeight / 4))) {
        btnScrollPosition.y += up;
    } else {
        // The content follows the finger, so a move to the left, a negative delta, increases the
        // horizontal offset.
        logScrollPosition.x -= delta.x;
        logScrollPosition.y += up;
    }
    // Dragging back beyond the start of a view stops at offset 0.
    btnScrollPosition.y = std::max(0.0f, btnScrollPosition.y);
    logScrollPosition.x = std::max(0.0f, logScrollPosition.x);
    logScrollPosition.y = std::max(0.0f, logScrollPosition.y);
}

// One pass both draws and takes input. The log is first cut to maxLogsCount from the front, where
// the oldest lines are, so it can exceed that limit between passes. A null renderer is accepted
// here, and the background fill is then skipped.
void ParloomSDKDemo::OnGUI(Engine::IRenderer* renderer, const Engine::GuiPointer& pointer) {
    while (static_cast<int>(logs.size()) > maxLogsCount) logs.erase(logs.begin());
    const int W = screenWidth, H = screenHeight;
    Engine::GuiStyle logStyle;
    logStyle.fontSize = 30;
    logStyle.wordWrap = true;
    Engine::GuiStyle buttonStyle;
    buttonStyle.fontSize = 28;
    buttonStyle.centred = true;
    buttonStyle.wordWrap = true;

    // Begin and End enclose the whole pass, and each scroll view has to be closed before the next
    // one opens.
    gui_.Begin(renderer, Scale(), pointer);
    if (renderer)
        renderer->FillRect({0, 0, static_cast<float>(Engine::kLayoutWidth), static_cast<float>(Engine::kLayoutHeight)},
                           {0.08f, 0.09f, 0.12f, 1});
    // The log takes the top quarter of the screen, 480 of 1920 pixels, the same division ScrollBy
    // uses to pick a view.
    const float q = static_cast<float>(H / 4);
    gui_.BeginScrollView({5, 0, static_cast<float>(W - 5), q}, {5, 0, static_cast<float>(W - 10), 2000},
                         logScrollPosition);
    gui_.Label({5, 0, static_cast<float>(W - 15), 2000}, LogText(), logStyle);
    gui_.EndScrollView();

    const float top = static_cast<float>(H / 4 + 5);
    // The content height comes from the previous pass, because the height of the column is not
    // known until its rows have been placed.
    gui_.BeginScrollView({0, top, static_cast<float>(W), static_cast<float>(H - H / 4)},
                         {0, top, static_cast<float>(W), static_cast<float>(totalScrollHeight)}, btnScrollPosition);
    float y = top;
    // Stays empty when no button was tapped. The row list is a temporary that ends with the loop,
    // so the action is copied out of it here.
    std::function<void()> tapped;
    for (auto& row : Rows()) {
        // The step comes before the button, which places the first one a full row below the top of
        // the view.
        y += static_cast<float>(buttonHeight + 10);
        if (gui_.Button({0, y, static_cast<float>(buttonWith), static_cast<float>(buttonHeight)}, row.label,
                        buttonStyle))
            tapped = row.action;
    }
    gui_.EndScrollView();
    gui_.End();
    // Stored for the next pass; y is now the top of the last button, and the added 100 leaves room
    // below it.
    totalScrollHeight = static_cast<int>(y) + 100;
    // Run after the pass so a call that writes lines does not change what was just laid out.
    if (tapped) tapped();
}

// Called on every pass, so the rows pick up the current service pointer and flags each time.
// Building them must stay cheap and without effect: service requests belong inside the actions,
// which run on a tap.
std::vector<ParloomSDKDemo::Row> ParloomSDKDemo::Rows() {
    auto* sdk = ParloomSDK::instance;
    auto& ad = ParloomSDKAd::instance();
    auto& user = ParloomSDKUser::instance();
    // Rows can be asked for before Start has made the holder; a temporary one then points at this
    // panel.
    Writer w{self_ ? self_ : std::make_shared<ParloomSDKDemo*>(this)};
    std::vector<Row> rows;
    auto add = [&](std::string label, std::function<void()> fn) { rows.push_back({std::move(label), std::move(fn)}); };

    add("try launch or open AppStore", [this, sdk, w] {
        w("call try launch or open AppStore");
        AnyMap map = AnyMap::object();
        map["key_string"] = "value_string";
        map["key_int"] = 123;
        map["key_float"] = 123.5;
        // Without the service the call is skipped and the line shows 0.
        const int32_t result = sdk ? sdk->tryLaunchOrOpenAppStore(packageName, testActivityClass, map) : 0;
        w("result: " + std::to_string(result));
    });
    add("GetUMPParameters", [sdk, w] {
        w("call get ump parameters");
        // A missing or unreadable answer counts as no flags at all.
        AnyMap j = AnyMap::object();
        if (sdk)
            if (auto parsed = Json::ParseUntrusted(sdk->GetUMPParameters()); parsed && parsed->is_object()) j = *parsed;
        // Each flag is printed even when it is missing, so with no service or no readable answer
        // the panel shows six False lines.
        for (const char* key : {"isEuropean", "isGDPR", "canRequestAds", "canShowPersonalizedGoogleAds",
                                "canShowGoogleAds", "canShowLimitedGoogleAds"})
            w(std::string(key) + ": " + Bool(UmpFlag(j, key)));
    });
    add("IsPrivacyOptionsRequired", [sdk, w] {
        w("call IsPrivacyOptionsRequired");
        w("isRequired: " + Bool(sdk && sdk->IsPrivacyOptionsRequired()));
    });
    add("ShowPrivacyOptionsForm", [sdk, w] {
        w("call show privacy options form");
        if (sdk)
            sdk->ShowPrivacyOptionsForm([w](const State& s) {
                // One callback reports both outcomes, and the code tells them apart: 200 is taken
                // as success and any other value as failure.
                w(std::string(s.code == 200 ? "privacy options - success - " : "privacy options - failed - ") +
                  std::to_string(s.code) + " - " + s.msg);
            });
    });
    add("SetDebugGeography", [sdk, w] {
        if (sdk) sdk->SetDebugGeography(1);
        w("call SetDebugGeography");
    });
    add("logThirdEventWithCustomEvent", [sdk, w] {
        CustomEvent e;
        e.eventName = "eventName";
        e.partnerParameter = AnyMap{{"k1", "v1"}};
        e.revenue = AnyMap{{"k2", 0.1}};
        if (sdk) sdk->logThirdEventWithCustomEvent(&e);
        w("call logThirdEventWithCustomEvent");
    });
    if (hasTestWeb) {
        add("isWebAdReady", [&ad, w] { w("call is web ad ready: " + Bool(ad.IsWebAdReady())); });
        add("ShowUrl", [&ad, w] {
            ad.ShowUrl();
            w("call show url");
        });
    }
    add("showAppOpenAdWithTimeout", [&ad, w] {
        ad.ShowAppOpenWithTimeout(5);
        w("call show appopen ad");
    });
    add("hasReward", [&ad, w] { w("call hasRewardedVideo " + Bool(ad.HasReward(""))); });
    add("showRewardVideoAd", [&ad, w] {
        ad.ShowReward("");
        w("call showRewardVideoAd ");
    });
    add("hasReward no_google", [&ad, w] { w("call hasRewardedVideo no_google" + Bool(ad.HasReward("no_google"))); });
    add("showRewardVideoAd no_google", [&ad, w] {
        ad.ShowReward("no_google");
        w("call showRewardVideoAd no_google");
    });
    add("hasInterstitial", [&ad, w] { w("call hasInterstitial " + Bool(ad.HasInterstitial("")) + " "); });
    add("showInterstitialAd", [&ad, w] {
        ad.ShowInterstitial("");
        w("call showInterstitialAd ");
    });
    add("hasInterstitial no_google",
        [&ad, w] { w("call hasInterstitial no_google" + Bool(ad.HasInterstitial("no_google")) + " "); });
    add("showInterstitialAd no_google", [&ad, w] {
        ad.ShowInterstitial("no_google");
        w("call showInterstitialAd no_google");
    });
    add("set banner background color", [&ad, w] {
        ad.SetBannerBackgroundColor(0.5f, 0.2f, 0.8f, 1);
        w("set banner background color");
    });
    // One table yields the four banner rows, so a further position needs just another entry here.
    const std::pair<const char*, BannerPos> banners[] = {{"showBannerAd top", BannerPos::TOP},
                                                         {"showBannerAd bottom", BannerPos::BOTTOM},
                                                         {"showBannerAd top safe", BannerPos::SAFE_TOP},
                                                         {"showBannerAd bottom safe", BannerPos::SAFE_BOTTOM}};
    for (const auto& [label, pos] : banners) {
        // The safe variants write the same line as their plain counterparts; the position passed
        // to the service is what differs.
        const bool top = pos == BannerPos::TOP || pos == BannerPos::SAFE_TOP;
        // The position is captured by value because the table is local to Rows and gone by the
        // time the action runs.
        add(label, [&ad, w, pos, top] {
            ad.ShowOrReShowBanner(pos);
            w(top ? "call showBannerAd top" : "call showBannerAd bottom");
        });
    }
    add("hideBannerAd", [&ad, w] {
        ad.HideBanner();
        w("call dismissBannerAd ");
    });
    add("removeBannerAd", [&ad, w] {
        ad.RemoveBanner();
        w("call dismissBannerAd ");
    });
    add("testLog", [this, sdk, w] {
        StringMap m;
        m["paramA"] = "valueA";
        m["paramB"] = "valueB";
        if (sdk) sdk->Log(testLogEventName, &m);
        w("call testLog ");
    });
    // Shared by the ad event rows, which copy this closure. The parameters are copied into the map
    // during the call, so the braced lists need not outlive it. With no service the event is
    // dropped, and in either case no panel line is written.
    auto logEvent = [sdk](const char* name, std::initializer_list<std::pair<const char*, const char*>> params) {
        StringMap m;
        for (const auto& [k, v] : params) m[k] = v;
        if (sdk) sdk->Log(name, &m);
    };
    add("ad_load", [logEvent] {
        logEvent("ad_load", {{"mediationType", "xxx"}, {"unitId", "xxx"}, {"adtype", "xxx"}});
    });
    add("ad_load_fail", [logEvent] {
        logEvent("ad_load_fail",
                 {{"mediationType", "xxx"}, {"unitId", "xxx"}, {"adtype", "xxx"}, {"code", "0"}, {"message", "xxx"}});
    });
    add("ad_show", [logEvent] {
        logEvent("ad_show", {{"network_firm_id", "xxx"},
                             {"network_placement_id", "xxx"},
                             {"mediationType", "xxx"},
                             {"unitId", "xxx"},
                             {"adsource_id", "xxx"},
                             {"adtype", "xxx"},
                             {"revenue", "0.1"}});
    });
    add("ad_click", [logEvent] {
        logEvent("ad_click", {{"network_firm_id", "xxx"},
                              {"network_placement_id", "xxx"},
                              {"mediationType", "xxx"},
                              {"unitId", "xxx"},
                              {"adsource_id", "xxx"},
                              {"adtype", "xxx"}});
    });
    add("online", [sdk, w] {
        w("call online config");
        // A missing service and a missing list both end as "null", while a list without entries is
        // reported as size 0.
        auto list = sdk ? sdk->getRemoteConfigSync() : std::nullopt;
        w(list ? "get online config " + std::to_string(list->size()) : std::string("get online config null"));
    });
    add("print attribution info", [sdk, w] {
        auto info = sdk ? sdk->GetAttributionInfo() : std::nullopt;
        w(info ? "info " + info->ToJson() : std::string("info is null"));
    });
    // The status map is turned into JSON just to print it on one line.
    add("pring loadding status", [&ad, w] { w("info " + Json::FromStringMap(ad.GetLoadingStatusSummary()).dump()); });
    add("pring statics info", [this, sdk, w] {
        if (!sdk) {
            w("info is null");
            return;
        }
        const StaticInfo info = sdk->GetStaticInfo();
        // Calls the panel's own log instead of the Writer, because Writer passes a single text and
        // this row needs one for the panel and another, with identifiers hidden, for the console.
        log("info " + info.toJson(), "info " + StaticInfoForLog(info));
    });
    add("autologin", [&user, w] {
        user.autoLoginAsync(
            true, [w](const AutoLoginResult& r) { w("autologin success " + r.ToJson()); },
            [w](const State& s) { w("autologin fail " + s.ToJson()); });
    });
    add("check login", [&user, w] {
        user.checkLoginAsync([w](const CheckLoginResult& r) { w("check login success " + r.ToJson()); },
                             [w](const State& s) { w("check login fail " + s.ToJson()); });
    });
    // Drives the three groups of rows below, so an added login type appears under login, bind and
    // unbind alike.
    const std::pair<const char*, LOGIN_TYPE> kinds[] = {{"device", LOGIN_TYPE::DEVICE},
                                                        {"facebook", LOGIN_TYPE::FACEBOOK},
                                                        {"google play or game center", LOGIN_TYPE::GOOGLE_PLAY}};
    // The type is copied into the action, since the table does not outlive this function. The name
    // is needed for the label alone and is not captured.
    for (const auto& [name, type] : kinds)
        add(std::string("login with ") + name, [&user, w, type = type] {
            user.loginWithTypeAsync(
                type, [w](const LoginResult& r) { w("login success " + LoginJson(r)); },
                [w](const State& s) { w("login fail " + s.ToJson()); });
        });
    // Binding answers with a UserInfoResult rather than a LoginResult, so the record is written as
    // it is, without LoginJson.
    for (const auto& [name, type] : kinds)
        add(std::string("bind with ") + name, [&user, w, type = type] {
            user.bindWithTypeAsync(
                type, [w](const UserInfoResult& r) { w("bind success " + r.ToJson()); },
                [w](const State& s) { w("bind fail " + s.ToJson()); });
        });
    for (const auto& [name, type] : kinds)
        add(std::string("unbind with ") + name, [&user, w, type = type] {
            user.unbindWithTypeAsync(
                type, [w](const UserInfoResult& r) { w("unbind success " + r.ToJson()); },
                [w](const State& s) { w("unbind fail " + s.ToJson()); });
        });
    add("get accountid and token", [&user, w] {
        w("gameAccountId is " + std::to_string(user.getGameAccountId()));
        // Writes the length of the token, not the token itself; 0 means the string was empty.
        w("sessionToekn is " + std::to_string(user.getSessionToken().size()));
    });
    // The account id is read at once and written first; the remaining details come later through
    // the callbacks.
    add("get user info", [&user, w] {
        w("gameAccountId is " + std::to_string(user.getGameAccountId()));
        user.getUserInfoAsync([w](const UserInfoResult& r) { w("get user info success " + r.ToJson()); },
                              [w](const State& s) { w("get user info fail " + s.ToJson()); });
    });
    // Logout takes no callbacks, so this row writes nothing to the panel.
    add("logout", [&user] { user.Logout(); });
    add("signOut", [&user, w] {
        user.SignOut([w](const SignOutResult& r) { w("sign out success, " + r.ToJson()); },
                     [w](const State& s) { w("sign out failed, " + s.ToJson()); });
    });
    add("get bind transfer code", [&user, w] {
        user.GetBindTransferCode(
            [w](const GetBindTransferCodeResult& r) { w("get bind transfer code success, " + r.ToJson()); },
            [w](const State& s) { w("get bind transfer code fail, " + s.ToJson()); });
    });
    // A Writer can add lines but not set a member, so the success action below needs the holder
    // itself to store the code.
    Self self = self_;
    add("generate transfer code", [&user, w, self] {
        user.GenerateTransferCode(
            [w, self](const GenerateTransferCodeResult& r) {
                // The full code is kept because the two bind rows send it back; the line after it
                // writes the masked form. If the panel has gone by the time the answer comes, the
                // code is dropped.
                if (self && *self) (*self)->transferCode = r.transferCode;
                w("generate transfer code success, " + TransferJson(r));
            },
            [w](const State& s) { w("generate transfer code fail, " + s.ToJson()); });
    });
    add("bind transfer code", [this, &user, w] {
        // Needs a code from the "generate transfer code" row; without one the tap does nothing and
        // writes no line. The member is read at the time of the tap, so the latest code is used.
        if (!transferCode) return;
        user.BindTransferCode(
            *transferCode, [w](const BindTransferCodeResult& r) { w("bind transfer code success, " + r.ToJson()); },
            [w](const State& s) { w("bind transfer code fail, " + s.ToJson()); });
    });
    // Has the same need for a stored code as the row above, but the answer is a LoginResult and so
    // goes through LoginJson, which leaves the session token out.
    add("bind transfer code and relogin", [this, &user, w] {
        if (!transferCode) return;
        user.BindTransferCodeAndReLogin(
            *transferCode, [w](const LoginResult& r) { w("bind transfer code and relogin success, " + LoginJson(r)); },
            [w](const State& s) { w("bind transfer code and relogin fail, " + s.ToJson()); });
    });
    // Shares a link with no picture, hence the null image pointer; the next row does the reverse,
    // passing no link and a pointer to the bytes.
    add("share facebook url", [this, sdk, w] {
        w("share facebook url");
        if (sdk)
            sdk->shareFacebook(
                testWebAddress, nullptr, [w](const std::string&) { w("shareFacebook success "); },
                [w](const State& s) { w("shareFacebook  fail " + s.ToJson()); });
    });
    add("share facebook image", [sdk, w] {
        const std::string& text = SharePictureBase64();
        // Decoded anew on each tap. The vector belongs to this action, so the pointer given to
        // shareFacebook is valid during that call and not afterwards.
        const std::vector<uint8_t> bytes = DecodeBase64(text);
        w("share facebook image bytes-length:" + std::to_string(bytes.size()) +
          "; base64String-length: " + std::to_string(text.size()));
        if (sdk)
            sdk->shareFacebook(
                std::nullopt, &bytes, [w](const std::string&) { w("shareFacebook success "); },
                [w](const State& s) { w("shareFacebook  fail " + s.ToJson()); });
    });
    return rows;
}

// The adjacent literals are joined into one string with nothing between them, so the places where
// the source breaks the text have no meaning. It is built once, on first use, and callers share it
// by reference.
const std::string& ParloomSDKDemo::SharePictureBase64() {
    // A 32 x 17 PNG of our own: a blue-green gradient with a gold dot.
    static const std::string text =
        "iVBORw0KGgoAAAANSUhEUgAAACAAAAARCAYAAAC8XK78AAAClElEQVR42o3UoY+"
        "caBjA4f45VadwnMGhcJhDFUUNqSFpMmKTMTtqR82qWTPJCpJNMIsqippSQ1KBwqFw6DN3D+IuuYrbikd8ed/"
        "k+4kv37v3f3z76zcCQiJiElIycgpKKg4cOXHmwpUbNQ0tHT0DIxMzCysb795/"
        "EEBASERMQkpGTkFJxYEjJ85cuHKjpqGlo2dgZGJmYWX7sAd8FEBASERMQkpGTkFJxYEjJ85cuHKjpqGlo2dgZGJmYWX7uAd8EkBASERMQkpGTk"
        "FJxYEjJ85cuHKjpqGlo2dgZGJmYWX7tAd8FkBASERMQkpGTkFJxYEjf377/V9X5xs1DS0dPQMjEzMLK9vnPeBOAAEhETEJKRk5BSXV3X8v/"
        "llt3tDS0TMwMjGzsLLd7QH3AggIiYhJSMnIKSip7t8IMG9o6egZGJmYWVjZ7veABwEEhETEJKRk5BSUD/9/"
        "+T8aey0dPQMjEzMLK9vDHvAogICQiJiElIycgvLxFwPstXT0DIxMzCysbI97wJMAAkIiYhJSMnIKyqdfDLDX0tEzMDIxs7CyPe0BzwIICImISU"
        "jJyCkoqZ7feAPmDS0dPQMjEzMLK9vzHvAigICQiJiElIycgpLq5Y0A84aWjp6BkYmZhZXtZQ94FUBASERMQkpGTkFJxYHj60//"
        "gPONmoaWjp6BkYmZhZXtdQ/4IoCAkIiYhJSMnIKSigNHTpy5cOVGTUNLR8/AyMTMwsr2ZQ/4KoCAkIiYhJSMnIKSigNHTpy5cOVGTUNLR8/"
        "AyMTMwsr2dQ/4LoCAkIiYhJSMnIKSigNHTpy5cOVGTUNLR8/AyMTMwsr2fQ/4IYCAkIiYhJSMnIKSigNHTpy5cOVGTUNLR8/"
        "AyMTMwsrG3+W2Mik6g9L9AAAAAElFTkSuQmCC";
    return text;
}

// Collects six bits per character and emits a byte whenever eight are ready. For "TWFu", T (19)
// and W (22) make 1238 with 12 bits; shifting out 4 gives 77, "M". F brings the count to 10 and
// yields 97, "a", and u completes 110, "n".
std::vector<uint8_t> ParloomSDKDemo::DecodeBase64(const std::string& text) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        // Marks a character outside the alphabet. The loop skips those, so line breaks in the text
        // do no harm.
        return -1;
    };
    std::vector<uint8_t> out;
    uint32_t buffer = 0;
    int bits = 0;
    for (char c : text) {
        // Padding ends the data, and fewer than eight leftover bits are dropped: "TQ==" gives the
        // single byte 77, with 4 bits unused.
        if (c == '=') break;
        const int v = value(c);
        if (v < 0) continue;
        // The buffer is not cleared between bytes. Old bits move up and fall off the top, which is
        // well defined for an unsigned type, and at most the lowest 12 bits are in use.
        buffer = (buffer << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            // The shift brings the oldest eight unread bits to the bottom, and the mask removes
            // those already emitted.
            out.push_back(static_cast<uint8_t>((buffer >> bits) & 0xFF));
        }
    }
    return out;
}

// Builds the scene in order of need: the scenario is loaded before any object exists, the queue
// that carries native answers comes before the service, and the panel comes last because its Start
// looks for ParloomSDK::instance and skips the service delegates when that is null.
void BuildServicePanelScene() {
    Platform::NativeRuntime::Instance().LoadScenarioFromDataDir();
    auto* queue = Engine::GameObject::Create("MainThreadDispatcher");
    queue->AddComponent<Platform::NativeMessagePump>();
    queue->AddComponent<Platform::MainThreadDispatcher>();
    Engine::GameObject::Create("ParloomSDK")->AddComponent<ParloomSDK>();
    Engine::GameObject::Create("ParloomSDKDemo")->AddComponent<ParloomSDKDemo>();
}

}  // namespace Parloom

// The callback receiver: every message name reaches its slot once, ad messages within the call and
// the rest at the queue's next pass; bad names and payloads are dropped without stopping the next.
#include <vector>

#include "ParloomSDK/BridgeFixture.h"
#include "ParloomSDK/bridge/ParloomSDK.h"
#include "ParloomSDK/bridge/ParloomSDKCallback.h"

using namespace Parloom;

namespace {
// The shared record of what arrived, in order, written by the Recorder and by the lambdas set in
// SetUp. It is global because both need it, so it must be cleared before each check; entries left
// over would show up as extra calls.
std::vector<std::string> heard;

// One object implements the five ad listener interfaces, so the same recorder can sit in all five
// slots. Each method writes its own name into the entry, which shows a message routed to the wrong
// method.
struct Recorder : ParloomSDKRewardedVideoListener,
                  ParloomSDKInterstitialAdListener,
                  ParloomSDKBannerAdListener,
                  ParloomSDKAppOpenAdListener,
                  ParloomSDKWebAdListener {
    // Writes the unit id and the placement id, so the INFO payload gives "onReward(u1,p1)". The
    // other callback fields, such as revenue and network, are not compared by these tests.
    static void Info(const char* n, const std::string& u, const CallbackInfo& c) {
        heard.push_back(std::string(n) + "(" + u + "," + c.placementId + ")");
    }
    // For failures with a numeric code: the FAIL payload gives "onAdLoadFailed(u1,7,m)".
    static void Fail(const char* n, const std::string& u, int32_t code, const std::string& m) {
        heard.push_back(std::string(n) + "(" + u + "," + std::to_string(code) + "," + m + ")");
    }
    void onRewardedVideoAdPlayStart(const std::string& u, const CallbackInfo& c) override {
        Info("onRewardedVideoAdPlayStart", u, c);
    }
    // The code is a string here, unlike in the other failure callbacks, so Fail cannot be used.
    // The message differs as well: its payload has the keys code and message, where FAIL has
    // errorCode and errorMsg.
    void onRewardedVideoAdPlayFail(const std::string& u, const std::string& code, const std::string& m) override {
        heard.push_back("onRewardedVideoAdPlayFail(" + u + "," + code + "," + m + ")");
    }
    void onRewardedVideoAdPlayClosed(const std::string& u, const CallbackInfo& c) override {
        Info("onRewardedVideoAdPlayClosed", u, c);
    }
    void onRewardedVideoAdPlayClicked(const std::string& u, const CallbackInfo& c) override {
        Info("onRewardedVideoAdPlayClicked", u, c);
    }
    void onRewardedVideoAdLoaded(const std::string& u, const CallbackInfo& c) override {
        Info("onRewardedVideoAdLoaded", u, c);
    }
    void onRewardedVideoAdLoadFailed(const std::string& u, int32_t e, const std::string& m) override {
        Fail("onRewardedVideoAdLoadFailed", u, e, m);
    }
    void onReward(const std::string& u, const CallbackInfo& c) override { Info("onReward", u, c); }
    void onInterstitialAdShow(const std::string& u, const CallbackInfo& c) override {
        Info("onInterstitialAdShow", u, c);
    }
    void onInterstitialAdClose(const std::string& u, const CallbackInfo& c) override {
        Info("onInterstitialAdClose", u, c);
    }
    void onInterstitialAdClick(const std::string& u, const CallbackInfo& c) override {
        Info("onInterstitialAdClick", u, c);
    }
    void onInterstitialAdLoaded(const std::string& u, const CallbackInfo& c) override {
        Info("onInterstitialAdLoaded", u, c);
    }
    void onInterstitialAdLoadFailed(const std::string& u, int32_t e, const std::string& m) override {
        Fail("onInterstitialAdLoadFailed", u, e, m);
    }
    void onInterstitialAdPlayFail(const std::string& u, int32_t e, const std::string& m) override {
        Fail("onInterstitialAdPlayFail", u, e, m);
    }
    void onAdImpress(const std::string& u, const CallbackInfo& c) override { Info("onAdImpress", u, c); }
    void onAdClick(const std::string& u, const CallbackInfo& c) override { Info("onAdClick", u, c); }
    void onAdLoaded(const std::string& u, const CallbackInfo& c) override { Info("onAdLoaded", u, c); }
    void onAdLoadFailed(const std::string& u, int32_t e, const std::string& m) override {
        Fail("onAdLoadFailed", u, e, m);
    }
    // Gets the unit id alone, although the test sends the full INFO payload with this message.
    void onAppOpenAdTimeout(const std::string& u) override { heard.push_back("onAppOpenAdTimeout(" + u + ")"); }
    void onAppOpenAdShow(const std::string& u, const CallbackInfo& c) override { Info("onAppOpenAdShow", u, c); }
    void onAppOpenAdClose(const std::string& u, const CallbackInfo& c) override { Info("onAppOpenAdClose", u, c); }
    void onAppOpenAdClick(const std::string& u, const CallbackInfo& c) override { Info("onAppOpenAdClick", u, c); }
    void onAppOpenAdLoaded(const std::string& u, const CallbackInfo& c) override { Info("onAppOpenAdLoaded", u, c); }
    void onAppOpenAdLoadFailed(const std::string& u, int32_t e, const std::string& m) override {
        Fail("onAppOpenAdLoadFailed", u, e, m);
    }
    // Web ad callbacks carry no unit id. Where they have text, it is the raw payload, not a field
    // read from JSON: the payload "e1" arrives as "e1".
    void onWebAdLoaded() override { heard.push_back("onWebAdLoaded()"); }
    void onWebAdLoadFailed(const std::string& m) override { heard.push_back("onWebAdLoadFailed(" + m + ")"); }
    void onWebAdClose() override { heard.push_back("onWebAdClose()"); }
    void onWebAdPlayStart() override { heard.push_back("onWebAdPlayStart()"); }
    void onWebAdPlayFailed(const std::string& m) override { heard.push_back("onWebAdPlayFailed(" + m + ")"); }
    void onWebAdReward(const std::string& m) override { heard.push_back("onWebAdReward(" + m + ")"); }
};

// The payload shared by the ad messages that report an ad event. Its u1 and p1 are the values the
// expected entries show.
const std::string INFO =
    R"({"unitId":"u1","callbackInfo":{"revenue":0.5,"network":"n","placementId":"p1","adsourceId":"s"}})";
// The errorCode is a JSON number. The test for bad payloads sends the same key with text and
// expects the message to be dropped.
const std::string FAIL = R"({"unitId":"u1","errorCode":7,"errorMsg":"m"})";
const std::string STATE = R"({"code":9,"msg":"nope"})";
// The account id needs more than 32 bits, so the autoLoginSuccess row also shows that it is read
// without being cut.
const std::string ACCOUNT =
    R"({"gameId":"g","gameAccountId":4294967297001,"saveGameId":"sg","saveId":2,"loginType":"DEVICE","isNew":true})";
// The session token is a marker text that the end of the table test searches for in the log.
const std::string LOGIN =
    R"({"gameAccountId":5,"saveGameId":"sg","saveId":2,"loginType":"DEVICE","sessionToken":"TOKEN-SECRET","isNew":false})";
// One linked login is needed: the bind row expects a count of 1, and the user info handler reads
// the first entry's nickname.
const std::string USER =
    R"({"gameId":"g","gameAccountId":5,"saveGameId":"sg","saveId":2,"loginInfo":[{"platform":"GOOGLE_PLAY","hasLinked":true,"uniqeId":"x","iconUrl":"","nickName":"N"}]})";
const std::string CODE = R"({"gameId":"g","gameAccountId":5})";

// One row of the message table: the name and payload as the library sends them, and the one entry
// they must leave in heard.
struct MessageCase {
    const char* message;
    std::string payload;
    // Empty means the name is known but nothing is called, as for onAppOpenAdPlayFail.
    std::string expected;
    // True when the handler must wait for the queue, false when it must already have run once the
    // message is delivered.
    bool posted;
};
}  // namespace

// Fills every slot the tests look at, so that a message which reaches nothing, or the wrong slot,
// shows in heard. The tests then send messages as the library would, deliver them, and run the
// queue for the posted ones.
class CallbackReceiverTest : public BridgeFixture {
protected:
    void SetUp() override {
        BridgeFixture::SetUp();
        heard.clear();
        // A fresh recorder for each test. It is held by a shared_ptr, which the fixture and the
        // listener slots share.
        recorder = std::make_shared<Recorder>();
        auto& ad = ParloomSDKAd::instance();
        ad.SetParloomSDKRewardedVideoListener(recorder);
        ad.SetParloomSDKInterstitialAdListener(recorder);
        ad.SetParloomSDKBannerAdListener(recorder);
        ad.SetParloomSDKAppOpenAdListener(recorder);
        ad.SetparloomSDKWebAdListener(recorder);
        ad.SetAdvertisingActiveListenter([](const std::string& m) { heard.push_back("adActive(" + m + ")"); });
        // The receiver must exist before the messages are delivered at the end of this method,
        // since a message without a receiver is dropped.
        MakeReceiver();
        sdk = Engine::GameObject::Create("ParloomSDK")->AddComponent<ParloomSDK>();
        sdk->initSuccessDelegate = [](const InitSuccessResult& r) { heard.push_back("init(" + r.msg + ")"); };
        // The jump data is optional. Writing "null" for a missing value keeps it apart from an
        // empty object, which would be written as {}.
        sdk->appJumpDelegate = [](const std::optional<AnyMap>& m) {
            heard.push_back("appJump(" + (m ? m->dump() : std::string("null")) + ")");
        };
        sdk->showPrivacyOptionsFormDelegate = [](const State& s) {
            heard.push_back("privacy(" + std::to_string(s.code) + ")");
        };
        // Unlike the delegates around it, this callback is handed over through a request. It stays
        // pending until onlineConfigComplete arrives, and the entry shows the number of config
        // items received.
        sdk->getRemoteConfigAsync(
            [](const OnlineConfigResult& r) { heard.push_back("remote(" + std::to_string(r.data.size()) + ")"); });
        sdk->shareFacebookAsyncSuccessAction = [](const std::string& s) { heard.push_back("share(" + s + ")"); };
        sdk->shareFacebookAsyncFailAction = [](const State& s) {
            heard.push_back("shareFail(" + std::to_string(s.code) + ")");
        };
        AttributionHelper::GetInstance().SetAttributionInfoListener(
            [](const AttributionInfo& a) { heard.push_back("attribution(" + a.attrid + ")"); });
        auto& u = ParloomSDKUser::instance();
        // Builds the handler for a failure slot from its name. The inner lambda copies the pointer
        // n, which stays valid after SetUp returns because the names passed in are string
        // literals.
        auto st = [](const char* n) {
            return [n](const State& s) { heard.push_back(std::string(n) + "(" + std::to_string(s.code) + ")"); };
        };
        u.signOutSuccess = [](const SignOutResult& r) {
            heard.push_back("signOutSuccess(" + std::to_string(r.code) + ")");
        };
        u.signOutFailed = st("signOutFailed");
        u.autoLoginAsyncSuccess = [](const AutoLoginResult& r) {
            heard.push_back("autoLoginAsyncSuccess(" + std::to_string(r.gameAccountId) + ")");
        };
        u.autoLoginAsyncFail = st("autoLoginAsyncFail");
        u.checkLoginAsyncSuccess = [](const CheckLoginResult& r) {
            heard.push_back("checkLoginAsyncSuccess(" + r.gameId + ")");
        };
        u.checkLoginAsyncFail = st("checkLoginAsyncFail");
        u.loginWithTypeAsyncSuccess = [](const LoginResult& r) {
            heard.push_back("loginWithTypeAsyncSuccess(" + r.loginType + ")");
        };
        u.loginWithTypeAsyncFail = st("loginWithTypeAsyncFail");
        u.bindWithTypeAsyncSuccess = [](const UserInfoResult& r) {
            heard.push_back("bindWithTypeAsyncSuccess(" + std::to_string(r.loginInfo.size()) + ")");
        };
        u.bindWithTypeAsyncFail = st("bindWithTypeAsyncFail");
        u.unbindWithTypeAsyncSuccess = [](const UserInfoResult& r) {
            heard.push_back("unbindWithTypeAsyncSuccess(" + r.gameId + ")");
        };
        u.unbindWithTypeAsyncFail = st("unbindWithTypeAsyncFail");
        // at(0) throws on an empty list, so a payload sent to this slot must hold at least one
        // login.
        u.getUserInfoAsyncSuccess = [](const UserInfoResult& r) {
            heard.push_back("getUserInfoAsyncSuccess(" + r.loginInfo.at(0).nickName + ")");
        };
        u.getUserInfoAsyncFail = st("getUserInfoAsyncFail");
        u.getBindTransferCodeSuccess = [](const GetBindTransferCodeResult& r) {
            heard.push_back("getBindTransferCodeSuccess(" + r.gameId + ")");
        };
        u.getBindTransferCodeFail = st("getBindTransferCodeFail");
        u.generateTransferCodeSuccess = [](const GenerateTransferCodeResult& r) {
            heard.push_back("generateTransferCodeSuccess(" + r.transferCode + ")");
        };
        u.generateTransferCodeFail = st("generateTransferCodeFail");
        u.bindTransferCodeSuccess = [](const BindTransferCodeResult& r) {
            heard.push_back("bindTransferCodeSuccess(" + r.gameId + ")");
        };
        u.bindTransferCodeFail = st("bindTransferCodeFail");
        u.bindTransferCodeAndReLoginSuccess = [](const LoginResult& r) {
            heard.push_back("bindTransferCodeAndReLoginSuccess(" + std::to_string(r.gameAccountId) + ")");
        };
        u.bindTransferCodeAndReLoginFail = st("bindTransferCodeAndReLoginFail");
        // Setting the web-ad listener made the library report a loaded web ad.
        Deliver();
        // Drops the report just delivered, so that tests start with an empty record and do not
        // count an onWebAdLoaded they never sent.
        heard.clear();
        Native().ClearCalls();
    }
    // The fixture's own share of the listener. One test gives it up to leave the slots as the only
    // holders.
    std::shared_ptr<Recorder> recorder;
    // Kept as a raw pointer to the component so that a test can read hasInit after the init
    // message.
    ParloomSDK* sdk = nullptr;
};

// Runs each message name through the receiver and checks three things: the right slot is called,
// at the right time, and once.
TEST_F(CallbackReceiverTest, EveryMessageNameReachesItsSlotOnce) {
    // The last column is the timing rule. Ad messages run within delivery, and so does
    // onlineConfigComplete, although it is no ad message. Init, app jump, attribution, privacy,
    // account and share results wait for the queue. Moving a message from one group to the other
    // changes when game code sees it, and must be changed here too.
    const std::vector<MessageCase> cases = {
        {"onWebAdLoaded", "", "onWebAdLoaded()", false},
        {"onWebAdLoadFailed", "e1", "onWebAdLoadFailed(e1)", false},
        {"onWebAdClose", "", "onWebAdClose()", false},
        {"onWebAdPlayStart", "", "onWebAdPlayStart()", false},
        {"onWebAdPlayFailed", "e2", "onWebAdPlayFailed(e2)", false},
        {"onWebAdReward", "r", "onWebAdReward(r)", false},
        {"onAdActive", "m", "adActive(m)", false},
        {"onAdImpress", INFO, "onAdImpress(u1,p1)", false},
        {"onAdClick", INFO, "onAdClick(u1,p1)", false},
        {"onAdLoaded", INFO, "onAdLoaded(u1,p1)", false},
        {"onAdLoadFailed", FAIL, "onAdLoadFailed(u1,7,m)", false},
        {"onAppOpenAdTimeout", INFO, "onAppOpenAdTimeout(u1)", false},
        {"onAppOpenAdShow", INFO, "onAppOpenAdShow(u1,p1)", false},
        {"onAppOpenAdClose", INFO, "onAppOpenAdClose(u1,p1)", false},
        {"onAppOpenAdClick", INFO, "onAppOpenAdClick(u1,p1)", false},
        {"onAppOpenAdLoaded", INFO, "onAppOpenAdLoaded(u1,p1)", false},
        {"onAppOpenAdPlayFail", "oops", "", false},
        {"onAppOpenAdLoadFailed", FAIL, "onAppOpenAdLoadFailed(u1,7,m)", false},
        {"onInterstitialAdShow", INFO, "onInterstitialAdShow(u1,p1)", false},
        {"onInterstitialAdClose", INFO, "onInterstitialAdClose(u1,p1)", false},
        {"onInterstitialAdClick", INFO, "onInterstitialAdClick(u1,p1)", false},
        {"onInterstitialAdLoaded", INFO, "onInterstitialAdLoaded(u1,p1)", false},
        {"onInterstitialAdLoadFailed", FAIL, "onInterstitialAdLoadFailed(u1,7,m)", false},
        {"onInterstitialAdPlayFail", FAIL, "onInterstitialAdPlayFail(u1,7,m)", false},
        {"onRewardedVideoAdPlayStart", INFO, "onRewardedVideoAdPlayStart(u1,p1)", false},
        {"onRewardedVideoAdPlayClosed", INFO, "onRewardedVideoAdPlayClosed(u1,p1)", false},
        {"onRewardedVideoAdPlayClicked", INFO, "onRewardedVideoAdPlayClicked(u1,p1)", false},
        {"onRewardedVideoAdLoaded", INFO, "onRewardedVideoAdLoaded(u1,p1)", false},
        {"onReward", INFO, "onReward(u1,p1)", false},
        {"onRewardedVideoAdPlayFail", R"({"unitId":"u1","code":"3","message":"m"})",
         "onRewardedVideoAdPlayFail(u1,3,m)", false},
        {"onRewardedVideoAdLoadFailed", FAIL, "onRewardedVideoAdLoadFailed(u1,7,m)", false},
        {"onlineConfigComplete", R"({"isSuccess":true,"data":[{"key":"k","value":"v"}]})", "remote(1)", false},
        {"sdkInitSuccess", R"({"isSuccess":true,"msg":"ok"})", "init(ok)", true},
        {"onAppJumpCallback", R"({"from":"other","n":3})", R"(appJump({"from":"other","n":3}))", true},
        {"setAttributionInfo", R"({"attrid":"a1","network":"net"})", "attribution(a1)", true},
        {"onShowPrivacyOptionsForm", STATE, "privacy(9)", true},
        {"onSignOutSuccess", R"({"code":0,"msg":"ok"})", "signOutSuccess(0)", true},
        {"onSignOutFailed", STATE, "signOutFailed(9)", true},
        {"autoLoginSuccess", ACCOUNT, "autoLoginAsyncSuccess(4294967297001)", true},
        {"autoLoginFail", STATE, "autoLoginAsyncFail(9)", true},
        {"checkLoginSuccess", ACCOUNT, "checkLoginAsyncSuccess(g)", true},
        {"checkLoginFail", STATE, "checkLoginAsyncFail(9)", true},
        {"loginWithTypeAsyncSuccess", LOGIN, "loginWithTypeAsyncSuccess(DEVICE)", true},
        {"loginWithTypeAsyncFail", STATE, "loginWithTypeAsyncFail(9)", true},
        {"bindWithTypeAsyncSuccess", USER, "bindWithTypeAsyncSuccess(1)", true},
        {"bindWithTypeAsyncFail", STATE, "bindWithTypeAsyncFail(9)", true},
        {"unbindWithTypeAsyncSuccess", USER, "unbindWithTypeAsyncSuccess(g)", true},
        {"unbindWithTypeAsyncFail", STATE, "unbindWithTypeAsyncFail(9)", true},
        {"getUserInfoAsyncSuccess", USER, "getUserInfoAsyncSuccess(N)", true},
        {"getUserInfoAsyncFail", STATE, "getUserInfoAsyncFail(9)", true},
        {"getBindTransferCodeSuccess", CODE, "getBindTransferCodeSuccess(g)", true},
        {"getBindTransferCodeFail", STATE, "getBindTransferCodeFail(9)", true},
        {"generateTransferCodeSuccess", R"({"transferCode":"XFER-SECRET"})", "generateTransferCodeSuccess(XFER-SECRET)",
         true},
        {"generateTransferCodeFail", STATE, "generateTransferCodeFail(9)", true},
        {"bindTransferCodeSuccess", CODE, "bindTransferCodeSuccess(g)", true},
        {"bindTransferCodeFail", STATE, "bindTransferCodeFail(9)", true},
        {"bindTransferCodeAndReLoginSuccess", LOGIN, "bindTransferCodeAndReLoginSuccess(5)", true},
        {"bindTransferCodeAndReLoginFail", STATE, "bindTransferCodeAndReLoginFail(9)", true},
        {"shareFacebookAsyncSuccess", "", "share(success)", true},
        {"shareFacebookAsyncFail", STATE, "shareFail(9)", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Needed for the row that expects no entry: without this check, a known name that calls
        // nothing would look the same as an unknown name.
        EXPECT_TRUE(ParloomSDKCallback::Handles(c.message));
        heard.clear();
        Send(c.message, c.payload);
        Deliver();
        // Holds one entry or none, so comparing whole vectors catches both a missing call and an
        // additional one.
        std::vector<std::string> want;
        if (!c.expected.empty()) want.push_back(c.expected);
        // For posted rows heard must still be empty after delivery; the handler runs only in the
        // queue pass that follows. Rows that are not posted skip this pass, so their entry has to
        // be there already.
        if (c.posted) {
            EXPECT_TRUE(heard.empty()) << "posted work ran within the call";
            RunQueue();
        }
        EXPECT_EQ(heard, want);
        // A second pass must add nothing. This catches work left in the queue after it ran, and a
        // direct message that was also posted.
        RunQueue();
        EXPECT_EQ(heard, want) << "ran twice";
    }
    // Secrets carried by account answers never reach the console.
    EXPECT_FALSE(AnyLineContains("TOKEN-SECRET"));
    EXPECT_FALSE(AnyLineContains("XFER-SECRET"));
    // Ad payloads, in contrast, are logged whole.
    EXPECT_TRUE(Logged("ParloomSDKCallback onReward " + INFO));
    // A message without a payload is still logged, with nothing after the dash.
    EXPECT_TRUE(Logged("ParloomSDKCallback onWebAdLoaded - "));
    EXPECT_TRUE(Logged("ParloomSDKCallback onAdActive ----- m;"));
}

// Sends five bad messages before one good one, in a single delivery. Each must be dropped on its
// own, so that the last still reaches its slot.
TEST_F(CallbackReceiverTest, BadNamesAndPayloadsAreDroppedAndTheNextMessageStillArrives) {
    Send("noSuchMessage", "{}");
    Send("onReward", "not json");
    // Valid JSON with the wrong type: text where the code must be a number. The message is
    // dropped, and the listener is not called with a default code.
    Send("onAdLoadFailed", R"({"unitId":"u1","errorCode":"seven"})");
    Send("autoLoginSuccess", R"({"gameAccountId":"many"})");
    // The brackets are balanced, so this is well-formed JSON, 300 levels deep. It must be refused
    // as unreadable like the others, without bringing down the reader.
    Send("onReward", std::string(300, '[') + std::string(300, ']'));
    Send("onReward", INFO);
    Deliver();
    RunQueue();
    EXPECT_EQ(heard, std::vector<std::string>{"onReward(u1,p1)"});
    EXPECT_TRUE(Logged("unknown message 'noSuchMessage' dropped"));
    // The unknown name has its own log line, so four remain here: two onReward payloads, one
    // onAdLoadFailed and one autoLoginSuccess.
    EXPECT_EQ(log->Count("unreadable payload dropped"), 4u);
}

// Init is sent first but heard last, because it waits in the queue while the reward runs within
// delivery. Code that handles ad callbacks therefore cannot count on init having been reported,
// even if the library sent it earlier.
TEST_F(CallbackReceiverTest, AdMessagesRunWithinTheCallWhileInitWaitsForTheQueue) {
    Send("sdkInitSuccess", R"({"isSuccess":true,"msg":"ok"})");
    Send("onReward", INFO);
    Deliver();
    EXPECT_EQ(heard, std::vector<std::string>{"onReward(u1,p1)"});
    RunQueue();
    EXPECT_EQ(heard, (std::vector<std::string>{"onReward(u1,p1)", "init(ok)"}));
    // Checked after the queue pass, when the init message has been handled.
    EXPECT_TRUE(sdk->hasInit);
}

// Bad jump data is treated differently from other bad payloads: the message is not dropped, and
// the delegate is called with no value.
TEST_F(CallbackReceiverTest, AppJumpDataThatIsNotAnObjectArrivesAsNothing) {
    // In order: an array, a number, empty text, an object that breaks off, and 100 opening braces
    // that are never closed. None of them is a complete object, so each must arrive as null.
    for (const std::string& payload : std::vector<std::string>{"[1,2]", "42", "", "{\"a\":", std::string(100, '{')}) {
        heard.clear();
        Send("onAppJumpCallback", payload);
        Deliver();
        RunQueue();
        EXPECT_EQ(heard, std::vector<std::string>{"appJump(null)"}) << payload;
    }
    // Control characters in outside text do not reach the console as they are.
    Send("onAppJumpCallback", "{\"x\":\"line\\n\"}\nforged line");
    Deliver();
    RunQueue();
    // Checks each entry in the log, not just the one for this message, so a raw line break in any
    // text logged so far fails the test.
    for (auto& e : log->Entries()) EXPECT_EQ(e.message.find('\n'), std::string::npos);
}

// Follows three places that can differ: the listener, the record cached in memory, and the record
// stored for the next run.
TEST_F(CallbackReceiverTest, AttributionIsStoredAndOutlivesTheRun) {
    Send("setAttributionInfo", R"({"attrid":"a1","network":"net"})");
    Send("setAttributionInfo", R"({"attrid":"a2"})");
    Deliver();
    RunQueue();
    EXPECT_EQ(heard, std::vector<std::string>{"attribution(a1)"});  // the listener hears it once
    // The second report does not reach the listener, but it does replace the cached record: a1 was
    // heard, and a2 is what a caller now reads.
    EXPECT_EQ(AttributionHelper::GetInstance().GetAttributionInfo()->attrid, "a2");

    // A blank report stores nothing but still replaces the cached record.
    Send("setAttributionInfo", "   ");
    Deliver();
    RunQueue();
    // After the blank report the cached id is empty while the stored one is still a2, which the
    // rest of the test shows.
    EXPECT_EQ(AttributionHelper::GetInstance().GetAttributionInfo()->attrid, "");

    // Next run: the stored record is there before the library reports again.
    AttributionHelper::GetInstance().Reset();
    // Reset drops the cached record and Reload reads the preferences again, so the a2 found below
    // comes from what was saved and not from memory.
    Platform::PlayerPrefs::Reload();
    auto stored = AttributionHelper::GetInstance().GetAttributionInfo();
    // An assertion that stops the test, because the next line dereferences the value.
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->attrid, "a2");
}

// Takes one message of each timing: checkLoginSuccess is posted and onReward runs within delivery.
// With their slots empty, both must pass without a call and without a crash.
TEST_F(CallbackReceiverTest, EmptySlotsDropTheirMessages) {
    ParloomSDKUser::instance().ClearSlots();
    ParloomSDKAd::instance().SetParloomSDKRewardedVideoListener(nullptr);
    Send("checkLoginSuccess", ACCOUNT);
    Send("onReward", INFO);
    Deliver();
    // Needed for the account message: its empty slot is met only when the posted work runs.
    RunQueue();
    EXPECT_TRUE(heard.empty());
}

// The slots must own their listeners. If they held weak references, the recorder would be
// destroyed at the reset below and both messages would be lost.
TEST_F(CallbackReceiverTest, AListenerOnlyTheFacadeHoldsIsStillCalled) {
    recorder.reset();  // the slots are its only holders now
    Send("onReward", INFO);
    Send("onInterstitialAdShow", INFO);
    Deliver();
    // One call through the rewarded slot and one through the interstitial slot, so the ownership
    // is checked on two of them.
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_NE(ParloomSDKAd::instance().GetParloomSDKRewardedVideoListener(), nullptr);
    // Emptying a slot is what stops the calls.
    ParloomSDKAd::instance().SetParloomSDKRewardedVideoListener(nullptr);
    heard.clear();
    // The recorder itself is still alive, held by the other slots. The silence shows that clearing
    // the rewarded slot is enough to stop its messages.
    Send("onReward", INFO);
    Deliver();
    EXPECT_TRUE(heard.empty());
}

// Clearing the world takes away the receiver made in SetUp, and the new scene contains no
// replacement.
TEST_F(CallbackReceiverTest, MessagesForAMissingReceiverAreDroppedWithAWarning) {
    Engine::World::Instance().Clear();
    Engine::World::Instance().CreateScene("Empty");
    Send("onReward", INFO);
    // Calls the runtime directly to get its count. The message counts as delivered although no
    // object took it, so it leaves the pending list and is not kept for a receiver created later.
    EXPECT_EQ(Native().DeliverPending(), 1u);
    EXPECT_TRUE(Logged("object NativeInternalObject not found"));
}

// The native bridge's wire: each operation's Java method and argument forms, and how answers
// that fail or cannot be read are turned into safe defaults.
#include <functional>

#include "ParloomSDK/BridgeFixture.h"
#include "ParloomSDK/bridge/ParloomSDKBridgeAndroid.h"
#include "ParloomSDK/bridge/ParloomSDKBridgeFactory.h"

using namespace Parloom;

namespace {
// One row of the wire table: a label for failure output, the bridge call to make, and the exact
// lines that call must send to Java.
struct WireCase {
    const char* name;
    // Takes the bridge as an argument, so building the table calls nothing; the call happens when
    // the loop runs the row.
    std::function<void(ParloomSDKBridge&)> call;
    // Compared as a whole vector, so an extra, missing or reordered call fails the row. Two lines
    // mean an order is required: initWithConfig must send setActivity before init. An empty list
    // means the call must send nothing at all.
    std::vector<std::string> wire;
};
}  // namespace

class BridgeWireTest : public BridgeFixture {
protected:
    // The base set-up runs first and the silent scenario is laid over it.
    void SetUp() override {
        BridgeFixture::SetUp();
        // Answers only; the wire is what is checked here.
        Native().SetScenario({{"init", "silent"},
                              {"rewarded", {{"outcome", "silent"}}},
                              {"interstitial", {{"outcome", "silent"}}},
                              {"banner", "silent"},
                              {"appOpen", "silent"},
                              {"webAd", {{"outcome", "silent"}}},
                              {"account", {{"outcome", "silent"}}}});
    }
    // Asks the factory at each use rather than keeping a reference in the fixture, so a test works
    // with whatever instance the factory returns at that moment.
    ParloomSDKBridge& Bridge() { return ParloomSDKBridgeFactory::instance(); }
};

// Runs each bridge operation once and compares the recorded Java call with the expected text. A
// new operation, or a changed argument type, needs its row here changed as well.
TEST_F(BridgeWireTest, EveryOperationSendsItsJavaMethodWithItsArgumentForms) {
    StringMap params;
    params["server_id"] = "s1";
    // The quote inside the value is escaped twice on its way to the expected text: JSON turns it
    // into \", and printing the argument as a quoted string turns that into \\\". The row
    // therefore expects na\\\"me.
    params["role_name"] = "na\"me";
    // Only eventName is set, and the expected JSON has no params key. That differs from Log with a
    // null map, whose JSON keeps the key as "params":null.
    CustomEvent custom;
    custom.eventName = "purchase";
    // The expected text lists the keys in the order they are inserted here: level, ratio, name.
    // Sorting them would put name before ratio and fail the row. The null value must be written as
    // null, not left out.
    AnyMap launch = AnyMap::object();
    launch["level"] = 3;
    launch["ratio"] = 0.1;
    launch["name"] = nullptr;
    // The wire log shows a byte array by its length, so these three bytes appear as byte[3] and
    // their contents are not compared.
    std::vector<uint8_t> image = {1, 2, 3};

    // Some rows capture params, custom, launch and image by reference, so those locals must be
    // declared before the table and live until the loop ends. The rows also fix how values are
    // written: 1.0f becomes 1f, SAFE_BOTTOM goes out as the number 3, login types go out as quoted
    // names, and absent share arguments become null. A null custom event sends no call.
    const std::vector<WireCase> cases = {
        {"initWithConfig", [](auto& b) { b.initWithConfig("key=1"); }, {"setActivity(<activity>)", R"(init("key=1"))"}},
        {"tryLaunchOrOpenAppStore",
         [&](auto& b) { b.tryLaunchOrOpenAppStore("com.other", "com.other.Main", launch); },
         {R"(tryLaunchOrOpenAppStore("com.other", "com.other.Main", "{\"level\":3,\"ratio\":0.1,\"name\":null}"))"}},
        {"onResume", [](auto& b) { b.onResume(); }, {"onResume()"}},
        {"onPause", [](auto& b) { b.onPause(); }, {"onPause()"}},
        {"Log",
         [&](auto& b) { b.Log("CLIENT_INTO_GAME", &params); },
         {R"(log("{\"eventName\":\"CLIENT_INTO_GAME\",\"params\":{\"server_id\":\"s1\",\"role_name\":\"na\\\"me\"}}"))"}},
        {"Log without params",
         [](auto& b) { b.Log("boot", nullptr); },
         {R"(log("{\"eventName\":\"boot\",\"params\":null}"))"}},
        {"logThirdLevel", [](auto& b) { b.logThirdLevel(7); }, {"logThirdLevel(7)"}},
        {"logThirdEvent",
         [](auto& b) { b.logThirdEvent("e", nullptr); },
         {R"(logThirdEvent("{\"eventName\":\"e\",\"params\":null}"))"}},
        {"logThirdEventWithCustomEvent",
         [&](auto& b) { b.logThirdEventWithCustomEvent(&custom); },
         {R"(logThirdEventWithCustomEvent("{\"eventName\":\"purchase\"}"))"}},
        {"logThirdEventWithCustomEvent empty", [](auto& b) { b.logThirdEventWithCustomEvent(nullptr); }, {}},
        {"GetStaticInfo", [](auto& b) { b.GetStaticInfo(); }, {"getStaticInfo()"}},
        {"GetUMPParameters", [](auto& b) { b.GetUMPParameters(); }, {"getUMPParameters()"}},
        {"IsPrivacyOptionsRequired", [](auto& b) { b.IsPrivacyOptionsRequired(); }, {"isPrivacyOptionsRequired()"}},
        {"ShowPrivacyOptionsForm", [](auto& b) { b.ShowPrivacyOptionsForm(); }, {"showPrivacyOptionsForm()"}},
        {"SetDebugGeography", [](auto& b) { b.SetDebugGeography(2); }, {"setDebugGeography(2)"}},
        {"SetWebAdListener", [](auto& b) { b.SetWebAdListener(); }, {"setWebAdListener()"}},
        {"IsWebAdReady", [](auto& b) { b.IsWebAdReady(); }, {"isWebAdReady()"}},
        {"ShowUrl", [](auto& b) { b.ShowUrl(); }, {"showUrl()"}},
        {"ShowAppOpenWithTimeout", [](auto& b) { b.ShowAppOpenWithTimeout(2.5f); }, {"showAppOpenWithTimeout(2.5f)"}},
        {"HasInterstitial", [](auto& b) { b.HasInterstitial(""); }, {R"(hasInterstitial(""))"}},
        {"ShowInterstitial", [](auto& b) { b.ShowInterstitial("inter_1"); }, {R"(showInterstitial("inter_1"))"}},
        {"HasReward", [](auto& b) { b.HasReward(""); }, {R"(hasReward(""))"}},
        {"ShowReward", [](auto& b) { b.ShowReward("ad_gem"); }, {R"(showReward("ad_gem"))"}},
        {"ShowOrReShowBanner",
         [](auto& b) { b.ShowOrReShowBanner(BannerPos::SAFE_BOTTOM); },
         {"showOrReShowBanner(3)"}},
        {"HideBanner", [](auto& b) { b.HideBanner(); }, {"hideBanner()"}},
        {"RemoveBanner", [](auto& b) { b.RemoveBanner(); }, {"removeBanner()"}},
        {"SetBannerBackgroundColor",
         [](auto& b) { b.SetBannerBackgroundColor(1.0f, 0.5f, 0.25f, 0.1f); },
         {"setBannerBackgroundColor(1f, 0.5f, 0.25f, 0.1f)"}},
        {"GetLoadingStatusSummary", [](auto& b) { b.GetLoadingStatusSummary(); }, {"getLoadingStatusSummary()"}},
        {"isLogin", [](auto& b) { b.isLogin(); }, {"isLogin()"}},
        {"getGameAccountId", [](auto& b) { b.getGameAccountId(); }, {"getGameAccountId()"}},
        {"getSessionToken", [](auto& b) { b.getSessionToken(); }, {"getSessionToken()"}},
        {"Logout", [](auto& b) { b.Logout(); }, {"logout()"}},
        {"SignOut", [](auto& b) { b.SignOut(); }, {"signOut()"}},
        {"UploadRoleLogin",
         [](auto& b) { b.UploadRoleLogin("s2", "server2", "n2", "name2"); },
         {R"(uploadRoleLogin("s2", "server2", "n2", "name2"))"}},
        {"autoLoginAsync", [](auto& b) { b.autoLoginAsync(true); }, {"autoLoginAsync(true)"}},
        {"checkLoginAsync", [](auto& b) { b.checkLoginAsync(); }, {"checkLoginAsync()"}},
        {"loginWithTypeAsync",
         [](auto& b) { b.loginWithTypeAsync(LOGIN_TYPE::GAME_CENTER); },
         {R"(loginWithTypeAsync("GAME_CENTER"))"}},
        {"bindWithTypeAsync",
         [](auto& b) { b.bindWithTypeAsync(LOGIN_TYPE::FACEBOOK); },
         {R"(bindWithTypeAsync("FACEBOOK"))"}},
        {"unbindWithTypeAsync",
         [](auto& b) { b.unbindWithTypeAsync(LOGIN_TYPE::GOOGLE_PLAY); },
         {R"(unbindWithTypeAsync("GOOGLE_PLAY"))"}},
        {"getUserInfoAsync", [](auto& b) { b.getUserInfoAsync(); }, {"getUserInfoAsync()"}},
        {"getBindTransferCode", [](auto& b) { b.getBindTransferCode(); }, {"getBindTransferCode()"}},
        {"generateTransferCode", [](auto& b) { b.generateTransferCode(); }, {"generateTransferCode()"}},
        {"bindTransferCode", [](auto& b) { b.bindTransferCode("T-1"); }, {R"(bindTransferCode("T-1"))"}},
        {"bindTransferCodeAndReLogin",
         [](auto& b) { b.bindTransferCodeAndReLogin("T-2"); },
         {R"(bindTransferCodeAndReLogin("T-2"))"}},
        {"shareFacebookAsync",
         [&](auto& b) { b.shareFacebookAsync(std::string("https://x"), &image); },
         {R"(shareFacebookAsync("https://x", byte[3]))"}},
        {"shareFacebookAsync empty",
         [](auto& b) { b.shareFacebookAsync(std::nullopt, nullptr); },
         {"shareFacebookAsync(null, null)"}},
    };
    // Both logs are emptied before each call. Otherwise the calls of earlier rows would be part of
    // the comparison, and one "failed" line would fail each row after it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Native().ClearCalls();
        log->Clear();
        c.call(Bridge());
        EXPECT_EQ(Native().WireLog(), c.wire);
        // The wire text carries the method and its arguments but not the class, so the class is
        // checked on the call records. A row that sends nothing passes through this loop without a
        // check.
        for (auto& call : Native().Calls()) EXPECT_EQ(call.className, Platform::NativeRuntime::kBridgeClass);
        // The simulated library accepts every call as sent: no failure was logged.
        EXPECT_FALSE(AnyLineContains("failed")) << c.name;
    }
}

// Two identical calls must count two handles. A bridge that kept its class handle between calls
// would leave the count below two.
TEST_F(BridgeWireTest, EveryCallMakesItsOwnClassHandle) {
    Native().ClearCalls();
    Bridge().HideBanner();
    Bridge().HideBanner();
    EXPECT_EQ(Native().HandleCount(), 2u);
}

// Covers how the text answer becomes an int. The result -1 doubles as the failure value, so a
// caller cannot tell a real answer of -1 from an unreadable one.
TEST_F(BridgeWireTest, LaunchAnswerIsReadLenientlyAndOtherwiseMinusOne) {
    // Outer spaces, thousands commas and a fraction made only of zeros are accepted: " -7 " gives
    // -7, "1,234" gives 1234, "5.00" gives 5 and ".0" gives 0. A fraction that is not zero
    // ("5.5"), a point without digits, two points, plain text and empty text all give -1. So does
    // 99999999999, which is above the 32-bit limit of 2147483647. The object row is an answer that
    // is not a string, and it gives -1 too.
    const std::vector<std::pair<nlohmann::json, int>> cases = {
        {"12", 12},  {" -7 ", -7}, {"1,234", 1234},     {"5.00", 5}, {"abc", -1}, {{{"null", true}}, -1},
        {"", -1},    {"5.5", -1},  {"99999999999", -1}, {".0", 0},   {"-.00", 0}, {".", -1},
        {"1..0", -1}};
    for (auto& [answer, expected] : cases) {
        SCOPED_TRACE(answer.dump());
        Native().SetScenario({{"answers", {{"tryLaunchOrOpenAppStore", answer}}}});
        EXPECT_EQ(Bridge().tryLaunchOrOpenAppStore("p", "c", AnyMap::object()), expected);
    }
}

// Separates two ways of failing. The account id and the loading summary throw NativeAnswerError,
// while the static info comes back with a fallback value. Both ways must leave a log line that
// names the Java method.
TEST_F(BridgeWireTest, FailedOrMalformedAnswersGiveDefaultsOrAnErrorAndALogLine) {
    Native().SetScenario({{"answers",
                           {{"getGameAccountId", "12x"},
                            {"getLoadingStatusSummary", "[1]"},
                            {"getStaticInfo", "{\"isVpn\":\"yes\"}"}}}});
    // The account id is read strictly: "12x" is refused as a whole, not cut down to 12.
    EXPECT_THROW(Bridge().getGameAccountId(), NativeAnswerError);
    EXPECT_TRUE(AnyLineContains("getGameAccountId failed"));
    // "[1]" is valid JSON, but the summary has to be an object.
    EXPECT_THROW(Bridge().GetLoadingStatusSummary(), NativeAnswerError);
    EXPECT_TRUE(AnyLineContains("getLoadingStatusSummary failed"));
    // The text "yes" does not fit the numeric isVpn field, so the field reads -1. A readable
    // answer gives 0 in the next test, so the two cases stay distinct.
    EXPECT_EQ(Bridge().GetStaticInfo().isVpn, -1);
    EXPECT_TRUE(AnyLineContains("getStaticInfo failed"));

    // An account id of 0 and an empty summary are values, not failures.
    Native().SetScenario({{"answers", {{"getGameAccountId", "0"}, {"getLoadingStatusSummary", "{}"}}}});
    EXPECT_EQ(Bridge().getGameAccountId(), 0);
    EXPECT_TRUE(Bridge().GetLoadingStatusSummary().empty());
    // Each text is wrong for both methods. {"rewarded":1} is an object whose value is not a
    // string, and it is no number either. Empty text is neither form. 9223372036854775808 is one
    // more than the largest signed 64-bit value, so it overflows as an id, and as a summary it is
    // a number instead of an object.
    for (const char* answer : {"{\"rewarded\":1}", "", "9223372036854775808"}) {
        Native().SetScenario({{"answers", {{"getLoadingStatusSummary", answer}, {"getGameAccountId", answer}}}});
        EXPECT_THROW(Bridge().GetLoadingStatusSummary(), NativeAnswerError) << answer;
        EXPECT_THROW(Bridge().getGameAccountId(), NativeAnswerError) << answer;
    }
    // An answer that is not a string must throw as well, and not turn into 0, which is a valid id.
    Native().SetScenario({{"answers", {{"getGameAccountId", {{"null", true}}}}}});
    EXPECT_THROW(Bridge().getGameAccountId(), NativeAnswerError);

    // A Java call that raises reaches nobody as an exception.
    Native().SetScenario({{"throws", {"isLogin", "showReward", "getSessionToken"}}});
    log->Clear();
    // The three calls cover three kinds of result: a bool falls back to false, a call without a
    // result just returns, and a string falls back to empty.
    EXPECT_NO_THROW({
        EXPECT_FALSE(Bridge().isLogin());
        Bridge().ShowReward("x");
        EXPECT_EQ(Bridge().getSessionToken(), "");
    });
    // One line for each of the three raising calls. The count is exact because the log was cleared
    // just before them.
    EXPECT_EQ(log->Count("native call"), 3u);
}

TEST_F(BridgeWireTest, AnswersAreReadInTheirForms) {
    Native().SetScenario(
        {{"answers", {{"getGameAccountId", "4294967297001"}, {"getLoadingStatusSummary", R"({"b":"2","a":"1"})"}}}});
    // The id is larger than 32 bits can hold, so passing it through a 32-bit integer anywhere on
    // the way would change it.
    EXPECT_EQ(Bridge().getGameAccountId(), 4294967297001LL);
    StringMap summary = Bridge().GetLoadingStatusSummary();
    ASSERT_EQ(summary.size(), 2u);
    EXPECT_EQ(summary.begin()->first, "b");  // the object's own order
    // The scenario sets no answer for getStaticInfo, so the values checked below are the simulated
    // library's own defaults.
    StaticInfo info = Bridge().GetStaticInfo();
    EXPECT_EQ(info.gameName, "Quillo");
    EXPECT_EQ(info.isVpn, 0);
    EXPECT_EQ(info.idfa, "");
}

// Calls JavaClass directly, without the bridge that turns Java exceptions into defaults, so the
// exceptions are visible here. This strictness is what gives the wire table its worth: a call in
// the wrong form raises instead of being recorded as good. It uses no fixture, so it has to reset
// the shared runtime itself at the end.
TEST(NativeRuntime, RejectsCallsWhoseFormsDoNotMatchTheLibrary) {
    Platform::JavaClass bridge(Platform::NativeRuntime::kBridgeClass);
    // Wrong argument type: showReward takes a string.
    EXPECT_THROW(bridge.CallStatic("showReward", {Platform::JavaValue(int32_t(1))}), Platform::JavaException);
    // The argument is right but the result form is wrong, since showReward is asked for a bool.
    // The return type is part of the match.
    EXPECT_THROW(bridge.CallStaticBool("showReward", {Platform::JavaValue(std::string("x"))}), Platform::JavaException);
    EXPECT_THROW(bridge.CallStatic("noSuchMethod"), Platform::JavaException);
    // The handle is made inside the checked expression, so the test holds whether the unknown
    // class raises on construction or on the call.
    EXPECT_THROW(Platform::JavaClass("com.nowhere.Missing").CallStatic("init"), Platform::JavaException);
    Platform::NativeRuntime::Instance().Reset();
}

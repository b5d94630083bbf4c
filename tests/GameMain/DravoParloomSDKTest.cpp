// The rewarded-ad adapter driven through the simulated device: one result per request, the
// readiness answer during the call, the analytics ad events, and the start-up order.
#include "GameMain/Scripts/Managers/DravoParloomSDK.h"
#include "GameMain/Scripts/Managers/ServiceBridgeSetup.h"
#include "ParloomSDK/BridgeFixture.h"
#include "ParloomSDK/bridge/ParloomSDK.h"
#include "ParloomSDK/bridge/ParloomSDKAd.h"

using namespace Quillo;

namespace {
// Shared by the whole file, because the sink set in SetUp captures nothing and needs a place to
// write to. Each test starts with it empty.
std::vector<AdAnalyticsEvent> events;
const std::string INFO = R"({"unitId":"u","callbackInfo":{"revenue":0,"network":"","placementId":"","adsourceId":""}})";
}  // namespace

class DravoParloomSDKTest : public BridgeFixture {
protected:
    // The sink and the configuration file must be in place before the services are created, since
    // start-up reads the file within the next frames. The events, calls and log lines of start-up
    // are then thrown away, so that a test sees only what its own requests cause.
    void SetUp() override {
        BridgeFixture::SetUp();
        events.clear();
        AdAnalyticsSeam::SetSink([](const AdAnalyticsEvent& e) { events.push_back(e); });
        WriteShipped("ParloomSDKConfig.txt", "appKey=test-key-123");
        ServiceBridgeSetup::Create();
        Frames(4);  // start, read the configuration, init success, auto login
        events.clear();
        Native().ClearCalls();
        log->Clear();
    }
    void TearDown() override {
        // The sink sits in a process-wide seam, so it is taken out before the base fixture tears
        // the services down.
        AdAnalyticsSeam::SetSink(nullptr);
        BridgeFixture::TearDown();
    }
    // Asks for a video; returns the readiness heard during the call.
    std::optional<bool> Ask(const std::string& placement, std::vector<bool>& results) {
        // An empty optional means the readiness callback was not called, which differs from an
        // answer of false. The callback refers to this local, so it has to run before ShowVideoAd
        // returns. The results vector belongs to the caller and must live as long as the request
        // can still be answered.
        std::optional<bool> readiness;
        DravoParloomSDK::instance->ShowVideoAd([&results](bool r) { results.push_back(r); }, placement,
                                               [&readiness](bool ready) { readiness = ready; });
        return readiness;
    }
    std::vector<AdEventAction> Actions() const {
        std::vector<AdEventAction> out;
        for (auto& e : events) out.push_back(e.action);
        return out;
    }
};

TEST_F(DravoParloomSDKTest, ScenarioTableGivesOneResultPerReadyRequest) {
    struct Case {
        const char* name;
        nlohmann::json rewarded;
        bool ready;
        std::vector<bool> results;
        std::vector<AdEventAction> actions;
    };
    using A = AdEventAction;
    // Each case gives the simulated outcome, the readiness answer, the results and the order of
    // the logged actions. Undefined is the action logged for a close. A close and a reward that
    // arrive in the same pass count as earned, even though the close came first.
    const std::vector<Case> cases = {
        {"ready and earned",
         {{"ready", true}, {"outcome", "earned"}},
         true,
         {true},
         {A::Clicked, A::Show, A::RewardReceived, A::Undefined}},
        {"ready and closed early",
         {{"ready", true}, {"outcome", "closed"}},
         true,
         {false},
         {A::Clicked, A::Show, A::Undefined}},
        {"ready and play failure",
         {{"ready", true}, {"outcome", "play_fail"}},
         true,
         {false},
         {A::Clicked, A::FailedShow}},
        {"not ready", {{"ready", false}}, false, {}, {A::Clicked, A::FailedShow}},
        {"close then reward in one pass",
         {{"ready", true}, {"outcome", "close_then_reward"}},
         true,
         {true},
         {A::Clicked, A::Show, A::Undefined, A::RewardReceived}},
        {"never answers", {{"ready", true}, {"outcome", "silent"}}, true, {}, {A::Clicked}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Native().SetScenario({{"rewarded", c.rewarded}});
        Native().ClearCalls();
        events.clear();
        // Drops a request left without an answer by an earlier case. Otherwise the next request
        // would answer it with false and write into a results vector from an earlier round that no
        // longer exists.
        DravoParloomSDK::instance->WatchAdCallBack = nullptr;
        std::vector<bool> results;
        EXPECT_EQ(Ask("ad_gem", results), c.ready);
        // Only the readiness answer may come during the call. The result has to wait for a later
        // frame, so callers can finish their own work first.
        EXPECT_TRUE(results.empty()) << "the result came during the call";
        Frames(3);
        EXPECT_EQ(results, c.results);
        EXPECT_EQ(Actions(), c.actions);
        for (auto& e : events) {
            EXPECT_EQ(e.adType, AdEventType::RewardedVideo);
            EXPECT_EQ(e.adSdkName, "applovin");
            EXPECT_EQ(e.adPlacement, "ad_gem");
        }
        // The readiness is asked of the default entry, the show names the placement.
        EXPECT_EQ(Native().CallsTo("hasReward").at(0).WireText(), R"(hasReward(""))");
        // A request that is not ready still asks hasReward, but it must never reach showReward.
        EXPECT_EQ(Native().CallsTo("showReward").size(), c.ready ? 1u : 0u);
    }
}

TEST_F(DravoParloomSDKTest, NotReadyLogsNoFillAndLeavesThePendingRequestAlone) {
    // With no "ready" value in the scenario the device says it is ready. The silent outcome then
    // leaves the request open, and the test sends the callbacks by hand.
    Native().SetScenario({{"rewarded", {{"outcome", "silent"}}}});
    std::vector<bool> first, second;
    Ask("ad_first", first);
    Native().SetScenario({{"rewarded", {{"ready", false}}}});
    EXPECT_EQ(Ask("ad_second", second), false);
    // The reason is optional and is read on the next line, so the test has to stop here if it is
    // empty.
    ASSERT_TRUE(events.back().noAdReason);
    EXPECT_EQ(*events.back().noAdReason, AdErrorReason::NoFill);
    EXPECT_EQ(events.back().adPlacement, "ad_second");
    // The refused request must not take over the stored placement. The reward sent next therefore
    // answers the first request, and the second gets no result at all.
    EXPECT_EQ(DravoParloomSDK::instance->adInfo, "ad_first");
    Send("onReward", INFO);
    Frame();
    EXPECT_EQ(first, std::vector<bool>{true});
    EXPECT_TRUE(second.empty());
    // An empty readiness callback is skipped.
    DravoParloomSDK::instance->ShowVideoAd([](bool) {}, "x", nullptr);
    EXPECT_TRUE(Logged("hasReward:False"));
}

TEST_F(DravoParloomSDKTest, AReplacedRequestIsAnsweredFalseFirst) {
    Native().SetScenario({{"rewarded", {{"outcome", "silent"}}}});
    std::vector<bool> first, second;
    Ask("a", first);
    Ask("b", second);
    // The older request is answered inside the second call, before any frame has run. The reward
    // that follows belongs to the newer request and must not answer the older one again.
    EXPECT_EQ(first, std::vector<bool>{false});
    Send("onReward", INFO);
    Frame();
    EXPECT_EQ(first, std::vector<bool>{false});
    EXPECT_EQ(second, std::vector<bool>{true});
}

TEST_F(DravoParloomSDKTest, CloseInAnEarlierPassBeatsALaterReward) {
    Native().SetScenario({{"rewarded", {{"outcome", "silent"}}}});
    std::vector<bool> results;
    Ask("a", results);
    // Here a frame lies between the close and the reward, so the close has already settled the
    // request as false when the reward comes in. Had both been sent before one frame, the result
    // would be true, as in the scenario table.
    Send("onRewardedVideoAdPlayClosed", INFO);
    Frame();
    Send("onReward", INFO);
    Frame();
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(Actions().back(), AdEventAction::RewardReceived);  // still logged
}

TEST_F(DravoParloomSDKTest, LoadFailureAnswersFalseOnlyBeforeTheVideoPlays) {
    Native().SetScenario({{"rewarded", {{"outcome", "silent"}}}});
    const std::string fail = R"({"unitId":"u","errorCode":5,"errorMsg":"preload"})";
    std::vector<bool> before, after;
    Ask("a", before);
    // While the video has not started, a failed load means that it will not play, so the waiting
    // request is answered with false.
    Send("onRewardedVideoAdLoadFailed", fail);
    Frame();
    EXPECT_EQ(before, std::vector<bool>{false});

    Ask("b", after);
    // Start and failure are handled in the same frame, in the order they were sent. Once the video
    // plays, the failure is only logged and the request stays open until the reward.
    Send("onRewardedVideoAdPlayStart", INFO);
    Send("onRewardedVideoAdLoadFailed", fail);
    Frame();
    EXPECT_TRUE(after.empty());
    EXPECT_TRUE(Logged("reward video load failed, unitId:u, errorCode:5, errorMsg:preload, adInfo:b"));
    Send("onReward", INFO);
    Frame();
    EXPECT_EQ(after, std::vector<bool>{true});
}

TEST_F(DravoParloomSDKTest, ConsoleLinesOfARequest) {
    std::vector<bool> results;
    Ask("ad_food", results);
    Frame();
    int i = log->IndexOf("============onAdClicked==============1");
    ASSERT_GE(i, 0);
    // Each search begins at the line found before it, so the lines have to appear in this order
    // and not merely somewhere in the log.
    i = log->IndexOf("============onAdClicked==============2", i);
    i = log->IndexOf("hasReward:True", i);
    i = log->IndexOf("开始播放广告", i);
    i = log->IndexOf("reward video start, adEntry:ad_food, adInfo:ad_food", i);
    i = log->IndexOf("============onReward==============1", i);
    i = log->IndexOf("============onReward==============2", i);
    EXPECT_GE(log->IndexOf("reward video close, unitId:ad_food, adInfo:ad_food", i), 0);
}

TEST_F(DravoParloomSDKTest, ARequestMadeInsideTheReplacedRequestsAnswerGetsItsOwnResult) {
    Native().SetScenario({{"rewarded", {{"outcome", "silent"}}}});
    std::vector<bool> first, second, inner;
    DravoParloomSDK::instance->ShowVideoAd(
        [&](bool r) {
            first.push_back(r);
            // Only a false answer asks again, so a reward could not set off another request. The
            // nested call happens while the request for "b" is still being made, which is the case
            // under test.
            if (!r) Ask("inner", inner);  // asks again at once, from inside the false answer
        },
        "a", nullptr);
    // The call for "b" first answers "a" with false. That answer asks for "inner", which replaces
    // "b" before its video is shown, so "b" gets false too. Both answers are in place when this
    // call returns.
    Ask("b", second);
    EXPECT_EQ(first, std::vector<bool>{false});
    EXPECT_EQ(second, std::vector<bool>{false});  // replaced by the inner request
    EXPECT_TRUE(inner.empty());
    EXPECT_EQ(Native().CallsTo("showReward").size(), 2u);  // "a" and "inner"; "b" never started
    Send("onReward", INFO);
    Send("onRewardedVideoAdPlayClosed", INFO);
    Frames(2);
    EXPECT_EQ(inner, std::vector<bool>{true});
    // The reward and the close above may only reach the inner request. A second entry in either
    // list would mean that an old request was answered twice.
    EXPECT_EQ(first.size(), 1u);
    EXPECT_EQ(second.size(), 1u);
}

TEST_F(DravoParloomSDKTest, TheFacadeAloneKeepsTheListenerAndADestroyedAdapterHearsNothing) {
    auto listener = Parloom::ParloomSDKAd::instance().GetParloomSDKRewardedVideoListener();
    ASSERT_NE(listener, nullptr);
    // The adapter must not hold a counted reference of its own, since that would raise the count
    // to three.
    EXPECT_EQ(listener.use_count(), 2);  // the slot and this test
    // Gives up the test's own reference, so the check at the end cannot pass just because the test
    // kept the listener alive.
    listener.reset();

    Native().SetScenario({{"rewarded", {{"outcome", "silent"}}}});
    std::vector<bool> results;
    Ask("a", results);
    // The adapter is destroyed while its request is still open. The callbacks sent later find the
    // listener in place but must neither answer that request nor log anything about the video.
    Engine::GameObject::Destroy(DravoParloomSDK::instance->gameObject());
    Frame();
    EXPECT_EQ(DravoParloomSDK::instance, nullptr);
    log->Clear();
    Send("onReward", INFO);
    Send("onRewardedVideoAdPlayClosed", INFO);
    Frames(2);
    EXPECT_TRUE(results.empty());
    EXPECT_FALSE(Logged("reward video"));
    EXPECT_NE(Parloom::ParloomSDKAd::instance().GetParloomSDKRewardedVideoListener(), nullptr);
}

// Has no set-up of its own, so each test writes the configuration and chooses the scenario before
// the services start.
class ServiceStartupTest : public BridgeFixture {};

TEST_F(ServiceStartupTest, StartsOnTheHealthyDeviceWithoutLoggingTheConfiguration) {
    const std::string secret = "appKey=very-secret-4711;channel=desktop";
    // Blank space around the text is removed before use. The init call must receive exactly the
    // inner text, and the logged length counts only those characters.
    WriteShipped("ParloomSDKConfig.txt", "\n  " + secret + "\n");
    ServiceBridgeSetup::Create();
    Frames(2);
    EXPECT_FALSE(Logged("SDK init success"));
    Frames(3);
    EXPECT_TRUE(Logged("SDK init success"));
    EXPECT_TRUE(Logged("ConfigString: ParloomSDKConfig.txt, " + std::to_string(secret.size()) + " characters"));
    EXPECT_FALSE(AnyLineContains("very-secret"));
    EXPECT_EQ(Native().CallsTo("init").at(0).WireText(), "init(\"" + secret + "\")");

    // Into game, then auto login, then the role login one queue pass later.
    auto wire = Native().WireLog();
    // Finds the first call that starts with the given text, or gives -1 if there is none. Only the
    // first position is asserted to be valid; the two order checks then also fail if one of the
    // later calls is missing.
    auto at = [&](const std::string& prefix) {
        for (size_t i = 0; i < wire.size(); ++i)
            if (wire[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
        return -1;
    };
    int intoGame = at("log(\"{\\\"eventName\\\":\\\"CLIENT_INTO_GAME\\\"");
    int autoLogin = at("autoLoginAsync(true)");
    int roleLogin = at("uploadRoleLogin(");
    ASSERT_GE(intoGame, 0);
    EXPECT_EQ(
        wire[intoGame],
        R"(log("{\"eventName\":\"CLIENT_INTO_GAME\",\"params\":{\"server_id\":\"s1\",\"server_name\":\"server1\",\"role_id\":\"n1\",\"role_name\":\"name1\"}}"))");
    EXPECT_LT(intoGame, autoLogin);
    EXPECT_LT(autoLogin, roleLogin);
    EXPECT_EQ(wire[roleLogin], R"(uploadRoleLogin("s2", "server2", "n2", "name2"))");
    EXPECT_TRUE(Logged("autologin success "));
    EXPECT_TRUE(Logged("get Attribution  {\"attrid\":\"sim-attribution-1\""));
}

TEST_F(ServiceStartupTest, RoleLoginWaitsForAQueuePassAfterTheLoginAnswer) {
    WriteShipped("ParloomSDKConfig.txt", "k=v");
    ServiceBridgeSetup::Create();
    Frames(2);                  // start; the configuration is read one frame later
    Native().DeliverPending();  // sdkInitSuccess and friends, posted
    RunQueue();                 // initSuccess: into game, auto login
    EXPECT_EQ(Native().CallsTo("autoLoginAsync").size(), 1u);
    Native().DeliverPending();  // autoLoginSuccess, posted
    // The login answer has been delivered but only waits in the queue, so the role login must not
    // have gone out yet. Calling the two steps by hand makes this moment visible, which whole
    // frames would hide.
    EXPECT_TRUE(Native().CallsTo("uploadRoleLogin").empty());
    RunQueue();
    EXPECT_EQ(Native().CallsTo("uploadRoleLogin").size(), 1u);
}

TEST_F(ServiceStartupTest, AutoLoginFailureOnlyLogs) {
    WriteShipped("ParloomSDKConfig.txt", "k=v");
    // The scenario has to be set before the services are created, because the login starts by
    // itself during start-up.
    Native().SetScenario({{"account", {{"outcome", "fail"}, {"code", 17}, {"msg", "offline"}}}});
    ServiceBridgeSetup::Create();
    Frames(5);
    EXPECT_TRUE(Logged(R"(autologin fail {"code":17,"msg":"offline"})"));
    EXPECT_TRUE(Native().CallsTo("uploadRoleLogin").empty());
}

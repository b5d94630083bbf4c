/*
 * Checks how records are written to and read from JSON, how ticks become timestamps, and how
 * answers from the simulated native side reach the caller's actions. A request is noted in the
 * wire log; its answer, sent by hand or produced by a scenario, waits until the test lets it
 * through with Deliver or JoinThreads and then RunQueue. The account service and the consent
 * helper are both reached through a shared instance, and a later request replaces the actions of
 * an earlier one. Tests that set a clock, time scale or scenario therefore depend on that order of
 * steps.
 */
#include <algorithm>
// Records and their JSON forms, the base utilities, the account service's slots and the consent
// helper's threads.
#include <thread>

#include "ParloomSDK/BridgeFixture.h"
#include "ParloomSDK/base/ParloomSDKBase.h"
#include "ParloomSDK/bean/CustomEvent.h"
#include "ParloomSDK/bridge/ParloomSDKGoogleUMP.h"

using namespace Parloom;

TEST(ServiceRecords, CustomEventLeavesOutBlankTextsAndUnsetMaps) {
    CustomEvent e;
    e.eventName = "buy";
    EXPECT_EQ(e.ToJson(), R"({"eventName":"buy"})");
    e.eventTag = "  ";
    e.callbackId = "cb";
    // Keys inside a map keep the order they were given, z before a, and a null value is written
    // out. The fields themselves follow a fixed order: revenue comes before logs although it is
    // set later.
    e.logs = AnyMap{{"z", 1}, {"a", nullptr}};
    e.revenue = AnyMap{{"usd", 0.99}};
    EXPECT_EQ(e.ToJson(), R"({"eventName":"buy","callbackId":"cb","revenue":{"usd":0.99},"logs":{"z":1,"a":null}})");
}

TEST(ServiceRecords, ReadByFieldNameWithSixtyFourBitIds) {
    // This id is 2^53 + 1, the first whole number a double can't hold; a reader going through
    // double would return ...992. The unknown key "extra" is passed over, and the absent gameId
    // stays empty.
    auto r = AutoLoginResult::FromJson(R"({"gameAccountId":9007199254740993,"isNew":true,"extra":1})");
    EXPECT_EQ(r.gameAccountId, 9007199254740993LL);
    EXPECT_TRUE(r.isNew);
    EXPECT_EQ(r.gameId, "");
    EXPECT_EQ(AutoLoginResult("g", 1, "s", 2, "DEVICE", false).ToJson(),
              R"({"gameId":"g","gameAccountId":1,"saveGameId":"s","saveId":2,"loginType":"DEVICE","isNew":false})");
    // The value is 2^32, which does not fit in 32 bits. Reading it must fail rather than wrap
    // round to 0, and a root that is not an object fails in the same way.
    EXPECT_THROW(State::FromJson(R"({"code":4294967296})"), RecordError);
    EXPECT_THROW(State::FromJson("[]"), RecordError);
    EXPECT_EQ(StaticInfo().isProxy, -1);
    EXPECT_EQ(std::string(ToText(LOGIN_TYPE_HELPER::GetLoginTypeWithSyste())), "GOOGLE_PLAY");
}

TEST(ServiceRecords, TimestampsAreSixtyFourBit) {
    // 2040-01-01 00:00:00 in ticks since 0001-01-01.
    const int64_t ticks2040 = 621'355'968'000'000'000 + 2'208'988'800LL * 10'000'000;
    EXPECT_EQ(ParloomSDKBase::ToTimestamp(ticks2040), 2'208'988'800LL);
    Engine::Device::SetFixedUtcOffset(3600);
    Engine::Device::SetUtcNowOverride(ticks2040);
    // The current timestamp includes the device's UTC offset, here one hour, while ToTimestamp
    // converts its ticks without one.
    EXPECT_EQ(ParloomSDKBase::NowTimestamp(), 2'208'988'800LL + 3600);
    Engine::Device::Reset();
}

class BaseAccountConsentTest : public BridgeFixture {};

TEST_F(BaseAccountConsentTest, DelayRoutineWaitsAFrameOrRealTime) {
    struct Host : Engine::Component {};
    auto* host = Engine::GameObject::Create("host")->AddComponent<Host>();
    int zero = 0, real = 0;
    host->StartCoroutine(ParloomSDKBase::Delay(
        0, [&] { ++zero; }, false));
    host->StartCoroutine(ParloomSDKBase::Delay(
        2, [&] { ++real; }, true));
    // Even a delay of 0 does not run inside StartCoroutine; it waits for the next frame.
    EXPECT_EQ(zero, 0);
    // With the time scale at 0, scaled time stands still, so only real time can finish the second
    // delay. After 1.0 + 0.5 = 1.5 seconds it is still waiting, and after 2.1 seconds it has
    // passed its 2.
    Engine::Time::setTimeScale(0);
    Frame(1.0f);
    EXPECT_EQ(zero, 1);
    Frame(0.5f);
    EXPECT_EQ(real, 0);
    Frame(0.6f);
    EXPECT_EQ(real, 1);
    // The time scale is global and would stay at 0 for later tests.
    Engine::Time::setTimeScale(1);
}

TEST_F(BaseAccountConsentTest, AccountAnswersGoToTheLastRequestsSlots) {
    MakeReceiver();
    // The simulated account gives no answer of its own, so the only answers counted are the ones
    // sent below.
    Native().SetScenario({{"account", {{"outcome", "silent"}}}});
    auto& user = ParloomSDKUser::instance();
    int first = 0, second = 0;
    user.autoLoginAsync(
        true, [&](const AutoLoginResult&) { ++first; }, nullptr);
    user.autoLoginAsync(
        false, [&](const AutoLoginResult&) { ++second; }, nullptr);
    Send("autoLoginSuccess", R"({"gameAccountId":1})");
    Send("autoLoginSuccess", R"({"gameAccountId":2})");
    Send("autoLoginFail", R"({"code":1,"msg":"x"})");  // empty failure action: nothing
    Deliver();
    RunQueue();
    EXPECT_EQ(first, 0);
    // Both successes land in the second request's action: the first request's action was replaced,
    // and an answer does not empty the slot.
    EXPECT_EQ(second, 2);
    EXPECT_EQ(Native().WireLog(), (std::vector<std::string>{"autoLoginAsync(true)", "autoLoginAsync(false)"}));

    user.loginWithTypeAsync(LOGIN_TYPE::GOOGLE_PLAY, nullptr, nullptr);
    EXPECT_EQ(Native().WireLog().back(), R"(loginWithTypeAsync("GOOGLE_PLAY"))");
    user.Logout();
    EXPECT_EQ(Native().WireLog().back(), "logout()");
}

TEST_F(BaseAccountConsentTest, LoginStateFollowsTheSimulatedAccount) {
    MakeReceiver();
    auto& user = ParloomSDKUser::instance();
    EXPECT_FALSE(user.isLogin());
    int64_t id = 0;
    // The account counts as logged in only once the answer has passed through. Its id,
    // 100000000001, needs more than 32 bits, and the session token must not show up in the log.
    user.loginWithTypeAsync(
        LOGIN_TYPE::DEVICE, [&](const LoginResult& r) { id = r.gameAccountId; }, nullptr);
    Deliver();
    RunQueue();
    EXPECT_EQ(id, 100000000001LL);
    EXPECT_TRUE(user.isLogin());
    EXPECT_EQ(user.getGameAccountId(), 100000000001LL);
    EXPECT_FALSE(AnyLineContains(user.getSessionToken()));
}

TEST_F(BaseAccountConsentTest, ConsentAnswersComeFromANativeThreadThroughTheQueue) {
    auto* ump = ParloomSDKGoogleUMP::instance();
    ASSERT_NE(ump, nullptr);
    EXPECT_NE(Engine::GameObject::Find("ParloomSDKGoogleUMP"), nullptr);
    std::vector<std::string> heard;
    auto mainThread = std::this_thread::get_id();
    bool onMain = true;
    // These actions are replaced by the next call before the queue runs, so none of the "first-"
    // texts may be heard.
    ump->DoInit([&] { heard.push_back("first-init"); }, [&] { heard.push_back("first-ok"); }, nullptr);
    ump->DoInit(
        [&] {
            heard.push_back("init");
            onMain = onMain && std::this_thread::get_id() == mainThread;
        },
        [&] { heard.push_back("ok"); }, nullptr);
    // Joining proves the native threads have finished, yet nothing has been heard: they only post
    // to the queue. The actions run in RunQueue, on the thread that calls it, so heard and onMain
    // need no lock.
    Native().JoinThreads();
    EXPECT_TRUE(heard.empty());
    RunQueue();
    // Both listeners' answers go to the second call's actions; the two native threads may interleave.
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard, (std::vector<std::string>{"init", "init", "ok", "ok"}));
    EXPECT_TRUE(onMain);
    auto calls = Native().CallsTo("doInit");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].WireText(),
              "doInit(<activity>, <com.parloomsdk.parloomandroidsdk.GoogleUMPHelper$GoogleUMPInitListener>)");

    Native().SetScenario({{"consent", {{"outcome", "fail"}, {"code", 12}, {"msg", "denied"}}}});
    std::string failure;
    // The scenario's code and message arrive together as the two arguments of the failure action,
    // 12 and "denied", joined here to "12denied". The success action may be left null.
    ump->ShowPrivacyOptionsForm(nullptr,
                                [&](int32_t code, const std::string& msg) { failure = std::to_string(code) + msg; });
    Native().JoinThreads();
    RunQueue();
    EXPECT_EQ(failure, "12denied");
}

TEST_F(BaseAccountConsentTest, ConsentCallsLogAndFailSoftly) {
    auto* ump = ParloomSDKGoogleUMP::instance();
    ump->SetEuropean(true);
    ump->AddTestDeviceHashedId("abc");
    EXPECT_EQ(Native().WireLog(), (std::vector<std::string>{"setEuropean(true)", R"(addTestDeviceHashedId("abc"))"}));
    EXPECT_EQ(Native().Calls()[0].className, ParloomSDKGoogleUMP::className);
    // This makes one named native method throw. The helper turns that into false and leaves two
    // log entries, the call line and then the exception; the log is cleared first so that the
    // count is exact.
    Native().SetScenario({{"throws", {"isPrivacyOptionsRequired"}}});
    log->Clear();
    EXPECT_FALSE(ump->isPrivacyOptionsRequired());
    ASSERT_EQ(log->Entries().size(), 2u);
    EXPECT_EQ(log->Entries()[0].message, "call android method isPrivacyOptionsRequired;");
    EXPECT_EQ(log->Entries()[1].type, Engine::LogType::Exception);
    EXPECT_FALSE(ump->GetUMPParameters().empty());
}

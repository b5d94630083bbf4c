// The service facade: finding the configuration, the init notice, pause notices, remote
// configuration and the uploads.
#include "ParloomSDK/BridgeFixture.h"
#include "ParloomSDK/bridge/ParloomSDK.h"

using namespace Parloom;

// Drives the facade as a component in a small world. The simulated native side records the calls
// it receives, and the tests read them back from there rather than from the facade's own state
// alone.
class FacadeTest : public BridgeFixture {
protected:
    ParloomSDK* Start() {
        auto* sdk = Engine::GameObject::Create("ParloomSDK")->AddComponent<ParloomSDK>();
        Frames(3);
        return sdk;
    }
    // Gathers the text of each init call in calling order, so an empty list means init was not
    // called. std::get throws if the first argument is not a string, which fails the test.
    std::vector<std::string> InitTexts() {
        std::vector<std::string> out;
        for (auto& c : Native().CallsTo("init")) out.push_back(std::get<std::string>(c.args[0]));
        return out;
    }
};

TEST_F(FacadeTest, ConfigurationSearchTakesTheFirstUsableFile) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        std::vector<std::string> sent;
    };
    // One brace is enough for a text to be skipped: "{\"a\":1" only opens one and "x=1}" only
    // closes one, so the search goes on to the name without an extension. In the line feed case
    // "a=1\r\nb=2\n" loses both \n and keeps \r, giving "a=1\rb=2".
    const std::vector<Case> cases = {
        {"txt missing, json present", {{"ParloomSDKConfig.json", "key=2"}}, {"key=2"}},
        {"json-looking text skipped",
         {{"ParloomSDKConfig.txt", "{\"a\":1"}, {"ParloomSDKConfig.json", "x=1}"}, {"ParloomSDKConfig", "plain"}},
         {"plain"}},
        {"blank first file does not stop the search",
         {{"ParloomSDKConfig.txt", " \n\t "}, {"ParloomSDKConfig.json", "k=3"}},
         {"k=3"}},
        {"line feeds removed, carriage returns kept", {{"ParloomSDKConfig.txt", "a=1\r\nb=2\n"}}, {"a=1\rb=2"}},
        {"nothing usable", {{"ParloomSDKConfig.txt", "{}"}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The facade of the previous case must be gone and the static instance emptied before
        // Start, because a facade that finds another one in place removes itself and would send
        // nothing.
        Engine::World::Instance().Clear();
        Engine::World::Instance().CreateScene("Test");
        ParloomSDK::instance = nullptr;
        // Files shipped for the previous case would still be found by the search, so the folder is
        // emptied and made again.
        std::filesystem::remove_all(root / "content" / "StreamingAssets");
        std::filesystem::create_directories(root / "content" / "StreamingAssets");
        for (auto& [name, text] : c.files) WriteShipped(name, text);
        // Calls and log lines of the previous case are dropped, so the checks below see this case
        // only.
        Native().ClearCalls();
        log->Clear();
        Start();
        EXPECT_EQ(InitTexts(), c.sent);
        // The missing-file line must appear exactly when nothing was sent, and the configuration
        // text itself must stay out of the log.
        EXPECT_EQ(Logged("missing config file - ParloomSDKConfig"), c.sent.empty());
        for (auto& text : c.sent) EXPECT_FALSE(AnyLineContains(text));
    }
}

TEST_F(FacadeTest, ConfigTextOnTheObjectIsUsedAsItIs) {
    auto* sdk = Engine::GameObject::Create("ParloomSDK")->AddComponent<ParloomSDK>();
    // Set after the component is added but before the first frame, in which init is called. From a
    // file this text would be skipped for its braces; here it goes through unchanged, line feed
    // included, so its length is 5 + 1 = 6 characters.
    sdk->configText = "{raw}\n";
    Frame();
    EXPECT_EQ(InitTexts(), std::vector<std::string>{"{raw}\n"});
    EXPECT_TRUE(Logged("add NativeInternalObject"));
    EXPECT_TRUE(Logged("config: 6 characters"));
    EXPECT_EQ(Native().CallsTo("setActivity").size(), 1u);
}

TEST_F(FacadeTest, InitNoticeReachesEarlyAndLateListenersAndEnablesPauseNotices) {
    WriteShipped("ParloomSDKConfig.txt", "k=v");
    auto* sdk = Engine::GameObject::Create("ParloomSDK")->AddComponent<ParloomSDK>();
    int early = 0, late = 0;
    sdk->setInitSuccessDelegate([&](const InitSuccessResult&) { ++early; });
    Frame();
    // The init answer has not been delivered yet, so this pause must not be passed on to the
    // native side.
    Engine::World::Instance().SendApplicationPause(true);
    EXPECT_TRUE(Native().CallsTo("onPause").empty());
    Frames(2);
    Deliver();
    RunQueue();
    EXPECT_TRUE(sdk->hasInit);
    EXPECT_EQ(early, 1);
    // A listener set after success is called inside the setter, with the kept result, so late is
    // already 1 without another frame.
    sdk->setInitSuccessDelegate([&](const InitSuccessResult& r) { late += r.isSuccess ? 1 : 0; });
    EXPECT_EQ(late, 1);
    Engine::World::Instance().SendApplicationPause(true);
    Engine::World::Instance().SendApplicationPause(false);
    // One call each shows that the pause sent before init was dropped and not replayed later.
    EXPECT_EQ(Native().CallsTo("onPause").size(), 1u);
    EXPECT_EQ(Native().CallsTo("onResume").size(), 1u);
}

TEST_F(FacadeTest, RemoteConfigurationWaitersHearEveryReport) {
    auto* sdk = Engine::GameObject::Create("ParloomSDK")->AddComponent<ParloomSDK>();
    int calls = 0;
    EXPECT_FALSE(sdk->getRemoteConfigSync());
    // The waiter stays registered after a report: it hears the failed one and then the good one,
    // so calls ends at 2. Only the good report fills what getRemoteConfigSync returns.
    sdk->getRemoteConfigAsync([&](const OnlineConfigResult&) { ++calls; });
    OnlineConfigResult failed;
    sdk->fetchComplete(failed);
    EXPECT_FALSE(sdk->getRemoteConfigSync());
    OnlineConfigResult ok;
    ok.isSuccess = true;
    ok.data.push_back({"k", "v"});
    sdk->fetchComplete(ok);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(sdk->getRemoteConfigSync()->at(0).value, "v");
    int now = 0;
    // With a good result already kept, a new waiter is answered at once, inside the call.
    sdk->getRemoteConfigAsync([&](const OnlineConfigResult&) { ++now; });
    EXPECT_EQ(now, 1);
}

TEST_F(FacadeTest, UploadIntoGameSendsBlankArgumentsAsEmpty) {
    auto* sdk = Engine::GameObject::Create("ParloomSDK")->AddComponent<ParloomSDK>();
    // The arguments are server id, server name, role id and role name, in that order. A text of
    // only white space, " " or a tab, is sent as an empty value and its key stays in the JSON. The
    // wire log quotes the JSON as a string argument, hence the escaped quotes.
    sdk->UploadIntoGame(" ", "server1", "n1", "\t");
    EXPECT_EQ(
        Native().WireLog().back(),
        R"(log("{\"eventName\":\"CLIENT_INTO_GAME\",\"params\":{\"server_id\":\"\",\"server_name\":\"server1\",\"role_id\":\"n1\",\"role_name\":\"\"}}"))");
    // An event without parameters still carries the params key, with null as its value.
    sdk->Log("boot");
    EXPECT_EQ(Native().WireLog().back(), R"(log("{\"eventName\":\"boot\",\"params\":null}"))");
}

TEST_F(FacadeTest, ASecondFacadeRemovesItself) {
    auto* first = Engine::GameObject::Create("ParloomSDK")->AddComponent<ParloomSDK>();
    Engine::GameObject::Create("ParloomSDK2")->AddComponent<ParloomSDK>();
    // The check needs a frame first. After it the whole second object is gone, not just its
    // component, and the static instance still points to the first.
    Frame();
    EXPECT_EQ(ParloomSDK::instance, first);
    EXPECT_EQ(Engine::GameObject::Find("ParloomSDK2"), nullptr);
}

// The variable belongs to the whole process, so it is removed before and after. Changing it
// between the checks is enough, since each call reads the current value.
TEST(AppJumpKey, ComesFromTheSettingAndIsCheckedNotBuiltIn) {
    ::unsetenv("QUILLO_APP_JUMP_SECRET_KEY");
    EXPECT_EQ(ParloomSDK::APP_JUMP_SECRET_KEY(), "");
    ::setenv("QUILLO_APP_JUMP_SECRET_KEY", "0123456789ABCDEF0123456789ABCDEF", 1);
    EXPECT_EQ(ParloomSDK::APP_JUMP_SECRET_KEY(), "0123456789ABCDEF0123456789ABCDEF");
    ::setenv("QUILLO_APP_JUMP_SECRET_KEY", "short-lowercase", 1);
    // Capturing starts before the refused value is read, so a message that repeated the value
    // would be caught.
    Engine::LogCapture log;
    EXPECT_EQ(ParloomSDK::APP_JUMP_SECRET_KEY(), "");
    EXPECT_FALSE(log.Contains("short-lowercase"));
    ::unsetenv("QUILLO_APP_JUMP_SECRET_KEY");
}

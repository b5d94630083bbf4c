/*
 * Checks NetUtility against a loopback HTTP server or stub callbacks: the clock offset it takes
 * from a reply's Date header, the address it probes, its date parser, its event records and its
 * general requests. The fixture pins the time zone and the device clock, so each expected offset
 * can be worked out by hand. A test first sets the probe address or the stubs, then adds the
 * component, then runs frames until the answer has been delivered. NetUtility and TimeUtility keep
 * this state in statics, so the fixture saves or resets it around each test.
 */
#include <chrono>
#include <cstdlib>
#include <thread>

#include "Engine/Debug.h"
#include "Framework/Components/SettingComponent.h"
#include "GameMain/Scripts/Utility/NetUtility.h"
#include "GameMain/Utility/TimeZoneFixture.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"

using Platform::DateTime;
using Quillo::TimeUtility;

namespace {

using TestSupport::LocalHttpServer;

// A whole HTTP/1.1 reply with the given extra header lines (each ending in "\r\n").
std::string Reply(const std::string& headers, int status = 200) {
    // Content-Length is 2 because the body is "ok". With empty headers the reply is still well
    // formed and merely lacks a Date.
    return "HTTP/1.1 " + std::to_string(status) + " X\r\n" + headers +
           "Content-Length: 2\r\nConnection: close\r\n\r\nok";
}

// A server that gives every probe of "/" the same reply.
struct OneAnswerServer {
    explicit OneAnswerServer(std::string reply) {
        LocalHttpServer::Answer a;
        a.raw = std::move(reply);
        server.Set("/", std::move(a));
    }
    std::string Url() const { return server.Url("/"); }
    // Counts hits on "/" whatever the method, so a POST adds to it just as a GET does.
    int Requests() { return server.Hits("/"); }
    LocalHttpServer server;
};

// A port nothing listens on: bound, never listening, then closed.
int ClosedPort() {
    // The zeroed address leaves sin_port at 0, which asks the system to pick a free port.
    // getsockname then reads back the port it chose.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    // getsockname reads len as the buffer size and overwrites it with the size used, so it has to
    // be set beforehand.
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

class NetUtilityTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        TestSupport::EngineTest::SetUp();
        if (const char* tz = std::getenv("TZ")) savedTz_ = tz;
        // POSIX zone offsets are what must be added to local time to reach UTC, hence the minus
        // sign for a zone east of it. tzset is needed because setenv alone does not make the C
        // library reread TZ.
        setenv("TZ", "EET-2", 1);  // two hours east of UTC
        tzset();
        Engine::Device::Reset();
        // 10:12:00 on the device, local.
        Engine::Device::SetUtcNowOverride(DateTime(1994, 11, 15, 8, 12, 0).Ticks());
        TimeUtility::local2NetDeltaTicks = 0;
        NetUtility::ResetHttpGet();
        // Tests overwrite the probe address and its flag, which are static and outlive the test,
        // so TearDown puts these copies back.
        savedUrl_ = NetUtility::netUr2;
        savedUrlSet_ = NetUtility::probeUrlSet;
    }
    void TearDown() override {
        TestSupport::EngineTest::TearDown();
        // Requests still under way are finished and handed out here, before the statics are
        // restored. A late answer that writes the offset is thus wiped by the reset at the end
        // instead of reaching the next test.
        Platform::CurlHttpGet::Instance().WaitAll();
        Platform::CurlHttpGet::Instance().DeliverFinished();
        NetUtility::ResetHttpGet();
        NetUtility::netUr2 = savedUrl_;
        NetUtility::probeUrlSet = savedUrlSet_;
        if (!savedTz_.empty())
            setenv("TZ", savedTz_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        Engine::Device::Reset();
        TimeUtility::local2NetDeltaTicks = 0;
    }
    NetUtility* AddProbe() { return Engine::GameObject::CreateIn(scene, "Net")->AddComponent<NetUtility>(); }
    // Runs frames until every request has been delivered (bounded, so a hang fails instead of blocking).
    void RunUntilIdle() {
        // The bound is 2000 rounds with a 5 ms sleep each, so at least ten seconds pass before the
        // helper gives up.
        for (int i = 0; i < 2000; ++i) {
            Frame();
            // Pending() is also 0 before the probe has sent anything. Requiring i > 2 runs at
            // least four frames, so an idle client at the start is not taken for a finished one.
            if (Platform::CurlHttpGet::Instance().Pending() == 0 && i > 2) {
                // Two more frames let routines that wait for the result resume and act on it.
                Frames(2);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // FAIL only returns from this helper. The calling test is marked as failed but goes on
        // with its next line.
        FAIL() << "request never finished";
    }
    std::string savedTz_;
    std::string savedUrl_;
    bool savedUrlSet_ = false;
};

}  // namespace

TEST_F(NetUtilityTest, ProbeSetsTheOffsetFromTheDateHeader) {
    OneAnswerServer server(Reply("Date: Tue, 15 Nov 1994 08:12:31 GMT\r\n"));
    NetUtility::SetProbeUrl(server.Url());
    AddProbe();
    RunUntilIdle();
    EXPECT_EQ(server.Requests(), 1);
    // The device stands at 08:12:00 UTC and the header says 08:12:31. That is 31 s at 10,000,000
    // ticks per second, or 310,000,000.
    EXPECT_EQ(TimeUtility::local2NetDeltaTicks, 310000000);
    EXPECT_EQ(TimeUtility::GetNetNow(), DateTime(1994, 11, 15, 10, 12, 31));
    // Every focus change probes again.
    Engine::World::Instance().SendApplicationFocus(false);
    RunUntilIdle();
    Engine::World::Instance().SendApplicationFocus(true);
    RunUntilIdle();
    // One probe from the start, one from losing focus and one from gaining it.
    EXPECT_EQ(server.Requests(), 3);
}

// The offset starts at 123, a value no probe here would produce, so any write shows up. The third
// reply carries a valid Date with status 500, which proves that the status alone is enough to
// reject it.
TEST_F(NetUtilityTest, BadAnswersLeaveTheOffsetUnchanged) {
    struct Case {
        const char* name;
        std::string reply;
        const char* log;
    } cases[] = {
        {"no Date header", Reply(""), "DATE is null"},
        {"unreadable date", Reply("Date: someday soon GMT\r\n"), "unreadable Date header"},
        {"server error", Reply("Date: Tue, 15 Nov 1994 08:12:31 GMT\r\n", 500), "failed: HTTP/1.1 500"},
    };
    for (const auto& c : cases) {
        TestSupport::ResetAll();
        // AddProbe creates its object in scene, so the member must point at a live scene again
        // after the reset.
        scene = Engine::World::Instance().CreateScene("Test");
        TimeUtility::local2NetDeltaTicks = 123;
        OneAnswerServer server(c.reply);
        NetUtility::SetProbeUrl(server.Url());
        // The capture opens before the probe is added and closes with the iteration, so the count
        // of 1 belongs to this case alone.
        Engine::LogCapture logs;
        AddProbe();
        RunUntilIdle();
        EXPECT_EQ(server.Requests(), 1) << c.name;
        EXPECT_EQ(TimeUtility::local2NetDeltaTicks, 123) << c.name;
        EXPECT_EQ(logs.Count(c.log), 1u) << c.name;
    }
}

TEST_F(NetUtilityTest, UnreachableAddressLogsOncePerProbe) {
    NetUtility::SetProbeUrl("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/");
    Engine::LogCapture logs;
    AddProbe();
    RunUntilIdle();
    EXPECT_EQ(logs.Count("Network time request to"), 1u);
    Engine::World::Instance().SendApplicationFocus(true);
    RunUntilIdle();
    // The second probe shows that a failed one does not stop later focus changes from trying
    // again.
    EXPECT_EQ(logs.Count("Network time request to"), 2u);
    EXPECT_EQ(TimeUtility::local2NetDeltaTicks, 0);
    // The game keeps running its frames.
    Frames(10);
}

// Sources are added from the weakest to the strongest: the built-in address, the environment,
// SetProbeUrl, then the settings store. The weaker ones stay in place, so each check proves that
// the new source overrides them.
TEST_F(NetUtilityTest, ProbeAddressComesFromTheSettingsStoreThenCodeThenTheEnvironment) {
    // Copied into a string at once, because the pointer from getenv may no longer hold after the
    // variable is changed.
    std::string saved = std::getenv("QUILLO_NET_TIME_URL") ? std::getenv("QUILLO_NET_TIME_URL") : "";
    NetUtility::probeUrlSet = false;
    ::unsetenv("QUILLO_NET_TIME_URL");
    EXPECT_EQ(NetUtility::ProbeUrl(), NetUtility::netUr2);
    ::setenv("QUILLO_NET_TIME_URL", "http://127.0.0.1:8/", 1);
    EXPECT_EQ(NetUtility::ProbeUrl(), "http://127.0.0.1:8/");
    NetUtility::SetProbeUrl("http://127.0.0.1:7/");
    EXPECT_EQ(NetUtility::ProbeUrl(), "http://127.0.0.1:7/");
    auto* setting = Engine::GameObject::CreateIn(scene, "Setting")->AddComponent<GameFramework::SettingComponent>();
    // The path is set before the first SetString, so the manager is already on this test's own
    // file when the value arrives.
    setting->Manager().SetFilePath(std::string(QUILLO_BIN_DIR) + "/net-probe-settings.json");
    setting->SetString(NetUtility::ProbeUrlSetting, "http://127.0.0.1:9/");
    EXPECT_EQ(NetUtility::ProbeUrl(), "http://127.0.0.1:9/");
    if (saved.empty())
        ::unsetenv("QUILLO_NET_TIME_URL");
    else
        ::setenv("QUILLO_NET_TIME_URL", saved.c_str(), 1);
}

TEST_F(NetUtilityTest, FirstInstanceStays) {
    // The stub answers inside the call itself, so the probes of this test need neither a server
    // nor a wait.
    NetUtility::SetHttpGet(
        [](const std::string&, Platform::HttpGetCallback done) {
            Platform::HttpGetResult r;
            r.error = "offline";
            done(r);
        },
        {});
    NetUtility* first = AddProbe();
    NetUtility* second = AddProbe();
    EXPECT_EQ(NetUtility::instance, first);
    (void)second;
    Engine::GameObject::Destroy(first->gameObject());
    // The check comes after a frame, which gives the destruction time to take effect. The second
    // component is still there but does not take over as instance.
    Frame();
    EXPECT_EQ(NetUtility::instance, nullptr);
}

TEST_F(NetUtilityTest, HttpDateTexts) {
    struct Case {
        const char* text;
        // The expected wall-clock time in the fixture's zone, two hours ahead of UTC, so 08:12:31
        // GMT becomes 10:12:31. The "+02:00" text is 08:12:31 UTC and ends at the same 10:12:31.
        // MinValue is the result for text that cannot be read, including an hour of 25 or trailing
        // words.
        DateTime local;
    } cases[] = {
        {"Tue, 15 Nov 1994 08:12:31 GMT", DateTime(1994, 11, 15, 10, 12, 31)},
        {"Tue, 15 Nov 1994 08:12:31 +0000", DateTime(1994, 11, 15, 10, 12, 31)},
        {"Tue, 15 Nov 1994 08:12:31 GMT+0000", DateTime(1994, 11, 15, 10, 12, 31)},
        {"Tue, 15 Nov 1994 10:12:31 +02:00", DateTime(1994, 11, 15, 10, 12, 31)},
        // Neither "GMT" nor "+0": the general parser, not converted to local time.
        {"1994-11-15 08:12:31", DateTime(1994, 11, 15, 8, 12, 31)},
        {"Tue, 15 Nov 1994 08:12:31 GMT junk", DateTime::MinValue()},
        {"", DateTime::MinValue()},
        {"Tue, 15 Nov 1994 25:12:31 GMT", DateTime::MinValue()},
    };
    for (const auto& c : cases) EXPECT_EQ(NetUtility::GMT2Local(c.text), c.local) << c.text;
}

TEST_F(NetUtilityTest, EventLogRecordsAreBuiltOnly) {
    // Set before the record is built, since the region "Brazil" is derived from the device culture
    // at that time.
    Engine::Device::SetCultureName("pt-BR");
    int requests = 0;
    // Only counts calls and never answers. No component is added, so a count above 0 could come
    // only from building the record.
    NetUtility::SetHttpGet([&](const std::string&, Platform::HttpGetCallback) { ++requests; }, {});
    MirabundRequestData d = NetUtility::MirabundEvent("acc-1", "login", "2", "7");
    EXPECT_EQ(requests, 0);
    EXPECT_EQ(d.accid, "acc-1");
    EXPECT_EQ(d.type, "login");
    EXPECT_EQ(d.timezone, "2");
    EXPECT_EQ(d.region, "Brazil");
    EXPECT_EQ(d.appcqid, MirabundRequestData::ChannelCode);
    std::string json = d.ToJson();
    // Position 0 means the text is a prefix, so the field order is part of the check. The third
    // argument lands in subactid and the fourth in actid.
    EXPECT_EQ(json.find("{\"type\":\"login\",\"subactid\":\"2\",\"actid\":\"7\",\"userinfo\""), 0u);
    EXPECT_LT(json.find("\"accid\""), json.find("\"deviceid\""));
    std::string uri = MirabundRequestData::GetUri(MirabundRequestData{});
    // The 12 bytes of the quoted JSON start fill exactly 16 base64 characters, so the fields after
    // them cannot alter this prefix.
    EXPECT_EQ(uri.find(MirabundRequestData::RequestUrl + "?paramStr=eyJ0eXBlIjoiIiwi"), 0u);  // {"type":"","
    BaseResponse r = BaseResponse::FromJson(R"({"code":"200","msg":"ok"})");
    EXPECT_EQ(r.code, "200");
    EXPECT_EQ(r.msg, "ok");
    EXPECT_EQ(BaseResponse::FromJson("not json").code, "");
}

TEST_F(NetUtilityTest, GeneralRequestsLogTheReplyOrTheFailure) {
    std::vector<Platform::HttpGetResult> answers(3);
    answers[0].body = R"({"code":"200","msg":"ok"})";
    answers[1].error = "HTTP/1.1 500";
    answers[2].body = "not json";
    // GET and POST share this index, so the answers are used up strictly in the order of the
    // calls.
    size_t next = 0;
    std::vector<std::string> gets;
    NetUtility::SetHttpGet(
        [&](const std::string& url, Platform::HttpGetCallback done) {
            gets.push_back(url);
            done(answers[next++]);
        },
        {});
    std::string postUrl, postBody, postType;
    NetUtility::SetHttpPost(
        [&](const std::string& url, const std::string& body, const std::string& type, Platform::HttpGetCallback done) {
            postUrl = url;
            postBody = body;
            postType = type;
            done(answers[next++]);
        });
    // The probe of Start takes the first answer; the requests below take the rest.
    Platform::HttpGetResult offline;
    offline.error = "offline";
    // The stubs hold answers by reference and therefore see the inserted entry. The order becomes
    // offline for the probe, then the good reply, the 500 and the unparsable body.
    answers.insert(answers.begin(), offline);
    NetUtility* net = AddProbe();
    Frame();
    // Opened after the probe has run, so its "offline" failure stays out of the counts.
    Engine::LogCapture logs;
    net->Get("http://127.0.0.1:1/a");
    Frames(2);
    // Post returns a routine that has to be started, while Get is called directly.
    net->StartCoroutine(net->Post("http://127.0.0.1:1/b", R"({"k":1})"));
    Frames(2);
    net->Get("http://127.0.0.1:1/c");
    Frames(2);
    EXPECT_EQ(logs.Count("Code:200  Msg:ok"), 1u);
    EXPECT_EQ(logs.Count("发起网络请求失败： -HTTP/1.1 500"), 1u);
    // A body that is not JSON is still logged as a reply, with both fields empty.
    EXPECT_EQ(logs.Count("Code:  Msg:"), 1u);
    EXPECT_EQ(postUrl, "http://127.0.0.1:1/b");
    EXPECT_EQ(postBody, R"({"k":1})");
    EXPECT_EQ(postType, "application/json");
    // Three GETs: the probe, /a and /c. The assertion stops the test before gets[1] is read from a
    // list that is too short.
    ASSERT_EQ(gets.size(), 3u);
    EXPECT_EQ(gets[1], "http://127.0.0.1:1/a");
}

TEST_F(NetUtilityTest, GeneralRequestsOverTheDefaultClient) {
    // The JSON body is 25 bytes long, and Content-Length must change with it. One address serves
    // the probe, the GET and the POST, hence three hits but only two logged replies after the
    // capture opens.
    OneAnswerServer server(
        "HTTP/1.1 200 X\r\nContent-Length: 25\r\nConnection: close\r\n\r\n{\"code\":\"0\",\"msg\":\"fine\"}");
    NetUtility::SetProbeUrl(server.Url());
    NetUtility* net = AddProbe();
    RunUntilIdle();
    Engine::LogCapture logs;
    net->Get(server.Url());
    RunUntilIdle();
    net->StartCoroutine(net->Post(server.Url(), R"({"k":1})"));
    RunUntilIdle();
    EXPECT_EQ(server.Requests(), 3);
    EXPECT_EQ(logs.Count("Code:0  Msg:fine"), 2u);
}

// Web requests: run off the main thread, answered by events on the main thread with user data.
#include <gtest/gtest.h>

#include <thread>

#include "Framework/Components/BaseComponent.h"
#include "Framework/Components/EventComponent.h"
#include "Framework/Components/WebRequestComponent.h"
#include "Framework/Http/HttpClient.h"
#include "Framework/WebRequest/WebRequestEventArgs.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"

using namespace GameFramework;

namespace {
// Collects the answers of both events. Bodies and errors are kept apart, but userData is shared,
// so it holds the order of arrival across successes and failures.
struct Replies {
    std::vector<std::string> bodies, errors;
    std::vector<void*> userData;
    std::map<std::string, std::string> headers;
    bool onMainThread = true;
    // Taken when the fixture is constructed, on the thread that runs the test. The handlers and-in
    // their comparison, so a single call from another thread leaves onMainThread false for good.
    std::thread::id main = std::this_thread::get_id();
    void OnSuccess(void*, WebRequestSuccessEventArgs& e) {
        onMainThread &= std::this_thread::get_id() == main;
        bodies.push_back(e.GetWebResponseBytes());
        userData.push_back(e.UserData());
        headers = e.ResponseHeaders();
    }
    void OnFailure(void*, WebRequestFailureEventArgs& e) {
        onMainThread &= std::this_thread::get_id() == main;
        errors.push_back(e.ErrorMessage());
        userData.push_back(e.UserData());
    }
};

class WebRequestTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* root = Engine::GameObject::Create("Framework");
        root->AddComponent<BaseComponent>();
        events = root->AddComponent<EventComponent>();
        web = root->AddComponent<WebRequestComponent>();
        events->Subscribe(WebRequestSuccessEventArgs::EventId, EventHandler::Bind(&r, &Replies::OnSuccess));
        events->Subscribe(WebRequestFailureEventArgs::EventId, EventHandler::Bind(&r, &Replies::OnFailure));
    }
    // Frames until n answers came, at most ~5 s of wall time.
    void WaitFor(size_t n) {
        // Successes and failures both count as answers. 500 rounds of 10 ms make the 5 s; running
        // out of rounds is no failure here, so each test checks the counts itself.
        for (int i = 0; i < 500 && r.bodies.size() + r.errors.size() < n; ++i) {
            Frame();
            // Gives the request threads real time; without the pause the 500 frames could be over
            // before a reply arrives.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    Replies r;
    EventComponent* events = nullptr;
    WebRequestComponent* web = nullptr;
    TestSupport::LocalHttpServer server;
};
}  // namespace

TEST_F(WebRequestTest, AnswersArriveAsEventsOnTheMainThreadWithTheirUserData) {
    server.Set("/ok", {200, "hello", "Date: Sun, 06 Nov 1994 08:49:37 GMT\r\n"});
    int tagA = 0, tagB = 0;
    web->AddWebRequest(server.Url("/ok"), &tagA);
    // No reply was set for this path, so the server answers 404, which must arrive as a failure
    // event and not as a body.
    web->AddWebRequest(server.Url("/missing"), &tagB);
    WaitFor(2);
    ASSERT_EQ(r.bodies.size(), 1u);
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.bodies[0], "hello");
    // The server sent "Date", but a std::map compares keys case-sensitively, so the lookup holds
    // only if header names are stored in upper case.
    EXPECT_EQ(r.headers["DATE"], "Sun, 06 Nov 1994 08:49:37 GMT");
    EXPECT_NE(r.errors[0].find("404"), std::string::npos) << r.errors[0];
    // The tags are compared by address and never read. A before B also fixes the order: the
    // answers come in the order of the requests.
    EXPECT_EQ(r.userData, (std::vector<void*>{&tagA, &tagB}));
    EXPECT_TRUE(r.onMainThread);
}

TEST_F(WebRequestTest, UnreachableSlowAndForeignSchemesFail) {
    // This reply is held back longer than the 0.3 timeout set next, so it has to end as a failure.
    server.Set("/slow", {200, "late", "", 1000});
    web->SetTimeout(0.3f);
    web->AddWebRequest(server.Url("/slow"));
    // Nothing is expected to listen on port 1, so the connection is refused.
    web->AddWebRequest("http://127.0.0.1:1/");
    // The file normally exists on a Unix system, so a client that followed file URLs would deliver
    // a body and break the zero count below.
    web->AddWebRequest("file:///etc/passwd");
    WaitFor(3);
    EXPECT_EQ(r.bodies.size(), 0u);
    EXPECT_EQ(r.errors.size(), 3u);
}

// Uses no fixture: HttpSend returns its response directly, so neither components, events nor
// frames take part.
TEST(HttpClientTest, PostCarriesItsBodyAndHeaders) {
    TestSupport::LocalHttpServer server;
    server.Set("/log", {200, "ok"});
    GameFramework::HttpRequest request;
    request.uri = server.Url("/log");
    // No method is set anywhere on the request; the POST checked below has to follow from the post
    // data.
    request.postData = R"({"k":1})";
    request.headers = {"Content-Type: application/json"};
    GameFramework::HttpResponse response = GameFramework::HttpSend(request);
    EXPECT_TRUE(response.ok) << response.errorMessage;
    std::string head = server.LastRequestHead("/log");
    // rfind with position 0 can match only at the very start, which makes it a prefix test on the
    // request line.
    EXPECT_EQ(head.rfind("POST /log", 0), 0u) << head;
    EXPECT_NE(head.find("Content-Type: application/json"), std::string::npos) << head;
}

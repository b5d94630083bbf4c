// The store-review facade's two flows and their log lines.
#include "GameMain/Scripts/Managers/GoogleManager.h"
#include "ParloomSDK/BridgeFixture.h"

using namespace Quillo;
using Platform::ReviewErrorCode;
using Platform::StoreReviewService;

class GoogleManagerTest : public BridgeFixture {
protected:
    void SetUp() override {
        BridgeFixture::SetUp();
        auto* obj = Engine::GameObject::Create("Services");
        // The dispatcher is in the scene before the manager is added, and one frame runs before a
        // test starts a flow.
        obj->AddComponent<Platform::MainThreadDispatcher>();
        manager = Engine::GameObject::Create("GoogleManager")->AddComponent<GoogleManager>();
        Frame();
    }
    // Copies the messages in the order they were logged. Comparing the whole list also fails on an
    // extra line, which a search for single messages would miss.
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (auto& e : log->Entries()) out.push_back(e.message);
        return out;
    }
    GoogleManager* manager = nullptr;
};

TEST_F(GoogleManagerTest, OpenReviewWaitsForBothSteps) {
    manager->OpenReview();
    Frames(5);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"requestFlowOperation Start", "launchFlowOperation Start",
                                                 "launchFlowOperation Complete", "launchFlowOperation Ok"}));
    StoreReviewService::launchError = ReviewErrorCode::StoreNotFound;
    // Without the clear, lines of the first, successful run would still be in the log beside those
    // of the second.
    log->Clear();
    manager->OpenReview();
    Frames(5);
    EXPECT_EQ(Lines().back(), "launchFlowOperation Error:StoreNotFound");
}

// Each of the two calls creates its own client, hence 2, but a failed request ends both flows
// before a launch. The two messages differ in their prefix, so each is counted once.
TEST_F(GoogleManagerTest, AFailedRequestLogsOneErrorAndLaunchesNothing) {
    StoreReviewService::requestError = ReviewErrorCode::ErrorRequestingFlow;
    manager->OpenReview();
    manager->RequireRate();
    Frames(5);
    EXPECT_EQ(StoreReviewService::flowsLaunched, 0);
    EXPECT_EQ(StoreReviewService::clientsCreated, 2);
    EXPECT_EQ(log->Count("requestFlowOperation Error:ErrorRequestingFlow"), 1u);
    EXPECT_EQ(log->Count("playReviewInfoAsyncOperation Error:ErrorRequestingFlow"), 1u);
}

// The launch is set to fail, yet the exact list holds no launch line: the last entry reports the
// request's result. The launch itself still happens, as the count of 1 shows.
TEST_F(GoogleManagerTest, RequireRateNeverWaitsForTheLaunch) {
    StoreReviewService::launchError = ReviewErrorCode::ErrorLaunchingFlow;
    manager->RequireRate();
    Frames(5);
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"playReviewInfoAsyncOperation start", "playReviewInfoAsyncOperation complete",
                                        "playReviewInfoAsyncOperation NoError"}));
    EXPECT_EQ(StoreReviewService::flowsLaunched, 1);
}

TEST_F(GoogleManagerTest, OneFacadePerScene) {
    auto* second = Engine::GameObject::Create("Second")->AddComponent<GoogleManager>();
    (void)second;
    // After this frame the second object can no longer be found by name: the whole object goes,
    // not just its component.
    Frame();
    EXPECT_EQ(GoogleManager::Instance(), manager);
    EXPECT_EQ(Engine::GameObject::Find("Second"), nullptr);
    Engine::GameObject::Destroy(manager->gameObject());
    Frame();
    auto* third = Engine::GameObject::Create("Third")->AddComponent<GoogleManager>();
    // No frame runs after the component is added, so the free instance slot is taken during
    // AddComponent.
    EXPECT_EQ(GoogleManager::Instance(), third);
}

/*
 * Sends events through the analytics facade and reads them back from the client's file, which
 * holds one JSON object per line. The client's state and the device's data path are static, so
 * SetUp points the path at an empty directory before it resets the client, and TearDown resets
 * both before it deletes the directory. Each test adds the facade to the fixture's scene and lets
 * a frame pass before it logs the first event.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "Engine/Debug.h"
#include "GameMain/Scripts/Managers/GameAnalyticsManager.h"
#include "Platform/AnalyticsClient.h"
#include "support/EngineFixture.h"

namespace {

class GameAnalyticsManagerTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        TestSupport::EngineTest::SetUp();
        // Test cases run as parallel processes: each gets its own data directory.
        dir_ = std::string(QUILLO_BIN_DIR) + "/analytics-test-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + std::to_string(::getpid());
        // Removes what an earlier run with the same test name and process id may have left, since
        // old lines would change the counts.
        std::filesystem::remove_all(dir_);
        Engine::Device::SetPersistentDataPath(dir_);
        Platform::AnalyticsClient::Reset();
    }
    void TearDown() override {
        TestSupport::EngineTest::TearDown();
        Platform::AnalyticsClient::Reset();
        Engine::Device::Reset();
        std::filesystem::remove_all(dir_);
    }
    // Reads the whole file again on each call. A missing file gives an empty list, and a line that
    // isn't valid JSON throws and so fails the test.
    std::vector<nlohmann::json> Lines() {
        std::vector<nlohmann::json> out;
        std::ifstream in(Platform::AnalyticsClient::FilePath());
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    // The object is created in the fixture's scene, so it shows up among the scene's roots, which
    // the test of two facades counts.
    GameAnalyticsManager* Add() {
        return Engine::GameObject::CreateIn(scene, "Analytics")->AddComponent<GameAnalyticsManager>();
    }
    std::string dir_;
};

}  // namespace

TEST_F(GameAnalyticsManagerTest, EventFormats) {
    GameAnalyticsManager* m = Add();
    Frame();
    EXPECT_TRUE(Platform::AnalyticsClient::IsInitialized());
    Engine::LogCapture logs;
    // The first argument selects the status: 2 is written as Complete and 1 as Start. The file
    // lists the timeline 3 first, then the user's age 2 and the enemy's age 4.
    m->LogProgression(2, "MainLine", 3, 2, 4);
    m->LogDungeonProgression(1, "ZombieRush", 12);
    // For resources the first argument selects the flow type: 1 is written as Source, 2 as Sink.
    m->LogGemResource(1, 25, "Shop", "7");
    m->LogBlueBottleResource(2, 9, "", "");
    m->LogRedBottleResource(1, 1, "Travel", "");
    m->LogAdTicketResource(2, 1, "", "");
    m->LogGuideDesign("SendTroop", 3);
    m->LogUnlockUnitDesign(2, 3, 1);
    m->LogBtnDesign("Page_Shop");
    m->LogFormOpenDesign("BuyCoin");
    m->ClaimStarterDesign("Starter_1");
    m->NeedCoinDesign("NeedCoin_2");
    m->ClaimPrivilegeDesign("Privilege_3");
    auto lines = Lines();
    // Each of the 13 calls writes one line in call order: 0 and 1 are progression, 2 to 5
    // resources, 6 to 12 designs.
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[0]["category"], "progression");
    EXPECT_EQ(lines[0]["status"], "Complete");
    EXPECT_EQ(lines[0]["parts"], nlohmann::json({"Timeline_3", "UserAge_2", "EnemyAge_4"}));
    EXPECT_EQ(lines[1]["status"], "Start");
    EXPECT_EQ(lines[1]["parts"], nlohmann::json({"ZombieRush", "DungenLevel_12"}));
    EXPECT_EQ(lines[2]["currency"], "Gem");
    EXPECT_EQ(lines[2]["flowType"], "Source");
    // The amount is passed as the integer 25 but has to be stored as a floating point number, so
    // the type is checked as well as the value.
    EXPECT_TRUE(lines[2]["amount"].is_number_float());
    EXPECT_EQ(lines[2]["amount"].get<double>(), 25.0);
    EXPECT_EQ(lines[2]["itemType"], "Shop");
    EXPECT_EQ(lines[2]["itemId"], "7");
    EXPECT_EQ(lines[3]["currency"], "BlueBottle");
    EXPECT_EQ(lines[3]["flowType"], "Sink");
    EXPECT_EQ(lines[4]["currency"], "RedBottle");
    EXPECT_EQ(lines[5]["currency"], "AdTicket");
    const char* designs[] = {"UserGuide:Step-3", "UnlockUnit:Timeline-2:UserAge-3:UnitIdx-1",
                             "Page_Shop",        "BuyCoin",
                             "Starter_1",        "NeedCoin_2",
                             "Privilege_3"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(lines[6 + i]["category"], "design");
        EXPECT_EQ(lines[6 + i]["eventId"], designs[i]);
        EXPECT_EQ(lines[6 + i]["value"].get<double>(), 1.0);
    }
    // These four calls also write a debug log line, made of the method's name and the event id.
    EXPECT_TRUE(logs.Contains("LogFormOpenDesign:BuyCoin"));
    EXPECT_TRUE(logs.Contains("ClaimStarterDesign:Starter_1"));
    EXPECT_TRUE(logs.Contains("NeedCoinDesign:NeedCoin_2"));
    EXPECT_TRUE(logs.Contains("ClaimPrivilegeDesign:Privilege_3"));
}

TEST_F(GameAnalyticsManagerTest, SecondFacadeDestroysItself) {
    GameAnalyticsManager* first = Add();
    GameAnalyticsManager* second = Add();
    // The second facade is marked destroyed as soon as it is added, before any frame has run. It
    // leaves the scene's roots by the end of the next frame.
    EXPECT_TRUE(second->gameObject()->IsDestroyed());
    Frame();
    EXPECT_EQ(GameAnalyticsManager::Instance, first);
    ASSERT_EQ(scene->roots().size(), 1u);
    EXPECT_EQ(scene->roots()[0].get(), first->gameObject());
    GameAnalyticsManager::Instance->LogBtnDesign("Still_First");
    EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(GameAnalyticsManagerTest, UnwritableFileIsLoggedOnce) {
    std::filesystem::create_directories(Platform::AnalyticsClient::FilePath());  // a directory where the file should be
    GameAnalyticsManager* m = Add();
    Frame();
    Engine::LogCapture logs;
    m->LogBtnDesign("A");
    m->LogBtnDesign("B");
    // Both events fail to reach the file, but only the first failure is logged. The capture starts
    // after the first frame, so it covers just these two calls.
    EXPECT_EQ(logs.Count("Analytics: cannot write"), 1u);
}

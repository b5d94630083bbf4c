// The data manager base: readiness from the load events addressed to it, the unsubscription at
// Load, the failure texts, and config and dictionary reads through their components.
#include <gtest/gtest.h>

#include "Engine/Debug.h"
#include "Framework/ClassRegistry.h"
#include "Framework/Components/ConfigComponent.h"
#include "Framework/Components/LocalizationComponent.h"
#include "Framework/Event/EventIds.h"
#include "GameMain/Data/DataFixture.h"
#include "GameMain/Scripts/Data/Setting/DataSetting.h"
#include "GameMain/Scripts/DataTable/DataRows.h"
#include "GameMain/Scripts/Localization/JsonLocallizationHelper.h"

namespace QuilloTest {

// A manager whose requests the test chooses.
class ProbeData : public Quillo::DataBase {
public:
    // Static because the framework creates the manager from its registered name, so a test has no
    // instance to configure beforehand. The lists outlive a test, which is why SetUp resets them.
    static inline std::vector<std::string> tables;
    static inline std::vector<std::string> configs;
    static inline std::vector<std::string> dictionaries;
    int unloads = 0;
    // Taken in OnLoad and pointing at a row the table holds, so it is of use only while that table
    // exists.
    const Quillo::DRScene* firstScene = nullptr;

    using DataBase::LoadDataTable;
    using DataBase::LoadedFlag;
    using DataBase::Subscribe;
    using DataBase::UnSubscribe;

protected:
    void OnPreload() override {
        for (auto& t : tables) LoadDataTable(t);
        for (auto& c : configs) LoadConfig(c);
        for (auto& d : dictionaries) LoadDictionary(d);
    }
    // Needs the Scene table with at least one row: RequireDataTable throws without the table, and
    // at(0) throws on an empty one.
    void OnLoad() override { firstScene = RequireDataTable<Quillo::DRScene>("Scene")->GetAllDataRows().at(0); }
    void OnUnload() override { ++unloads; }
};

class DataBaseTest : public DataManagerTest {
protected:
    void SetUp() override {
        DataManagerTest::SetUp();
        // Has to happen before Start, which hands this name to the data component as the manager
        // to create.
        GameFramework::ClassRegistry<GameFramework::Data>::Register<ProbeData>("QuilloTest.ProbeData");
        ProbeData::tables = {"Scene"};
        ProbeData::configs.clear();
        ProbeData::dictionaries.clear();
        WriteTable("Scene", {"\t1\tmain\tMain\t1\tProcedureMain"});
    }
    ProbeData* Probe() { return Quillo::GameEntry::Data()->GetData<ProbeData>(); }
    int LoadHandlerCount() {
        int n = 0;
        // Adds up the handlers over a run of consecutive ids, so it relies on the load events
        // being numbered without gaps from LoadConfigSuccess to LoadDictionaryFailure.
        for (int id = GameFramework::EventIds::LoadConfigSuccess; id <= GameFramework::EventIds::LoadDictionaryFailure;
             ++id)
            n += Quillo::GameEntry::Event()->Count(id);
        return n;
    }
};

TEST_F(DataBaseTest, ReadyOnceItsOwnTableArrivesThenLoadsAndStopsListening) {
    Engine::LogCapture logs;
    Start({"QuilloTest.ProbeData", "Quillo.Data.DataSetting"});
    auto* setting = Quillo::GameEntry::Data()->GetData<Quillo::DataSetting>();
    ASSERT_NE(setting, nullptr);
    // With nothing requested there is nothing to wait for, so such a manager is ready even before
    // the preload.
    EXPECT_TRUE(setting->IsPreloadReady());  // requests nothing

    Quillo::GameEntry::Data()->PreLoadAllData();
    EXPECT_TRUE(setting->IsPreloadReady());
    EXPECT_FALSE(Probe()->IsPreloadReady());
    // The flags are keyed by the full asset path, not by the table name "Scene" that was
    // requested.
    EXPECT_EQ(Probe()->LoadedFlag().count("Assets/GameMain/DataTables/Scene.bytes"), 1u);
    EXPECT_EQ(LoadHandlerCount(), 12);  // six per manager

    // Another requester's success for the very same asset changes nothing here.
    Quillo::GameEntry::Event()->FireNow(nullptr, GameFramework::LoadDataTableSuccessEventArgs::Create(
                                                     "Assets/GameMain/DataTables/Scene.bytes", 0, setting));
    // The event carried the setting manager as its user data, and that is how a manager tells its
    // own loads from others, since the path is the same. FireNow delivers at once, so no frame is
    // needed before checking.
    EXPECT_FALSE(Probe()->IsPreloadReady());

    Frames(3);
    ASSERT_TRUE(Probe()->IsPreloadReady());
    EXPECT_TRUE(logs.Contains("Load data table 'Assets/GameMain/DataTables/Scene.bytes' OK."));

    Quillo::GameEntry::Data()->LoadAllData();
    // Loading drops the handlers of both managers, including the one that never requested
    // anything.
    EXPECT_EQ(LoadHandlerCount(), 0);
    ASSERT_NE(Probe()->firstScene, nullptr);
    EXPECT_EQ(Probe()->firstScene->Procedure(), "ProcedureMain");
}

TEST_F(DataBaseTest, AFailedTableKeepsTheManagerWaitingForGood) {
    ProbeData::tables = {"Scene", "Level"};  // no Level.bytes in this content
    Engine::LogCapture logs;
    Start({"QuilloTest.ProbeData"});
    EXPECT_FALSE(PreloadAll(6));
    // The entry stays in the map as false. at() would throw for an unknown path, so this also
    // shows that the table was requested.
    EXPECT_FALSE(Probe()->LoadedFlag().at("Assets/GameMain/DataTables/Level.bytes"));
    EXPECT_TRUE(Probe()->LoadedFlag().at("Assets/GameMain/DataTables/Scene.bytes"));
    // The game can not go on without it: the run ends on it with the reason.
    EXPECT_TRUE(logs.Contains(
        "The game can not go on: the data table 'Assets/GameMain/DataTables/Level.bytes' can not be loaded ("));
}

TEST_F(DataBaseTest, ABrokenTableFileReportsItsParseError) {
    // Replaces the good file from SetUp. 0x40 is read as a row length of 64, but a single byte
    // follows. The length 2 is passed explicitly so that the string takes exactly these bytes.
    WriteFile("Assets/GameMain/DataTables/Scene.bytes", std::string("\x40\x01", 2));  // a row longer than the file
    Engine::LogCapture logs;
    Start({"QuilloTest.ProbeData"});
    EXPECT_FALSE(PreloadAll(6));
    EXPECT_TRUE(logs.Contains("the data table 'Assets/GameMain/DataTables/Scene.bytes' can not be loaded"));
}

TEST_F(DataBaseTest, RequestingATableTwiceThrows) {
    ProbeData::tables = {"Scene", "Scene"};
    Start({"QuilloTest.ProbeData"});
    // The manager makes its requests inside PreLoadAllData, so the refusal of the second one comes
    // straight out of this call, without a frame.
    EXPECT_THROW(Quillo::GameEntry::Data()->PreLoadAllData(), GameFramework::GameFrameworkException);
}

TEST_F(DataBaseTest, AMissingTableAtLoadThrowsItsName) {
    // Without requests the manager is ready at once, but its OnLoad still asks for Scene, so the
    // error first shows at load.
    ProbeData::tables.clear();
    Start({"QuilloTest.ProbeData"});
    ASSERT_TRUE(PreloadAll());
    // Caught by hand because EXPECT_THROW checks only the type, and here the text matters.
    try {
        Quillo::GameEntry::Data()->LoadAllData();
        FAIL() << "no exception";
    } catch (const GameFramework::GameFrameworkException& e) {
        EXPECT_STREQ(e.what(), "Can not get data table Scene");
    }
}

TEST_F(DataBaseTest, UnloadDropsItsOwnSubscriptionsOnly) {
    Start({"QuilloTest.ProbeData"});
    ProbeData* probe = Probe();
    probe->Unload();  // never subscribed anything
    EXPECT_EQ(probe->unloads, 1);

    // An id of the test's own, so that Count sees just the handler subscribed below. The event is
    // never fired, so the argument type of the handler plays no part.
    constexpr int kSomeEvent = GameFramework::EventIds::GameEventFirst + 900;
    struct Target {
        int hits = 0;
        void On(void*, GameFramework::LoadDataTableSuccessEventArgs&) { ++hits; }
    } target;
    // Subscribed through the manager rather than on the event component, so that the manager knows
    // of it and Unload can take it away.
    probe->Subscribe(kSomeEvent, GameFramework::EventHandler::Bind(&target, &Target::On));
    EXPECT_EQ(Quillo::GameEntry::Event()->Count(kSomeEvent), 1);
    probe->Unload();
    EXPECT_EQ(Quillo::GameEntry::Event()->Count(kSomeEvent), 0);
    EXPECT_EQ(probe->unloads, 2);
    probe->UnSubscribe(kSomeEvent, GameFramework::EventHandler::Bind(&target, &Target::On));  // nothing left: no-op
}

TEST_F(DataBaseTest, ConfigAndDictionaryReadsEndInTheirEvents) {
    ProbeData::tables.clear();
    ProbeData::configs = {"TestConfig", "NoSuchConfig"};
    ProbeData::dictionaries = {"Content"};
    // The first line is a comment. In the rows after it an empty first cell is followed by name,
    // comment and value; Game.Id has an empty comment, hence its two tabs in a row.
    WriteFile("Assets/GameMain/Configs/TestConfig.txt",
              "# name\tcomment\tvalue\n\tGame.Speed\tspeed\t1.5\n\tGame.Id\t\t42\n");
    WriteFile("Assets/GameMain/Localization/English/Dictionaries/Content.json",
              R"([{"language":"English","dic":{"Hello":"Hello"}},{"language":"Portuguese","dic":{"Hello":"Olá"}}])");
    Engine::LogCapture logs;
    Start({"QuilloTest.ProbeData"});
    // The order matters: the localization component exists only after Start, and the language has
    // to be set before the preload because it is part of the dictionary's path.
    Quillo::GameEntry::Localization()->SetLanguage(GameFramework::Language::English);
    Quillo::GameEntry::Localization()->SetLocalizationHelper(std::make_unique<Quillo::JsonLocallizationHelper>());
    EXPECT_FALSE(PreloadAll(6));  // the missing config keeps it waiting
    const auto& flags = Probe()->LoadedFlag();
    // The config that can not be found does not hold up the others: their flags still turn true.
    EXPECT_TRUE(flags.at("Assets/GameMain/Configs/TestConfig.txt"));
    EXPECT_FALSE(flags.at("Assets/GameMain/Configs/NoSuchConfig.txt"));
    EXPECT_TRUE(flags.at("Assets/GameMain/Localization/English/Dictionaries/Content.json"));
    EXPECT_TRUE(logs.Contains("Load config 'Assets/GameMain/Configs/TestConfig.txt' OK."));
    EXPECT_TRUE(logs.Contains("the config 'Assets/GameMain/Configs/NoSuchConfig.txt' can not be loaded ("));
    EXPECT_TRUE(logs.Contains("Load dictionary 'Assets/GameMain/Localization/English/Dictionaries/Content.json' OK."));
    EXPECT_FLOAT_EQ(GameFramework::ConfigComponent::GetFloat("Game.Speed"), 1.5f);
    EXPECT_EQ(GameFramework::ConfigComponent::GetInt("Game.Id"), 42);
    EXPECT_EQ(Quillo::GameEntry::Localization()->GetString("Hello"), "Hello");
}

}  // namespace QuilloTest

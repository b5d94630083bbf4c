// A scene with the framework's components, the data component and the game entry, over a content
// root of the test's own: tables written from text rows, so a test shows exactly the rows it needs.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Engine/Device.h"
#include "Engine/Object.h"
#include "Extensions/DataManager/DataComponent.h"
#include "Framework/Components/BaseComponent.h"
#include "Framework/Components/ConfigComponent.h"
#include "Framework/Components/DataTableComponent.h"
#include "Framework/Components/EventComponent.h"
#include "Framework/Components/LocalizationComponent.h"
#include "Framework/Components/ResourceComponent.h"
#include "Framework/Components/SettingComponent.h"
#include "Framework/DataTable/BinaryCells.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Base/DataBase.h"
#include "GameMain/Scripts/DataTable/DataRowTypes.h"
#include "GameMain/Scripts/Procedure/GameClasses.h"
#include "support/EngineFixture.h"

namespace QuilloTest {

// Gives each test a content folder of its own. A test writes its tables and files first, then
// calls Start with the manager names, then PreloadAll; content written after the preload would
// come too late for it.
class DataManagerTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Quillo::RegisterGameClasses();
        // The process id keeps test programs running side by side apart, and the counter does the
        // same for tests within one process.
        content = std::filesystem::temp_directory_path() /
                  ("quillo_data_" + std::to_string(getpid()) + "_" + std::to_string(next++));
        // A crashed run can leave a folder behind, and process ids are reused, so old content is
        // removed first.
        std::filesystem::remove_all(content);
        std::filesystem::create_directories(content / "Assets/GameMain/DataTables");
        Engine::Device::SetContentRoot(content.string());
    }
    void TearDown() override {
        // The scene goes first, while its files still exist. Then the shared content root is put
        // back, since the setting outlasts this test, and only then is the folder deleted.
        EngineTest::TearDown();
        Engine::Device::SetContentRoot(QUILLO_CONTENT_DIR);
        std::filesystem::remove_all(content);
    }

    // Writes <table>.bytes from text rows ("\t<Id>\t[comment\t]cells...").
    void WriteTable(const std::string& table, const std::vector<std::string>& rows) {
        const Quillo::DataRowType* type = Quillo::FindDataRowTypeByTable(table);
        // A failed ASSERT leaves this helper only; the calling test goes on.
        ASSERT_NE(type, nullptr) << table;
        GameFramework::BinaryWriter file;
        for (const auto& line : rows) {
            // Each text row is parsed by the table's own row type and written back in binary, so a
            // cell the type can not read fails here, with the row in the message.
            auto row = type->CreateRow();
            Quillo::DataRowParseError error;
            ASSERT_TRUE(row->ParseTextRow(line, &error)) << table << ": " << error.Message << " in '" << line << "'";
            // The row goes to its own buffer first because its length has to stand before it. The
            // prefix holds seven bits per byte: a row of 300 bytes starts with AC 02.
            GameFramework::BinaryWriter body;
            row->WriteDataRow(body);
            file.Write7BitEncodedInt32(static_cast<std::int32_t>(body.Bytes().size()));
            file.WriteBytes(body.Bytes());
        }
        // The size is passed along because the bytes may contain zeros, at which a plain C string
        // would end.
        WriteFile("Assets/GameMain/DataTables/" + table + ".bytes",
                  std::string(reinterpret_cast<const char*>(file.Bytes().data()), file.Bytes().size()));
    }
    void WriteFile(const std::string& assetName, const std::string& bytes) {
        const auto path = content / assetName;
        std::filesystem::create_directories(path.parent_path());
        // Opening truncates a file already there, so a test can replace a table written in SetUp.
        // The temporary stream closes at the end of the statement, so the content is written out
        // on return.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // Builds the scene with the data component configured to create these managers.
    void Start(const std::vector<std::string>& managers) {
        root = Engine::GameObject::Create("GameFramework");
        // Kept inactive while it is put together, so the data component has its list of managers
        // and the game entry its neighbours before the scene comes to life.
        root->SetActive(false);
        root->AddComponent<GameFramework::BaseComponent>();
        root->AddComponent<GameFramework::ConfigComponent>();
        root->AddComponent<GameFramework::DataTableComponent>();
        root->AddComponent<GameFramework::EventComponent>();
        root->AddComponent<GameFramework::LocalizationComponent>();
        root->AddComponent<GameFramework::ResourceComponent>();
        root->AddComponent<GameFramework::SettingComponent>();
        auto* data = root->AddComponent<GameFramework::DataComponent>();
        std::vector<GameFramework::DataModuleEntry> items;
        for (const auto& m : managers) items.push_back({true, m});
        data->SetDataItems(items);
        root->AddComponent<Quillo::GameEntry>();
        root->SetActive(true);
        Frame();
    }

    std::vector<Quillo::DataBase*> Managers() const {
        std::vector<Quillo::DataBase*> out;
        // A manager not derived from DataBase becomes null here. AllReady counts null as not
        // ready, so PreloadAll would then use up its frames and return false.
        for (auto* d : Quillo::GameEntry::Data()->GetAllData()) out.push_back(dynamic_cast<Quillo::DataBase*>(d));
        return out;
    }
    bool AllReady() const {
        for (auto* m : Managers())
            if (!m || !m->IsPreloadReady()) return false;
        return true;
    }
    // Preload through the data component, then frames until every manager is ready (or give up).
    bool PreloadAll(int maxFrames = 10) {
        Quillo::GameEntry::Data()->PreLoadAllData();
        // Readiness is checked before each frame, so managers that request nothing cost no frames.
        // A false result is not an error in itself: tests with broken content expect it.
        for (int i = 0; i < maxFrames && !AllReady(); ++i) Frame();
        return AllReady();
    }

    std::filesystem::path content;
    Engine::GameObject* root = nullptr;
    static inline int next = 0;
};

}  // namespace QuilloTest

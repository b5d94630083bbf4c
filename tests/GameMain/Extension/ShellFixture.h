// The game entry with the framework components the form, sound, entity and item operations use,
// over a temporary content root and data directory, with table rows installed by the test.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Engine/Debug.h"
#include "Engine/Device.h"
#include "Extensions/Item/ItemComponent.h"
#include "Framework/Components/BaseComponent.h"
#include "Framework/Components/EntityComponent.h"
#include "Framework/Components/EventComponent.h"
#include "Framework/Components/ObjectPoolComponent.h"
#include "Framework/Components/ResourceComponent.h"
#include "Framework/Components/SettingComponent.h"
#include "Framework/Components/SoundComponent.h"
#include "Framework/Components/UIComponent.h"
#include "Framework/Layout/Layout.h"
#include "Framework/Resource/ResourceManager.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Extension/ResourceRecordLookup.h"
#include "support/EngineFixture.h"

namespace TestSupport {

// Base for tests that need a running game entry. Setup prepares directories, then components, then
// one frame. Tests write their assets and install their rows after that, before the first show or
// play that needs them.
class ShellTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id and the test name keep test processes that run side by side out of each
        // other's files.
        dir =
            std::filesystem::temp_directory_path() / ("quillo_shell_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removes what an aborted run under the same name may have left, so a test never starts
        // with old settings or assets.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "content");
        std::filesystem::create_directories(dir / "data");
        // Both paths are set before the components exist, so that nothing is read from or written
        // to the real data directory.
        Engine::Device::SetPersistentDataPath((dir / "data").string());
        GameFramework::ResourceComponent::Manager()->SetContentRoot((dir / "content").string());
        // The row lookups are static and outlive a test. Without the reset, rows of the previous
        // test would still answer.
        Quillo::ResourceRecordLookup::Reset();
        root = Engine::GameObject::Create("GameFramework");
        // Inactive while the components are added, so they start together once the set is complete
        // and the order of the lines below matters less.
        root->SetActive(false);
        root->AddComponent<GameFramework::BaseComponent>();
        root->AddComponent<GameFramework::EntityComponent>();
        root->AddComponent<GameFramework::EventComponent>();
        root->AddComponent<GameFramework::ObjectPoolComponent>();
        root->AddComponent<GameFramework::ResourceComponent>();
        root->AddComponent<GameFramework::SettingComponent>();
        root->AddComponent<GameFramework::SoundComponent>();
        root->AddComponent<GameFramework::UIComponent>();
        root->AddComponent<GameFramework::ItemComponent>();
        root->AddComponent<Quillo::GameEntry>();
        root->SetActive(true);
        // Lets the entry start. Before this frame its accessors return null.
        Frame();
    }
    // The scene goes first and the directory last, so files written while the components shut down
    // are removed too. The error code overload keeps a failed removal from throwing out of the
    // teardown.
    void TearDown() override {
        EngineTest::TearDown();
        Quillo::ResourceRecordLookup::Reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Writes a file below the content root under the name a table row uses as its path, creating
    // missing folders and replacing an existing file. Binary mode keeps the text byte for byte,
    // and the temporary stream is closed at the end of the statement.
    void WriteAsset(const std::string& name, const std::string& text) {
        auto p = dir / "content" / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    std::filesystem::path dir;
    Engine::GameObject* root = nullptr;
};

}  // namespace TestSupport

// A framework object with the components the form, sound and entity tests need, over a
// temporary content root that tests write layout files into.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Engine/Object.h"
#include "Framework/Components/BaseComponent.h"
#include "Framework/Components/EntityComponent.h"
#include "Framework/Components/EventComponent.h"
#include "Framework/Components/ObjectPoolComponent.h"
#include "Framework/Components/ResourceComponent.h"
#include "Framework/Components/SettingComponent.h"
#include "Framework/Components/UIComponent.h"
#include "Framework/Resource/ResourceManager.h"
#include "support/EngineFixture.h"

namespace TestSupport {

// Builds a small framework object in the scene that EngineTest creates, and removes it with its
// files after each test. SetUp first prepares an empty content root, then adds the components
// below an inactive root object, lets a derived fixture add more, and activates the root last.
class FrameworkTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test processes running side by side apart, and the test name
        // separates tests within one, as in quillo_fw_4242_OpensForm.
        contentRoot =
            std::filesystem::temp_directory_path() / ("quillo_fw_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(contentRoot);
        std::filesystem::create_directories(contentRoot);
        GameFramework::ResourceComponent::Manager()->SetContentRoot(contentRoot.string());
        root = Engine::GameObject::CreateIn(scene, "GameFramework");
        // Held inactive while the children are added, so that components wake only when the whole
        // set is present.
        root->SetActive(false);
        base = Child<GameFramework::BaseComponent>("Base");
        event = Child<GameFramework::EventComponent>("Event");
        Child<GameFramework::ObjectPoolComponent>("Object Pool");
        Child<GameFramework::ResourceComponent>("Resource");
        setting = Child<GameFramework::SettingComponent>("Setting");
        entity = Child<GameFramework::EntityComponent>("Entity");
        ui = Child<GameFramework::UIComponent>("UI");
        AddMore();
        root->SetActive(true);
    }
    // The engine and framework go down before their files are deleted. The error_code overload
    // reports a failed removal without throwing.
    void TearDown() override {
        EngineTest::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(contentRoot, ec);
    }
    // Components a derived fixture adds before the object wakes.
    virtual void AddMore() {}
    template <class T>
    T* Child(const char* name) {
        return Engine::GameObject::Create(name, root)->AddComponent<T>();
    }
    // Creates the folders in assetName first, since opening a stream does not; an existing file is
    // overwritten.
    void WriteAsset(const std::string& assetName, const std::string& text) {
        auto p = contentRoot / assetName;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }

    std::filesystem::path contentRoot;
    // Plain pointers filled by SetUp; the fixture never deletes them.
    Engine::GameObject* root = nullptr;
    GameFramework::BaseComponent* base = nullptr;
    GameFramework::EventComponent* event = nullptr;
    GameFramework::SettingComponent* setting = nullptr;
    GameFramework::EntityComponent* entity = nullptr;
    GameFramework::UIComponent* ui = nullptr;
};

}  // namespace TestSupport

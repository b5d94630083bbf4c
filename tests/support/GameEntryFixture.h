// A scene with the framework's components and the game entry, as the start-up scene has them,
// without the procedure chain; for tests of game code that reaches services through GameEntry.
#pragma once
#include "Engine/Debug.h"
#include "Engine/Device.h"
#include "Engine/Object.h"
#include "Extensions/DataManager/DataComponent.h"
#include "Framework/Components/BaseComponent.h"
#include "Framework/Components/DataTableComponent.h"
#include "Framework/Components/EntityComponent.h"
#include "Framework/Components/EventComponent.h"
#include "Framework/Components/LocalizationComponent.h"
#include "Framework/Components/ResourceComponent.h"
#include "Framework/Components/SettingComponent.h"
#include "Framework/Components/SoundComponent.h"
#include "Framework/Components/UIComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "support/EngineFixture.h"

namespace TestSupport {

class GameEntryTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Device::SetContentRoot(QUILLO_CONTENT_DIR);
        root = Engine::GameObject::Create("GameFramework");
        root->SetActive(false);
        root->AddComponent<GameFramework::BaseComponent>();
        root->AddComponent<GameFramework::DataTableComponent>();
        root->AddComponent<GameFramework::EntityComponent>();
        root->AddComponent<GameFramework::EventComponent>();
        root->AddComponent<GameFramework::LocalizationComponent>();
        root->AddComponent<GameFramework::ResourceComponent>();
        root->AddComponent<GameFramework::SettingComponent>();
        root->AddComponent<GameFramework::SoundComponent>();
        root->AddComponent<GameFramework::UIComponent>();
        root->AddComponent<GameFramework::DataComponent>();  // no managers; tests add the ones they need
        root->AddComponent<Quillo::GameEntry>();
        root->SetActive(true);
        Frame();  // the entry collects its components when it starts
    }
    Engine::GameObject* root = nullptr;
};

}  // namespace TestSupport

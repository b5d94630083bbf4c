// The first start-up procedures: language settings, resource variant and the road the resource mode picks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Debug.h"
#include "Engine/Device.h"
#include "Framework/Fsm/FsmManager.h"
#include "Framework/GameFrameworkModule.h"
#include "Framework/Procedure/ProcedureManager.h"
#include "GameMain/Scripts/Procedure/ProcedureCheckVersion.h"
#include "GameMain/Scripts/Procedure/ProcedureInitResources.h"
#include "GameMain/Scripts/Procedure/ProcedureLaunch.h"
#include "GameMain/Scripts/Procedure/ProcedurePreload.h"
#include "GameMain/Scripts/Procedure/ProcedureSplash.h"
#include "Platform/LocalizationPackage.h"
#include "support/GameEntryFixture.h"

using namespace Quillo;
using Platform::LocalizationPackage;
using Platform::PackageLanguage;

namespace {

class StartupProceduresTest : public TestSupport::GameEntryTest {
protected:
    void SetUp() override {
        GameEntryTest::SetUp();
        // The package language is static. Starting from Unknown means a language seen later was
        // set by the launch step and not left over from another test.
        LocalizationPackage::SetCurrentLanguage(PackageLanguage::Unknown);
    }
    // Puts the static language and culture back to English, so later tests in the same process
    // don't depend on the last case run here.
    void TearDown() override {
        LocalizationPackage::SetCurrentLanguage(PackageLanguage::English);
        Engine::Device::SetCultureName("en-US");
        GameEntryTest::TearDown();
    }
    // The chain up to preload, entered at launch.
    void StartChain() {
        // The manager takes ownership of the states through the move, and it has to be initialized
        // with them before one can be started. Launch is entered inside StartProcedure, so
        // settings, culture and resource mode must be in place before this method is called.
        procedures = GameFramework::GameFrameworkEntry::GetModule<GameFramework::ProcedureManager>();
        std::vector<std::unique_ptr<GameFramework::ProcedureBase>> states;
        states.push_back(std::make_unique<ProcedureLaunch>());
        states.push_back(std::make_unique<ProcedureSplash>());
        states.push_back(std::make_unique<ProcedureInitResources>());
        states.push_back(std::make_unique<ProcedureCheckVersion>());
        states.push_back(std::make_unique<ProcedurePreload>());
        procedures->Initialize(GameFramework::GameFrameworkEntry::GetModule<GameFramework::FsmManager>(),
                               std::move(states));
        procedures->StartProcedure<ProcedureLaunch>();
    }
    // Null until StartChain has run.
    GameFramework::ProcedureManager* procedures = nullptr;
};

// A stored language number, the device's culture, and the language that launch should end up with.
struct LanguageCase {
    int stored;
    const char* culture;
    PackageLanguage expected;
};

class LaunchLanguageTest : public StartupProceduresTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LaunchLanguageTest, IsKeptOrChosenFromTheDeviceCulture) {
    const LanguageCase c = GetParam();
    GameEntry::Setting()->SetInt("Setting.Language", c.stored);
    Engine::Device::SetCultureName(c.culture);
    Engine::LogCapture log;
    StartChain();
    // No frame has run yet: the language is already set when StartProcedure returns.
    EXPECT_EQ(LocalizationPackage::CurrentLanguage(), c.expected);
    // A kept choice is not written back; a chosen one is stored.
    const bool kept = c.stored == 10 || c.stored == 28;
    EXPECT_EQ(GameEntry::Setting()->GetInt("Setting.Language"), kept ? c.stored : static_cast<int>(c.expected));
    EXPECT_TRUE(log.Contains("current language is '" + LocalizationPackage::LanguageName(c.expected) + "'"));
}

// The first two rows pair a stored language with the culture of the other one, so they fail if the
// culture is preferred. Stored values 0 and 40 are not kept, so the culture decides and the
// setting is overwritten. pt-PT gives English: only pt-BR leads to Portuguese here.
INSTANTIATE_TEST_SUITE_P(StoredAndCulture, LaunchLanguageTest,
                         ::testing::Values(LanguageCase{10, "pt-BR", PackageLanguage::English},
                                           LanguageCase{28, "en-US", PackageLanguage::Portuguese},
                                           LanguageCase{0, "pt-BR", PackageLanguage::Portuguese},
                                           LanguageCase{40, "pt-BR", PackageLanguage::Portuguese},
                                           LanguageCase{0, "pt-PT", PackageLanguage::English}));

TEST_F(StartupProceduresTest, EditorModeSetsNoVariantAndGoesFromSplashToPreload) {
    GameEntry::Base()->SetEditorResourceMode(true);
    // A marker value: if launch set a variant in editor mode, this text would be replaced.
    GameEntry::Resource()->SetCurrentVariant("untouched");
    Engine::LogCapture log;
    StartChain();
    EXPECT_EQ(GameEntry::Resource()->CurrentVariant(), "untouched");
    EXPECT_FALSE(log.Contains("Init current variant complete."));
    // Enough frames for splash to pick its road and for preload to be entered.
    Frames(3);
    EXPECT_TRUE(log.Contains("Editor resource mode detected."));
    EXPECT_NE(dynamic_cast<ProcedurePreload*>(procedures->CurrentProcedure()), nullptr);
}

TEST_F(StartupProceduresTest, PackageModeSetsTheVariantAndInitialisesResourcesFirst) {
    GameEntry::Base()->SetEditorResourceMode(false);
    // Splash chooses by this mode only once editor mode is off.
    GameEntry::Resource()->SetResourceMode(GameFramework::ResourceMode::Package);
    Engine::LogCapture log;
    StartChain();
    // The variant is set on entering launch, before any frame and so before the resources are
    // initialized.
    EXPECT_TRUE(log.Contains("Init current variant complete.current variant :"));
    Frames(2);
    EXPECT_TRUE(log.Contains("Package resource mode detected."));
    // This road is longer than the editor one: resources must finish initializing before preload
    // becomes the current procedure, so more frames are needed.
    Frames(5);
    EXPECT_TRUE(log.Contains("Init resources complete."));
    EXPECT_NE(dynamic_cast<ProcedurePreload*>(procedures->CurrentProcedure()), nullptr);
}

}  // namespace

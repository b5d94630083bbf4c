// The game entry with every data manager loaded over the build's content tables, a fresh profile
// in a private data directory, the UI groups of the UI table, the simulated video service, and
// the screens opened from their authored layouts. Presses go through the real hit test.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Debug.h"
#include "Engine/Device.h"
#include "Extensions/DataManager/DataComponent.h"
#include "Extensions/Item/ItemComponent.h"
#include "Framework/Components/BaseComponent.h"
#include "Framework/Components/DataTableComponent.h"
#include "Framework/Components/EntityComponent.h"
#include "Framework/Components/EventComponent.h"
#include "Framework/Components/LocalizationComponent.h"
#include "Framework/Components/ObjectPoolComponent.h"
#include "Framework/Components/ResourceComponent.h"
#include "Framework/Components/SettingComponent.h"
#include "Framework/Components/SoundComponent.h"
#include "Framework/Components/UIComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Base/DataBase.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Data/Task/TaskManager.h"
#include "GameMain/Scripts/Data/UI/DataUI.h"
#include "GameMain/Scripts/Data/UI/UIFormParams.h"
#include "GameMain/Scripts/Definition/BattleState.h"
#include "GameMain/Scripts/Event/GameEvents.h"
#include "GameMain/Scripts/Extension/ResourceRecordLookup.h"
#include "GameMain/Scripts/Extension/UIExtension.h"
#include "GameMain/Scripts/Managers/ServiceBridgeSetup.h"
#include "GameMain/Scripts/Procedure/GameClasses.h"
#include "GameMain/Scripts/UI/ScreenUI.h"
#include "GameMain/Scripts/UI/UGuiGroupHelper.h"
#include "Platform/LocalizationPackage.h"
#include "Platform/NativeRuntime.h"
#include "Platform/PlayerPrefs.h"
#include "support/EngineFixture.h"
#include "support/UIPress.h"

namespace QuilloTest {

// Counts every delivery of one game event and keeps what `note` takes from each.
template <class E, class T = int>
class EventLog {
public:
    // Listens from construction to destruction. The handler captures this object, so the log has
    // to stay where it was built while it is subscribed. Without a `note` each delivery stores a
    // default T, which is enough for Count().
    explicit EventLog(std::function<T(const E&)> note = [](const E&) { return T{}; }) : note_(std::move(note)) {
        Quillo::GameEntry::Event()->Subscribe(
            E::EventId, GameFramework::EventHandler::Make(this, 1, [this](void*, GameFramework::GameEventArgs& e) {
                // The cast is unchecked and relies on E::EventId being fired only with an E.
                seen.push_back(note_(static_cast<E&>(e)));
            }));
    }
    ~EventLog() {
        // The event component may already be gone when a log dies late, hence the null check. The
        // handler built here carries the same owner and number, 1, as the subscribed one to
        // identify it; its empty body is not meant to run.
        if (auto* ev = Quillo::GameEntry::Event())
            ev->Unsubscribe(E::EventId,
                            GameFramework::EventHandler::Make(this, 1, [](void*, GameFramework::GameEventArgs&) {}));
    }
    size_t Count() const { return seen.size(); }
    std::vector<T> seen;

private:
    std::function<T(const E&)> note_;
};

// Boots a complete game for each test and takes it down again. A failed assertion in SetUp skips
// the test body but TearDown still runs, so TearDown has to cope with members that were never
// filled.
class ScreensTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id and test name keep test processes running side by side out of each
        // other's files. Removing the directory first clears what an earlier run under the same
        // name left behind.
        dir =
            std::filesystem::temp_directory_path() / ("quillo-screens-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        content = dir / "content";
        MirrorContent();
        Engine::Device::SetContentRoot(content.string());
        Engine::Device::SetPersistentDataPath(dir.string());
        Engine::Device::SetCultureName("en-US");
        // Reloaded only after the data path points at the new directory, so preferences of an
        // earlier test do not carry over. TearDown keeps the same order with an empty path.
        Platform::PlayerPrefs::Reload();
        Platform::LocalizationPackage::Reset();
        Platform::LocalizationPackage::SetCurrentLanguage(Platform::PackageLanguage::English);
        Platform::NativeRuntime::Instance().Reset();
        Quillo::ResourceRecordLookup::Reset();
        // This instance and the resets above are process-wide and outlive a fixture, so each test
        // has to drop them before building its own game.
        Quillo::TaskManager::DestroyInstance();
        // Captures from before the game entry is built, so start-up lines are in it too; a test
        // that counts lines clears it first.
        log = std::make_unique<Engine::LogCapture>();

        Quillo::RegisterGameClasses();
        root = Engine::GameObject::Create("GameFramework");
        // Stays inactive while the components are added and the group helper factory and data
        // items are set, so that activating it below starts a fully configured set.
        root->SetActive(false);
        root->AddComponent<GameFramework::BaseComponent>();
        root->AddComponent<GameFramework::DataTableComponent>();
        root->AddComponent<GameFramework::EntityComponent>();
        root->AddComponent<GameFramework::EventComponent>();
        root->AddComponent<GameFramework::LocalizationComponent>();
        root->AddComponent<GameFramework::ObjectPoolComponent>();
        root->AddComponent<GameFramework::ResourceComponent>();
        root->AddComponent<GameFramework::SettingComponent>();
        root->AddComponent<GameFramework::SoundComponent>();
        auto* ui = root->AddComponent<GameFramework::UIComponent>();
        ui->SetUIGroupHelperFactory([](Engine::GameObject* g) { return g->AddComponent<Quillo::UGuiGroupHelper>(); });
        root->AddComponent<GameFramework::ItemComponent>();
        auto* data = root->AddComponent<GameFramework::DataComponent>();
        std::vector<GameFramework::DataModuleEntry> items;
        for (auto& name : Quillo::DataManagerNames()) items.push_back({true, name});
        data->SetDataItems(std::move(items));
        root->AddComponent<Quillo::GameEntry>();
        root->SetActive(true);
        Frame();
        data->PreLoadAllData();
        // Only managers derived from DataBase can hold this back; others in the list have no
        // preload state to ask for and are passed over.
        auto ready = [&] {
            for (auto* d : data->GetAllData())
                if (auto* b = dynamic_cast<Quillo::DataBase*>(d); b && !b->IsPreloadReady()) return false;
            return true;
        };
        // The frames drive the loading. The limit of 600 turns a table that never arrives into a
        // failed assertion instead of an endless loop.
        for (int i = 0; i < 600 && !ready(); ++i) Frame();
        ASSERT_TRUE(ready()) << "the content tables did not load";
        // Runs only once every preload has reported ready. The player and the UI groups below are
        // read from the managers after this step.
        data->LoadAllData();
        player = data->GetData<Quillo::DataPlayer>();
        ASSERT_NE(player, nullptr);
        // The groups have to exist before a test opens its first form.
        for (const auto* g : data->GetData<Quillo::DataUI>()->GetAllUIGroupData())
            ui->AddUIGroup(g->Name(), g->Depth());
        Quillo::ServiceBridgeSetup::Create();
        Frames(4);
    }
    void TearDown() override {
        // The log capture ends before the game is torn down, and the data directory is deleted
        // last, after the engine has stopped and the data path no longer points into it.
        log.reset();
        Quillo::TaskManager::DestroyInstance();
        EngineTest::TearDown();
        Platform::NativeRuntime::Instance().Reset();
        Quillo::ResourceRecordLookup::Reset();
        Quillo::ScreenUI::SetFormAvailability(nullptr);
        Engine::Device::SetPersistentDataPath("");
        Platform::PlayerPrefs::Reload();
        std::error_code ec;
        // The error code overload does not throw, so a file that cannot be deleted does not fail
        // the test. Links are removed as links, which leaves the build's content in place.
        std::filesystem::remove_all(dir, ec);
    }

    // The build's content tree, linked entry by entry down to the form layouts, so a test can put
    // a layout of its own in place of one.
    void MirrorContent() {
        namespace fs = std::filesystem;
        const fs::path src = QUILLO_CONTENT_DIR;
        // These directories become real ones, parents before children; everything else in them is
        // a link. For "Assets/GameMain/UI" the entry UIForms is skipped and created in the next
        // round, while its siblings are linked whole.
        const std::vector<fs::path> expand = {"", "Assets", "Assets/GameMain", "Assets/GameMain/UI",
                                              "Assets/GameMain/UI/UIForms"};
        for (const auto& rel : expand) {
            fs::create_directories(content / rel);
            if (!fs::exists(src / rel)) continue;
            for (const auto& e : fs::directory_iterator(src / rel)) {
                fs::path r = rel / e.path().filename();
                // A link here would take the place of the real directory, and files written below
                // it would land in the build's own tree.
                if (std::find(expand.begin(), expand.end(), r) != expand.end()) continue;
                fs::create_symlink(e.path(), content / r);
            }
        }
    }
    void WriteLayout(const std::string& formName, const std::string& json) {
        auto p = content / "Assets/GameMain/UI/UIForms" / (formName + ".json");
        // The link must go first: opening it for writing would follow it and overwrite the build's
        // layout. Call this before the form is opened.
        std::filesystem::remove(p);
        std::ofstream(p, std::ios::binary) << json;
    }

    // Opens the form, runs the given number of frames and looks it up again. The result is null
    // when the form is not there by then or is not an F, so callers assert on it before use.
    template <class F>
    F* Open(Quillo::EnumUIForm id, GameFramework::IReference* param = nullptr, int frames = 3) {
        Quillo::UIExtension::OpenUIForm(Quillo::GameEntry::UI(), id, param);
        Frames(frames);
        return dynamic_cast<F*>(Quillo::UIExtension::GetUIForm(Quillo::GameEntry::UI(), id));
    }
    bool IsOpen(Quillo::EnumUIForm id) { return Quillo::UIExtension::HasUIForm(Quillo::GameEntry::UI(), id); }
    void Fire(GameFramework::GameEventArgs* e) { Quillo::GameEntry::Event()->Fire(this, e); }
    void FireState(Quillo::BattleState before, Quillo::BattleState after) {
        Fire(Quillo::BattleStateChangedEventArgs::Create(before, after));
    }
    // The video service answers the next requests this way ("earned", "closed", ...; ready or not).
    void SetVideo(bool ready, const std::string& outcome = "earned") {
        // SetVideo(false, "closed") describes a rewarded video that is not ready and would end as
        // closed.
        Platform::NativeRuntime::Instance().SetScenario({{"rewarded", {{"ready", ready}, {"outcome", outcome}}}});
    }
    // Presses a widget of a form through the real hit test; false when nothing was pressed.
    bool Press(Engine::Component* widget) { return TestSupport::PressWidget(widget); }

    // Also holds the mirrored content, so removing this one directory cleans up both.
    std::filesystem::path dir;
    std::filesystem::path content;
    Engine::GameObject* root = nullptr;
    // Borrowed from the data component and filled late in SetUp; tests change its userData before
    // opening the form that reads it.
    Quillo::DataPlayer* player = nullptr;
    std::unique_ptr<Engine::LogCapture> log;
};

}  // namespace QuilloTest

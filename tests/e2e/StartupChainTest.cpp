// The start-up chain from the entry scene to preload, in each resource mode, in-process.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <thread>

#include "App/Startup.h"
#include "Engine/Debug.h"
#include "Engine/Device.h"
#include "Framework/AtomicFile.h"
#include "Framework/Components/BaseComponent.h"
#include "Framework/Components/EventComponent.h"
#include "Framework/Components/ProcedureComponent.h"
#include "Framework/Components/ResourceComponent.h"
#include "Framework/Resource/ResourceUpdateEventArgs.h"
#include "Framework/WebRequest/WebRequestEventArgs.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/BuiltinData/BuiltinDataComponent.h"
#include "GameMain/Scripts/Procedure/Procedures.h"
#include "GameMain/Scripts/UI/UIUpdateResourceForm.h"
#include "Platform/LocalizationPackage.h"
#include "support/ContentFiles.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"

using namespace GameFramework;
using namespace Quillo;
namespace fs = std::filesystem;

namespace {
using TestSupport::ManifestEntry;

// Builds the entry scene in-process over scratch content and data directories, steps frames until
// an expected procedure is current, and judges the road taken by the captured log. A test that
// needs another resource mode or build info sets it after the scene is built and before the first
// frame, because that frame starts the chain. The updatable tests talk to a local HTTP server
// whose version reply, list and resource agree with one another until a test breaks one of them.
// Data left on disk between two scenes plays the part of an earlier run.
class StartupChainTest : public TestSupport::EngineTest {
protected:
    // The content has to be in place before WriteManifest, which lists the files it finds. The
    // fixed culture makes the language and variant independent of the machine.
    void SetUp() override {
        EngineTest::SetUp();
        dir = TestSupport::FreshScratchDir("quillo-chain-");
        fs::create_directories(dir / "content");
        fs::create_directories(dir / "data");
        Engine::Device::SetContentRoot((dir / "content").string());
        Engine::Device::SetPersistentDataPath((dir / "data").string());
        Engine::Device::SetCultureName("en-US");
        Put("Assets/GameMain/Configs/BuildInfo.json",
            R"({"GameVersion":"1.0.0","InternalGameVersion":1,"CheckVersionUrl":""})");
        WriteManifest();
    }
    // The base tear-down goes first and the directory is removed last, after the device settings
    // that point into it have been reset.
    void TearDown() override {
        EngineTest::TearDown();
        Engine::Device::Reset();
        fs::remove_all(dir);
    }
    void Put(const std::string& name, const std::string& bytes) {
        TestSupport::PutContent(dir / "content", name, bytes);
    }
    void WriteManifest() {
        ResourceList list;
        for (auto& f : fs::recursive_directory_iterator(dir / "content")) {
            // The manifest must not list itself, which it would do when written a second time over
            // the same content.
            if (!f.is_regular_file() || f.path().filename() == PackageManifestName) continue;
            // Names are relative to the content root with forward slashes, the form in which
            // resources are named elsewhere, such as "Assets/GameMain/x.txt".
            list.Resources.push_back(ManifestEntry(fs::relative(f.path(), dir / "content").generic_string(),
                                                   *AtomicFile::ReadAll(f.path().string())));
        }
        AtomicFile::Write((dir / "content" / PackageManifestName).string(), ResourceListToJson(list));
    }
    void Build() {
        App::BuildStartupScene(*scene);
        Frame();  // the entry collects its components; the chain starts at the end of this frame
    }
    // Can be null while no procedure is running. The dynamic_cast in RunUntil turns that into a
    // plain "not yet".
    ProcedureBase* Current() { return GameEntry::Procedure()->CurrentProcedure(); }
    template <class T>
    bool RunUntil(int maxFrames = 400) {
        // The check comes before the frame, so a procedure that is already current is found
        // without stepping past it. With maxFrames 3 there are up to four checks, the last one
        // after the loop. The 5 ms pause gives the HTTP traffic real time to proceed. A procedure
        // that comes and goes within a single frame can be missed.
        for (int i = 0; i < maxFrames; ++i) {
            if (dynamic_cast<T*>(Current())) return true;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return dynamic_cast<T*>(Current()) != nullptr;
    }
    // A missing file reads as an empty string.
    std::string Settings() { return AtomicFile::ReadAll((dir / "data/settings.json").string()).value_or(""); }
    fs::path dir;
};

// Everything one updatable-mode server needs: the version reply, the list, one resource.
struct UpdateServer {
    TestSupport::LocalHttpServer http;
    std::string listText;
    // The delay applies to the resource alone, so version check and list arrive promptly and the
    // chain waits in the download step.
    explicit UpdateServer(int resourceDelayMs = 0) {
        ResourceList list;
        // Must equal the InternalResourceVersion in the version reply below.
        list.InternalResourceVersion = 3;
        list.Resources = {ManifestEntry("Assets/GameMain/x.txt", "downloaded bytes")};
        listText = ResourceListToJson(list);
        // Length and hash are taken from the exact text served. The reply carries the hash as a
        // signed int, so a CRC with its top bit set appears as a negative number.
        int n = static_cast<int>(listText.size()), h = static_cast<int>(Crc32(listText));
        std::string prefix = http.Url("/cdn");
        http.Set(
            "/version/Android.json",
            {200, Text::Format(R"({{"LatestGameVersion":"1.2","InternalGameVersion":2,"InternalResourceVersion":3,)"
                               R"("UpdatePrefixUri":"{0}","VersionListLength":{1},"VersionListHashCode":{2},)"
                               R"("VersionListZipLength":{1},"VersionListZipHashCode":{2}}})",
                               prefix, n, h)});
        http.Set("/cdn/VersionList.json", {200, listText});
        http.Set("/cdn/Assets/GameMain/x.txt", {200, "downloaded bytes", "", resourceDelayMs});
    }
    // Serves another version list, with the reply's length and hash to match.
    void SetList(const std::string& text) {
        // A changed list needs a new reply as well: with the old length or hash it would no longer
        // match and the chain would stop at the download of the list.
        listText = text;
        int n = static_cast<int>(text.size()), h = static_cast<int>(Crc32(text));
        http.Set(
            "/version/Android.json",
            {200, Text::Format(R"({{"LatestGameVersion":"1.2","InternalGameVersion":2,"InternalResourceVersion":3,)"
                               R"("UpdatePrefixUri":"{0}","VersionListLength":{1},"VersionListHashCode":{2},)"
                               R"("VersionListZipLength":{1},"VersionListZipHashCode":{2}}})",
                               http.Url("/cdn"), n, h)});
        http.Set("/cdn/VersionList.json", {200, text});
    }
    // The "{0}" stays in the address for the game to replace with the platform name, which gives
    // /version/Android.json on Android.
    std::string BuildInfo() const {
        return R"({"GameVersion":"1.0.0","InternalGameVersion":1,"CheckVersionUrl":")" + http.Url("/version/{0}.json") +
               R"("})";
    }
};
}  // namespace

TEST_F(StartupChainTest, PackageModeLogsItsWayToPreload) {
    // The capture has to exist before the scene is built, or the first messages would be missed.
    Engine::LogCapture logs;
    Build();
    ASSERT_TRUE(RunUntil<ProcedurePreload>(10));
    int language = logs.IndexOf("Init language settings complete, current language is 'English'.");
    int variant = logs.IndexOf("Init current variant complete.current variant :en-us.");
    int mode = logs.IndexOf("Package resource mode detected.");
    int init = logs.IndexOf("Init resources complete.");
    // Starting from an index of at least 0, the strictly rising chain proves both that the
    // messages are present and that they come in this order.
    EXPECT_GE(language, 0);
    EXPECT_GT(variant, language);
    EXPECT_GT(mode, variant);
    EXPECT_GT(init, mode);
    // Fatal, because the next line dereferences the pointer.
    ASSERT_NE(GameEntry::BuiltinData()->BuildInfo(), nullptr);
    EXPECT_EQ(GameEntry::BuiltinData()->BuildInfo()->GameVersion, "1.0.0");
    EXPECT_EQ(GameEntry::Resource()->CurrentVariant(), "en-us");
}

TEST_F(StartupChainTest, LanguageComesFromTheSettingOrTheDeviceCulture) {
    struct Case {
        const char* stored;  // settings.json text, or null for none
        const char* culture;
        int expected;
        // Whether the start-up is expected to write the language into settings.json.
        bool saved;
    };
    // Here 10 is English and 28 is Portuguese. A stored 10 or 28 wins over the culture, whereas 0,
    // 40 and 999 are set aside and the culture decides. The culture pt-BR gives 28 while pt-PT
    // gives 10, so the match is on the region too.
    const Case cases[] = {
        {nullptr, "en-US", 10, true},
        {nullptr, "pt-BR", 28, true},
        {nullptr, "pt-PT", 10, true},
        {"{\"Setting.Language\":0}", "pt-BR", 28, true},
        {"{\"Setting.Language\":40}", "pt-BR", 28, true},
        {"{\"Setting.Language\":40}", "en-US", 10, true},
        {"{\"Setting.Language\":10}", "pt-BR", 10, false},
        {"{\"Setting.Language\":28}", "en-US", 28, false},
        {"{\"Setting.Language\":999}", "pt-BR", 28, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored ? c.stored : "none") + " " + c.culture);
        // Each case starts like a new process: the old world is dropped, a new scene is made and
        // the previous case's settings file is removed.
        TestSupport::ResetAll();
        scene = Engine::World::Instance().CreateScene("Test");
        fs::remove(dir / "data/settings.json");
        if (c.stored) AtomicFile::Write((dir / "data/settings.json").string(), c.stored);
        Engine::Device::SetCultureName(c.culture);
        Build();
        // The language is settled before the splash. If the chain has already moved past it within
        // three frames, the second search finds preload instead.
        ASSERT_TRUE(RunUntil<ProcedureSplash>(3) || RunUntil<ProcedurePreload>(3));
        EXPECT_EQ(static_cast<int>(Platform::LocalizationPackage::CurrentLanguage()), c.expected);
        std::string text = Settings();
        if (c.saved) {
            // The written file has a space after the colon and the stored texts in the table have
            // none, so a rewritten file can be told from an untouched one.
            EXPECT_NE(text.find("\"Setting.Language\": " + std::to_string(c.expected)), std::string::npos) << text;
        } else {
            EXPECT_EQ(text, c.stored);  // applied, not rewritten
        }
    }
}

TEST_F(StartupChainTest, EditorModeSetsNoVariantAndGoesStraightToPreload) {
    Engine::LogCapture logs;
    // Build() is not used here because it also runs the first frame, and the mode has to be set
    // before that.
    App::BuildStartupScene(*scene);
    ComponentRegistry::Get<BaseComponent>()->SetEditorResourceMode(true);
    Frame();
    ASSERT_TRUE(RunUntil<ProcedurePreload>(5));
    EXPECT_TRUE(logs.Contains("Editor resource mode detected."));
    EXPECT_FALSE(logs.Contains("Init current variant"));
    EXPECT_FALSE(logs.Contains("Init resources complete."));
    // No variant is chosen in this mode, so the name stays empty.
    EXPECT_EQ(GameEntry::Resource()->CurrentVariant(), "");
}

TEST_F(StartupChainTest, UpdatableModeChecksUpdatesAndThenFindsEverythingReady) {
    UpdateServer server;
    // The server answers for Android.json alone, so the platform has to be Android for the version
    // request to find a reply.
    Engine::Device::SetPlatform(Engine::RuntimePlatform::Android);
    // Both passes share the data directory. The first downloads the list and the resource, and the
    // second starts a new scene over what the first left on disk.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        TestSupport::ResetAll();
        scene = Engine::World::Instance().CreateScene("Test");
        Engine::LogCapture logs;
        App::BuildStartupScene(*scene);
        ComponentRegistry::Get<ResourceComponent>()->SetResourceMode(ResourceMode::Updatable);
        Engine::GameObject::FindObjectOfType<BuiltinDataComponent>()->SetBuildInfoTextAsset(server.BuildInfo());
        Frame();
        ASSERT_TRUE(RunUntil<ProcedurePreload>()) << (Current() ? Current()->FullName() : "none");
        EXPECT_TRUE(logs.Contains("Updatable resource mode detected."));
        EXPECT_TRUE(logs.Contains("Latest game version is '1.2 (2)', local game version is '1.0.0 (1)'."));
        if (run == 0) {
            EXPECT_TRUE(
                logs.Contains("Update version list from '" + server.http.Url("/cdn/VersionList.json") + "' success."));
            // The single resource is "downloaded bytes", which is 16 bytes long.
            EXPECT_TRUE(
                logs.Contains("Check resources complete, '1' resources need to update,  unzip length is '16'."));
            EXPECT_TRUE(logs.Contains("Update resource 'Assets/GameMain/x.txt' success."));
            EXPECT_TRUE(logs.Contains("Update resources complete with no errors."));
        } else {
            // The list is current and the resource is on the device: no download this time.
            EXPECT_FALSE(logs.Contains("Update version list from"));
            EXPECT_TRUE(logs.Contains("Check resources complete, '0' resources need to update,  unzip length is '0'."));
            EXPECT_FALSE(logs.Contains("Start update resources..."));
        }
        Frame();
        // The update's loading form went with it; preload shows its own copy until the main screen opens.
        int forms = 0;
        // Counts the forms over the loaded scenes. Roots already marked as destroyed are left out,
        // since they can still be listed for a while.
        for (Engine::Scene* s : Engine::World::Instance().Scenes())
            for (auto& r : s->roots())
                if (!r->IsDestroyed())
                    forms += static_cast<int>(r->GetComponentsInChildren<UIUpdateResourceForm>(false).size());
        EXPECT_EQ(forms, 1);
    }
    // One hit over both passes: the second one used the stored copy.
    EXPECT_EQ(server.http.Hits("/cdn/Assets/GameMain/x.txt"), 1);
    EXPECT_EQ(AtomicFile::ReadAll((dir / "data/Resources/Assets/GameMain/x.txt").string()).value_or(""),
              "downloaded bytes");
}

TEST_F(StartupChainTest, VersionCheckIgnoresForeignRepliesAndWaitsOnFailures) {
    UpdateServer server;
    // The 400 ms delay keeps the procedure waiting while the foreign events below are delivered.
    // RunUntil with five frames pauses about 25 ms, well short of that.
    server.http.Set("/version/Android.json", {200, "{\"LatestGameVersion\":\"9\"}", "", 400});
    Engine::Device::SetPlatform(Engine::RuntimePlatform::Android);
    Engine::LogCapture logs;
    App::BuildStartupScene(*scene);
    ComponentRegistry::Get<ResourceComponent>()->SetResourceMode(ResourceMode::Updatable);
    Engine::GameObject::FindObjectOfType<BuiltinDataComponent>()->SetBuildInfoTextAsset(server.BuildInfo());
    Frame();
    ASSERT_TRUE(RunUntil<ProcedureCheckVersion>(5));
    // Its address serves as user data that the procedure did not send, which marks both events as
    // replies to somebody else's request.
    int other = 0;
    GameEntry::Event()->Fire(nullptr, WebRequestSuccessEventArgs::Create(99, "x", "not json", {}, &other));
    GameEntry::Event()->Fire(nullptr, WebRequestFailureEventArgs::Create(98, "x", "boom", &other));
    // Fire queues the events, so frames are needed to deliver them. Without these the two checks
    // below would pass for want of any event.
    Frames(3);
    EXPECT_FALSE(logs.Contains("Parse VersionInfo failure."));
    EXPECT_FALSE(logs.Contains("Check version failure"));
    // The real reply names resource version 0; the local list does not exist, so the list is fetched.
    ASSERT_TRUE(RunUntil<ProcedureUpdateVersion>());
}

TEST_F(StartupChainTest, VersionCheckWithoutAnAddressOrOnAnUnknownPlatformStaysPut) {
    struct Case {
        Engine::RuntimePlatform platform;
        bool withAddress;
        const char* log;
    };
    UpdateServer server;
    // The first case has an address but a platform without a version file name, and the second has
    // a supported platform but no build info. Each must log its own reason.
    for (const Case& c : {Case{Engine::RuntimePlatform::LinuxPlayer, true, "Platform 'LinuxPlayer' is not supported."},
                          Case{Engine::RuntimePlatform::Android, false, "Build info is missing"}}) {
        TestSupport::ResetAll();
        scene = Engine::World::Instance().CreateScene("Test");
        Engine::Device::SetPlatform(c.platform);
        Engine::LogCapture logs;
        App::BuildStartupScene(*scene);
        ComponentRegistry::Get<ResourceComponent>()->SetResourceMode(ResourceMode::Updatable);
        // An empty optional stands for a build without the text asset, as opposed to an asset with
        // empty text.
        Engine::GameObject::FindObjectOfType<BuiltinDataComponent>()->SetBuildInfoTextAsset(
            c.withAddress ? std::optional(server.BuildInfo()) : std::nullopt);
        Frame();
        // Twenty further frames give the chain the chance to move on, so still being in the
        // version check means that it has stopped there.
        Frames(20);
        EXPECT_NE(dynamic_cast<ProcedureCheckVersion*>(Current()), nullptr);
        EXPECT_TRUE(logs.Contains(c.log)) << c.log;
    }
}

TEST_F(StartupChainTest, DuplicateDownloadStartKeepsOneEntryBackAtZero) {
    // Holding the resource back for 1500 ms keeps the download procedure current while the made-up
    // events are sent in.
    UpdateServer server(1500);
    Engine::Device::SetPlatform(Engine::RuntimePlatform::Android);
    Engine::LogCapture logs;
    App::BuildStartupScene(*scene);
    ComponentRegistry::Get<ResourceComponent>()->SetResourceMode(ResourceMode::Updatable);
    Engine::GameObject::FindObjectOfType<BuiltinDataComponent>()->SetBuildInfoTextAsset(server.BuildInfo());
    Frame();
    ASSERT_TRUE(RunUntil<ProcedureUpdateResources>());
    auto* p = dynamic_cast<ProcedureUpdateResources*>(Current());
    EXPECT_NE(Engine::GameObject::FindObjectOfType<UIUpdateResourceForm>(), nullptr);
    // The first start adds an entry "Dup" at 0, the change raises it to 5, and the second start
    // meets the existing name. That must not add a second entry, but log the name as invalid and
    // put the length back to 0.
    GameEntry::Event()->Fire(nullptr, ResourceUpdateStartEventArgs::Create("Dup", "", "", 0, 0, 0));
    GameEntry::Event()->Fire(nullptr, ResourceUpdateChangedEventArgs::Create("Dup", "", "", 5, 0));
    GameEntry::Event()->Fire(nullptr, ResourceUpdateStartEventArgs::Create("Dup", "", "", 0, 0, 1));
    Frames(2);
    int dup = 0;
    for (auto& d : p->LengthData())
        if (d.Name() == "Dup") {
            ++dup;
            EXPECT_EQ(d.Length, 0);
        }
    EXPECT_EQ(dup, 1);
    EXPECT_TRUE(logs.Contains("Update resource 'Dup' is invalid."));
    // The made-up events carry zero lengths, and the progress must still come out as an ordinary
    // number.
    EXPECT_TRUE(std::isfinite(p->Progress()));
    // Up to 400 frames with a 5 ms pause last at least two seconds, longer than the 1500 ms delay,
    // so the real download can still finish after the disturbance.
    ASSERT_TRUE(RunUntil<ProcedurePreload>());
}

namespace {
// The level of the first entry that contains text; Log when there is none (checked separately).
Engine::LogType LevelOf(const Engine::LogCapture& logs, const std::string& text) {
    for (auto& e : logs.Entries())
        if (e.message.find(text) != std::string::npos) return e.type;
    return Engine::LogType::Log;
}
}  // namespace

// Each failure of the updatable road is logged with its own text and level, and the procedure
// that met it stays current: nothing moves on to preload.
TEST_F(StartupChainTest, EachUpdateFailureIsLoggedAndThePathStopsThere) {
    struct Case {
        const char* name;
        // Called after the server has set up its working replies, so a case replaces just the
        // route it wants to fail.
        std::function<void(UpdateServer&)> breakIt;
        std::function<bool(ProcedureBase*)> stuckIn;
        // Expected texts with their levels. The wait loop below watches for the last one, so the
        // text that is logged last belongs at the end.
        std::vector<std::pair<std::string, Engine::LogType>> logs;
    };
    // Makes a check for one procedure type. The null pointer passed in serves to name the type and
    // is not used as a value.
    auto in = [](auto* typed) { return [](ProcedureBase* p) { return dynamic_cast<decltype(typed)>(p) != nullptr; }; };
    const Case cases[] = {
        {"unparsable version reply",
         [](UpdateServer& s) {
             s.http.Set("/version/Android.json", {200, "not json"});
         },
         in(static_cast<ProcedureCheckVersion*>(nullptr)),
         {{"Parse VersionInfo failure.", Engine::LogType::Error}}},
        {"failed version request",
         [](UpdateServer& s) {
             s.http.Set("/version/Android.json", {404, "gone"});
         },
         in(static_cast<ProcedureCheckVersion*>(nullptr)),
         {{"Check version failure, error message is '", Engine::LogType::Warning}}},
        {"failed version list",
         [](UpdateServer& s) {
             s.http.Set("/cdn/VersionList.json", {404, "gone"});
         },
         in(static_cast<ProcedureUpdateVersion*>(nullptr)),
         {{"Update version list from '", Engine::LogType::Warning},
          {"' failure, error message is '", Engine::LogType::Warning}}},
        {"no resource group 0",
         [](UpdateServer& s) {
             ResourceList list;
             list.InternalResourceVersion = 3;
             list.Resources = {ManifestEntry("Assets/GameMain/x.txt", "downloaded bytes")};
             // The resource is placed in group 1 alone, leaving group 0 empty. SetList keeps the
             // reply's length and hash correct, so the chain gets past the list download and fails
             // at the resource check.
             list.Resources[0].Groups = {"1"};
             s.SetList(ResourceListToJson(list));
         },
         in(static_cast<ProcedureCheckResources*>(nullptr)),
         {{"has no resource group '0',", Engine::LogType::Error}}},
        {"resource that never downloads",
         [](UpdateServer& s) {
             // Version reply and list stay valid, so the failure is met in the download step,
             // after the retries set below are used up.
             s.http.Set("/cdn/Assets/GameMain/x.txt", {404, "gone"});
         },
         in(static_cast<ProcedureUpdateResources*>(nullptr)),
         {{"failure from '", Engine::LogType::Log},      // an earlier try: information
          {"retry count '2'.", Engine::LogType::Error},  // the last try
          {"Update resources complete with errors.", Engine::LogType::Error}}},
    };
    Engine::Device::SetPlatform(Engine::RuntimePlatform::Android);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::ResetAll();
        // Emptying the data directory matters because a list or resource stored by the previous
        // case could let this one skip the very step it is meant to fail in.
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        scene = Engine::World::Instance().CreateScene("Test");
        UpdateServer server;
        c.breakIt(server);
        Engine::LogCapture logs;
        App::BuildStartupScene(*scene);
        auto* resource = ComponentRegistry::Get<ResourceComponent>();
        resource->SetResourceMode(ResourceMode::Updatable);
        // Set before the first frame. It makes the try with retry count 2 the last one, the one
        // expected as an error, while an earlier try is logged as information.
        resource->SetUpdateRetryCount(2);
        Engine::GameObject::FindObjectOfType<BuiltinDataComponent>()->SetBuildInfoTextAsset(server.BuildInfo());
        Frame();
        // Stops as soon as the closing message appears, and otherwise gives up after 300 frames
        // and lets the checks below report what is missing.
        for (int i = 0; i < 300 && !logs.Contains(c.logs.back().first); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Extra frames after the failure, so a chain that wrongly carried on would have left the
        // procedure by the time it is checked.
        Frames(10);
        for (auto& [text, level] : c.logs) {
            EXPECT_TRUE(logs.Contains(text)) << text;
            // LevelOf looks at the first entry containing the text. That is why "failure from '"
            // is expected at the level of the earlier try and the final one is identified by its
            // retry count.
            EXPECT_EQ(LevelOf(logs, text), level) << text;
        }
        EXPECT_TRUE(c.stuckIn(Current())) << (Current() ? Current()->FullName() : "none");
        EXPECT_FALSE(logs.Contains("Update resources complete with no errors."));
    }
}

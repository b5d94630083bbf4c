// The package manifest's check of loaded bytes, and the updatable road over a local server.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "Engine/Debug.h"
#include "Framework/AtomicFile.h"
#include "Framework/Components/BaseComponent.h"
#include "Framework/Components/EventComponent.h"
#include "Framework/Components/ResourceComponent.h"
#include "Framework/Resource/ResourceManager.h"
#include "Framework/Resource/ResourceUpdateEventArgs.h"
#include "support/ContentFiles.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"

using namespace GameFramework;
namespace fs = std::filesystem;

namespace {
using TestSupport::ManifestEntry;

class ResourceModesTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = TestSupport::FreshScratchDir("quillo-res-");
        fs::create_directories(root / "content" / "Assets");
        auto* fw = Engine::GameObject::Create("Framework");
        fw->AddComponent<BaseComponent>();
        fw->AddComponent<EventComponent>();
        res = fw->AddComponent<ResourceComponent>();
        ResourceComponent::Manager()->SetContentRoot((root / "content").string());
        res->SetReadWritePath((root / "rw").string());
    }
    void TearDown() override {
        EngineTest::TearDown();
        fs::remove_all(root);
    }
    void Put(const std::string& name, const std::string& bytes) {
        TestSupport::PutContent(root / "content", name, bytes);
    }
    // Loads an asset and returns "" on success or the failure message.
    std::string Load(const std::string& name) {
        std::string result = "(no answer)";
        res->LoadAsset(name, LoadAssetCallbacks{[&](const std::string&, AssetPtr, float, void*) { result = ""; },
                                                [&](const std::string&, LoadResourceStatus, const std::string& m,
                                                    void*) { result = m; },
                                                {},
                                                {}});
        Frames(2);
        return result;
    }
    // Loads an asset and returns it (null on failure).
    AssetPtr Held(const std::string& name) {
        AssetPtr asset;
        res->LoadAsset(
            name, LoadAssetCallbacks{[&](const std::string&, AssetPtr a, float, void*) { asset = a; }, {}, {}, {}});
        Frames(2);
        return asset;
    }
    // Writes over a file where it is (same file, same size), then puts its modification time back.
    void OverwriteKeepingTime(const std::string& name, const std::string& bytes) {
        fs::path p = root / "content" / name;
        auto time = fs::last_write_time(p);
        std::fstream(p, std::ios::in | std::ios::out | std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        fs::last_write_time(p, time);
    }
    fs::path root;
    ResourceComponent* res = nullptr;
};

// Bytes this process has read from files so far (Linux keeps the count).
long BytesReadSoFar() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long value = -1;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return -1;
}
}  // namespace

TEST_F(ResourceModesTest, PackageModeRefusesDamagedUnlistedAndEscapingAssets) {
    Put("Assets/a.txt", "alpha");
    Put("Assets/b.txt", "bravo");
    Put("Assets/loose.txt", "not listed");
    ResourceList list;
    list.Resources = {ManifestEntry("Assets/a.txt", "alpha"), ManifestEntry("Assets/b.txt", "bravo")};
    AtomicFile::Write((root / "content" / PackageManifestName).string(), ResourceListToJson(list));
    Put("Assets/b.txt", "brav0");  // damaged after the build

    bool done = false;
    res->InitResources([&] { done = true; });
    EXPECT_FALSE(done);
    Frame();
    EXPECT_TRUE(done);

    Engine::LogCapture logs;
    EXPECT_EQ(Load("Assets/a.txt"), "");
    std::string damaged = Load("Assets/b.txt");
    EXPECT_NE(damaged.find("Asset 'Assets/b.txt' is damaged"), std::string::npos) << damaged;
    EXPECT_TRUE(logs.Contains("Assets/b.txt"));
    EXPECT_EQ(Load("Assets/loose.txt"), "Asset 'Assets/loose.txt' is not in the package.");
    EXPECT_FALSE(res->HasAsset("Assets/loose.txt"));
    for (const char* bad : {"../secret", "/etc/passwd", "C:/x", "Assets/../Assets/a.txt"})
        EXPECT_NE(Load(bad).find("must stay inside the content root"), std::string::npos) << bad;
}

TEST_F(ResourceModesTest, AHeldAssetIsHandedOutAgainWhileItsFileIsUnchanged) {
    std::string one(256 << 10, 'a'), two(256 << 10, 'b');
    Put("Assets/big.bin", one);
    // Just written: read again and compared, the same bytes give the same asset.
    AssetPtr first = Held("Assets/big.bin");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Held("Assets/big.bin"), first);
    // Other bytes in the same file, with its size and time kept, are seen.
    OverwriteKeepingTime("Assets/big.bin", two);
    AssetPtr second = Held("Assets/big.bin");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->bytes, two);
    EXPECT_EQ(first->bytes, one);  // what was handed out before stays as it was

    // A file left alone for over a second is taken on its stamp: handed out without being read.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    EXPECT_EQ(Held("Assets/big.bin"), second);
    long before = BytesReadSoFar();
    EXPECT_EQ(Held("Assets/big.bin"), second);
    if (before >= 0) {
        EXPECT_LT(BytesReadSoFar() - before, static_cast<long>(one.size() / 4));
    }
    // Changed after that, even with its size and time put back: read again.
    OverwriteKeepingTime("Assets/big.bin", one);
    AssetPtr third = Held("Assets/big.bin");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->bytes, one);
    // Replaced by another file, or gone while an asset of it is still held.
    Put("Assets/big.bin", two);
    EXPECT_EQ(Held("Assets/big.bin")->bytes, two);
    fs::remove(root / "content" / "Assets" / "big.bin");
    EXPECT_EQ(Load("Assets/big.bin"), "Can not load asset 'Assets/big.bin'.");
    // Nobody holds it any more: a new load reads a new asset.
    Put("Assets/big.bin", one);
    std::weak_ptr<const Asset> gone = first;
    first.reset();
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(Held("Assets/big.bin")->bytes, one);
    EXPECT_EQ(ResourceComponent::Manager()->LoadedAssetCount(), 8u);  // every load handed out, none given back
}

TEST_F(ResourceModesTest, AHeldAssetWhoseFileIsDamagedLaterFailsAsADamagedOne) {
    Put("Assets/a.txt", "alpha");
    ResourceList list;
    list.Resources = {ManifestEntry("Assets/a.txt", "alpha")};
    AtomicFile::Write((root / "content" / PackageManifestName).string(), ResourceListToJson(list));
    res->InitResources([] {});
    Frame();
    AssetPtr held = Held("Assets/a.txt");
    ASSERT_NE(held, nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    EXPECT_EQ(Held("Assets/a.txt"), held);

    OverwriteKeepingTime("Assets/a.txt", "alph4");
    Engine::LogCapture logs;
    std::string damaged = Load("Assets/a.txt");
    EXPECT_NE(damaged.find("Asset 'Assets/a.txt' is damaged: its bytes do not match the resource list"),
              std::string::npos)
        << damaged;
    EXPECT_TRUE(logs.Contains("Asset 'Assets/a.txt' is damaged"));
    // And so on every later load, until the bytes are right again.
    EXPECT_NE(Load("Assets/a.txt").find("is damaged"), std::string::npos);
    Put("Assets/a.txt", "alpha");
    AssetPtr mended = Held("Assets/a.txt");
    ASSERT_NE(mended, nullptr);
    EXPECT_EQ(mended->bytes, "alpha");
}

TEST_F(ResourceModesTest, VerificationReadsOnlyFilesChangedSinceTheLastFullCheck) {
    Put("Assets/GameMain/a.txt", "alpha");
    Put("Assets/GameMain/b.txt", "bravo");
    ResourceList list;
    list.Resources = {ManifestEntry("Assets/GameMain/a.txt", "alpha"), ManifestEntry("Assets/GameMain/b.txt", "bravo")};
    const std::string content = (root / "content").string();
    AtomicFile::Write((root / "content" / PackageManifestName).string(), ResourceListToJson(list));
    const std::string stamp = (root / "verified.txt").string();
    EXPECT_EQ(ResourceManager::VerifyPackage(content, stamp), "");
    ASSERT_TRUE(fs::exists(stamp));

    // Same size, same time: trusted without reading (a damage that keeps both goes unseen here,
    // and the load's own check still refuses the bytes).
    auto time = fs::last_write_time(root / "content" / "Assets" / "GameMain" / "b.txt");
    Put("Assets/GameMain/b.txt", "brav0");
    fs::last_write_time(root / "content" / "Assets" / "GameMain" / "b.txt", time);
    EXPECT_EQ(ResourceManager::VerifyPackage(content, stamp), "");
    // A new time makes it read again, and the damage is found; so it is on every later start.
    fs::last_write_time(root / "content" / "Assets" / "GameMain" / "b.txt", time + std::chrono::seconds(5));
    for (int start = 0; start < 2; ++start)
        EXPECT_EQ(ResourceManager::VerifyPackage(content, stamp), "'Assets/GameMain/b.txt' is damaged") << start;
    // Another content root never takes this stamp's word, nor does a stamp that is garbage.
    Put("Assets/GameMain/b.txt", "bravo");
    EXPECT_EQ(ResourceManager::VerifyPackage(content, stamp), "");
    AtomicFile::Write(stamp, "# elsewhere\n0 5 0 Assets/GameMain/a.txt\n");
    Put("Assets/GameMain/a.txt", "alph4");
    EXPECT_EQ(ResourceManager::VerifyPackage(content, stamp), "'Assets/GameMain/a.txt' is damaged");
    fs::remove(root / "content" / "Assets" / "GameMain" / "a.txt");
    EXPECT_EQ(ResourceManager::VerifyPackage(content, stamp), "'Assets/GameMain/a.txt' is missing");
    // No tree at all, or a tree without its manifest, is refused as well.
    EXPECT_EQ(ResourceManager::VerifyPackage((root / "none").string()),
              "the content tree '" + (root / "none").string() + "' is missing");
    fs::remove(root / "content" / PackageManifestName);
    EXPECT_NE(ResourceManager::VerifyPackage(content).find("the package manifest"), std::string::npos);
}

TEST_F(ResourceModesTest, UnreadableManifestLoadsNothingAndNeverReportsSuccess) {
    Put("Assets/a.txt", "alpha");
    AtomicFile::Write((root / "content" / PackageManifestName).string(), "{ broken");
    Engine::LogCapture logs;
    bool done = false;
    res->InitResources([&] { done = true; });
    Frames(2);
    EXPECT_FALSE(done);
    EXPECT_TRUE(logs.Contains("Package manifest"));
    EXPECT_EQ(Load("Assets/a.txt"), "Asset 'Assets/a.txt' is not in the package.");
}

TEST_F(ResourceModesTest, UpdatableRoadDownloadsOnlyWhatIsMissingAndChecksIt) {
    TestSupport::LocalHttpServer server;
    res->SetResourceMode(ResourceMode::Updatable);
    res->SetUpdatePrefixUri(server.Url("/res"));
    res->SetUpdateRetryCount(1);
    Put("Assets/have.txt", "on disk");
    ResourceList list;
    list.InternalResourceVersion = 7;
    list.Resources = {ManifestEntry("Assets/have.txt", "on disk"), ManifestEntry("Assets/new.txt", "fresh bytes"),
                      ManifestEntry("Assets/bad.txt", "expected")};
    std::string listText = ResourceListToJson(list);
    server.Set("/res/VersionList.json", {200, listText});
    server.Set("/res/Assets/new.txt", {200, "fresh bytes"});
    server.Set("/res/Assets/bad.txt", {200, "tampered"});

    EXPECT_EQ(res->CheckVersionList(7), CheckVersionListResult::NeedUpdate);
    std::string listResult;
    int h = static_cast<int>(Crc32(listText)), n = static_cast<int>(listText.size());
    // A wrong hash code is refused, the right one accepted and stored.
    res->UpdateVersionList(
        n, h ^ 1, n, h ^ 1,
        {[&](auto&, auto&) { listResult = "ok"; }, [&](auto&, const std::string& m) { listResult = m; }});
    for (int i = 0; i < 300 && listResult.empty(); ++i)
        Frame(), std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_NE(listResult.find("do not match"), std::string::npos) << listResult;
    listResult.clear();
    res->UpdateVersionList(
        n, h, n, h, {[&](auto&, auto&) { listResult = "ok"; }, [&](auto&, const std::string& m) { listResult = m; }});
    for (int i = 0; i < 300 && listResult.empty(); ++i)
        Frame(), std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(listResult, "ok");
    EXPECT_EQ(res->CheckVersionList(7), CheckVersionListResult::Updated);

    int updateCount = -1;
    res->CheckResources([&](int, int, int count, int64_t, int64_t) { updateCount = count; });
    Frame();
    ASSERT_EQ(updateCount, 2);
    const ResourceGroup* g = res->GetResourceGroup("0");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->TotalCount(), 3);
    EXPECT_EQ(g->ReadyCount(), 1);
    EXPECT_EQ(res->GetResourceGroup("1"), nullptr);

    int failures = 0;
    auto* events = Engine::GameObject::Find("Framework")->GetComponent<EventComponent>();
    events->Subscribe(ResourceUpdateFailureEventArgs::EventId,
                      EventHandler::Make(this, 1, [&](void*, GameEventArgs&) { ++failures; }));
    std::optional<bool> result;
    res->UpdateResources("0", [&](const ResourceGroup*, bool ok) { result = ok; });
    for (int i = 0; i < 500 && !result; ++i) Frame(), std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(*result);
    EXPECT_EQ(failures, 2);  // first try and one retry
    EXPECT_EQ(server.Hits("/res/Assets/have.txt"), 0);
    EXPECT_EQ(AtomicFile::ReadAll((root / "rw/Assets/new.txt").string()).value_or(""), "fresh bytes");
    EXPECT_FALSE(fs::exists(root / "rw/Assets/bad.txt"));
    EXPECT_EQ(Load("Assets/new.txt"), "");
    EXPECT_EQ(res->GetResourceGroup("0")->ReadyCount(), 2);
}

/*
 * Drives the item manager with a real resource manager and object pool manager, but with fake
 * items and a fake helper that record what happens to them. ShowItem starts a load, and stepping
 * the resource manager lets it arrive; the manager then has the helper make an instance and an
 * item, and calls init and show before raising success. HideItem only hides, and the next Update
 * recycles the item so its instance can serve a later show without loading. Item callbacks and
 * manager events write to one log, so the tests can compare the order across both.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "Extensions/Item/ItemManager.h"
#include "Framework/ObjectPool/ObjectPoolManager.h"
#include "Framework/Resource/ResourceManager.h"
#include "support/EngineFixture.h"

using namespace GameFramework;
using namespace GameFramework::ItemCore;

namespace {
struct Log {
    std::vector<std::string> lines;
};

class FakeItem : public IItem {
public:
    FakeItem(void* handle, Log* log) : m_Handle(handle), m_Log(log) {}
    int Id() const override { return m_Id; }
    const std::string& ItemAssetName() const override { return m_Asset; }
    void* Handle() const override { return m_Handle; }
    IItemGroup* ItemGroup() const override { return m_Group; }
    // Throws before storing or logging anything, so a failed show leaves no init line. The suffix
    // tells a fresh instance from a reused one.
    void OnInit(int id, const std::string& asset, IItemGroup* g, bool isNew, IReference*) override {
        if (throwOnInit) throw GameFrameworkException("init broke");
        m_Id = id;
        m_Asset = asset;
        m_Group = g;
        m_Log->lines.push_back("init " + std::to_string(id) + (isNew ? " new" : " pooled"));
    }
    void OnRecycle() override { m_Log->lines.push_back("recycle " + std::to_string(m_Id)); }
    void OnShow(IReference*) override { m_Log->lines.push_back("show " + std::to_string(m_Id)); }
    void OnHide(bool, IReference*) override { m_Log->lines.push_back("hide " + std::to_string(m_Id)); }
    // The line is logged before the hook runs, so whatever the hook causes appears after this
    // item's update.
    void OnUpdate(float, float) override {
        m_Log->lines.push_back("update " + std::to_string(m_Id));
        if (onUpdate) onUpdate();
    }
    std::function<void()> onUpdate;
    bool throwOnInit = false;

private:
    int m_Id = 0;
    std::string m_Asset;
    IItemGroup* m_Group = nullptr;
    void* m_Handle;
    Log* m_Log;
};

class FakeHelper : public IItemHelper {
public:
    explicit FakeHelper(Log* log) : m_Log(log) {}
    // The ints serve only as distinct non-null addresses. They are kept for the whole test, so an
    // address is not handed out twice, and growth of the vector moves the pointers but not the
    // ints.
    void* InstantiateItem(const AssetPtr&) override {
        instances.push_back(std::make_unique<int>(0));
        return instances.back().get();
    }
    // Items are keyed by instance, so a reused instance gets its earlier FakeItem back. The throw
    // flag is copied on each call, which lets a retry succeed on the same item once nextThrows is
    // off.
    IItem* CreateItem(void* instance, IItemGroup*, IReference*) override {
        auto& item = items[instance];
        if (!item) item = std::make_unique<FakeItem>(instance, m_Log);
        item->throwOnInit = nextThrows;
        return item.get();
    }
    void ReleaseItem(const AssetPtr&, void* instance) override { released.push_back(instance); }
    std::vector<std::unique_ptr<int>> instances;
    std::map<void*, std::unique_ptr<FakeItem>> items;
    std::vector<void*> released;
    bool nextThrows = false;

private:
    Log* m_Log;
};

class ItemManagerTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test processes running side by side out of each other's directory.
        dir = std::filesystem::temp_directory_path() / ("quillo_items_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "Items");
        std::ofstream(dir / "Items/Gem.json") << "{}";
        resources.SetContentRoot(dir.string());
        mgr = std::make_unique<ItemManager>();
        // The pools, resources and helper are set before any group is added or item shown, as both
        // depend on them.
        mgr->SetObjectPoolManager(&pools);
        mgr->SetResourceManager(&resources);
        mgr->SetItemHelper(&helper);
        ASSERT_TRUE(mgr->AddItemGroup("Gems", 60, 16, 60, 0, &groupHelper));
        mgr->ShowItemSuccess().Add(this, [this](void*, ShowItemSuccessEventArgs& e) {
            log.lines.push_back("success " + std::to_string(e.Item->Id()) + " " + std::to_string(e.Duration));
        });
        mgr->ShowItemFailure().Add(
            this, [this](void*, ShowItemFailureEventArgs& e) { log.lines.push_back("failure " + e.ErrorMessage); });
    }
    // The manager goes first because it holds pointers to the pools and resources. The pools then
    // shut down while the helper and the log still exist.
    void TearDown() override {
        mgr.reset();
        pools.Shutdown();
        std::filesystem::remove_all(dir);
        EngineTest::TearDown();
    }
    // One frame: the resource module, then the items.
    void Step() {
        Frame();
        resources.Update(0, 0);
        mgr->Update(0.1f, 0.1f);
    }
    // Declaration order matters: the helper takes the address of the log, and the manager comes
    // last so that it is destroyed before the objects it points to.
    std::filesystem::path dir;
    ResourceManager resources;
    ObjectPoolManager pools;
    Log log;
    FakeHelper helper{&log};
    IItemGroupHelper groupHelper;
    std::unique_ptr<ItemManager> mgr;
};
}  // namespace

TEST_F(ItemManagerTest, DuplicateShowsFailAndChangeNothing) {
    // No step has run yet, so the second call meets an id that is still loading. After two steps
    // the item exists, and the same call fails with the other message.
    mgr->ShowItem(1, "Items/Gem.json", "Gems");
    try {
        mgr->ShowItem(1, "Items/Gem.json", "Gems");
        FAIL();
    } catch (const GameFrameworkException& e) {
        EXPECT_STREQ(e.what(), "Item '1' is already being loaded.");
    }
    Step();
    Step();
    ASSERT_TRUE(mgr->HasItem(1));
    try {
        mgr->ShowItem(1, "Items/Gem.json", "Gems");
        FAIL();
    } catch (const GameFrameworkException& e) {
        EXPECT_STREQ(e.what(), "Item id '1' is already exist.");
    }
    EXPECT_EQ(mgr->ItemCount(), 1);
    EXPECT_THROW(mgr->ShowItem(2, "Items/Gem.json", "None"), GameFrameworkException);
    EXPECT_THROW(mgr->HideItem(42), GameFrameworkException);
    // An existing group name keeps the first group's settings.
    EXPECT_FALSE(mgr->AddItemGroup("Gems", 1, 1, 1, 1, &groupHelper));
    // The capacity is still 16 from SetUp, not the 1 passed to the refused call.
    EXPECT_EQ(mgr->GetItemGroup("Gems")->InstanceCapacity(), 16);
}

TEST_F(ItemManagerTest, HideWhileLoadingReleasesTheAssetOnArrival) {
    // Hiding an id that is still loading cancels the show. No item exists yet, so neither a hide
    // line nor a success or failure is logged.
    mgr->ShowItem(3, "Items/Gem.json", "Gems");
    mgr->HideItem(3);
    EXPECT_FALSE(mgr->IsLoadingItem(3));
    Step();
    Step();
    EXPECT_FALSE(mgr->HasItem(3));
    EXPECT_TRUE(log.lines.empty());
    ASSERT_EQ(helper.released.size(), 1u);
    EXPECT_EQ(helper.released[0], nullptr);  // the asset only, no instance was made
    // The bookkeeping object for the cancelled load must go back to the reference pool as well.
    EXPECT_EQ(ReferencePool::Info<ItemManager::ShowItemInfo>().usingCount, 0);
}

TEST_F(ItemManagerTest, RecycleAtNextUpdateThenReuseThePooledInstance) {
    mgr->ShowItem(1, "Items/Gem.json", "Gems");
    Step();
    Step();
    log.lines.clear();
    mgr->HideItem(1);
    EXPECT_EQ(log.lines, std::vector<std::string>{"hide 1"});
    mgr->Update(0, 0);  // recycled before the groups update
    EXPECT_EQ(log.lines.back(), "recycle 1");
    log.lines.clear();
    mgr->ShowItem(2, "Items/Gem.json", "Gems");
    // The pooled instance makes the show complete inside the call, with no step needed, hence the
    // duration of 0.
    EXPECT_EQ((std::vector<std::string>{"init 2 pooled", "show 2", "success 2 0.000000"}), log.lines);
    EXPECT_EQ(helper.instances.size(), 1u);
}

TEST_F(ItemManagerTest, HideDuringTheWalkAndRollbackOfAFailedShow) {
    for (int id = 1; id <= 3; ++id) mgr->ShowItem(id, "Items/Gem.json", "Gems");
    Step();
    Step();
    // The check on item 2 matters because the hook runs again on the next Update, when item 2 is
    // gone and HideItem would throw.
    static_cast<FakeItem*>(mgr->GetItem(1))->onUpdate = [&] {
        if (mgr->HasItem(2)) mgr->HideItem(2);
    };
    log.lines.clear();
    mgr->Update(0, 0);
    // Hiding the next item in the walk must neither update it nor break off the walk: 2 is skipped
    // and 3 is still reached.
    EXPECT_EQ((std::vector<std::string>{"update 1", "hide 2", "update 3"}), log.lines);

    // A show that throws half way leaves nothing registered and the id free.
    mgr->Update(0, 0);
    helper.nextThrows = true;
    log.lines.clear();
    mgr->ShowItem(9, "Items/Gem.json", "Gems");  // takes the recycled instance
    EXPECT_FALSE(mgr->HasItem(9));
    // Three were shown and one hidden, which leaves 2; the failed show must not be counted.
    EXPECT_EQ(mgr->GetItemGroup("Gems")->ItemCount(), 2);
    // The exception turns into a failure event and does not reach the caller. It is the sole line,
    // so the item was neither shown nor recycled.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "failure init broke");
    helper.nextThrows = false;
    mgr->ShowItem(9, "Items/Gem.json", "Gems");
    // True without a step, so the instance from the failed show went back to the pool and was used
    // again.
    EXPECT_TRUE(mgr->HasItem(9));
}

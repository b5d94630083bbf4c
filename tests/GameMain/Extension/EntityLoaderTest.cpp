/*
 * Checks how entity and item loaders show, track and hide objects on behalf of an owner. A show
 * call returns a serial id at once, the object arrives some frames later through an event, and the
 * loader matches the arrival to its own request and runs the callback. Hiding works on arrived
 * objects as well as on shows that are still loading. The two logic classes write to shared
 * globals when hidden, which lets the tests check counts and order. The show data is pooled, so
 * several tests compare its usage count before and after.
 */
#include <gtest/gtest.h>

#include "GameMain/Scripts/Entity/EntityLogic/EntityLogicEx.h"
#include "GameMain/Scripts/Entity/EntityLogic/ItemLogicEx.h"
#include "GameMain/Scripts/Extension/EntityLoader.h"
#include "GameMain/Scripts/Extension/ItemLoader.h"
#include "ShellFixture.h"

using namespace Quillo;
using namespace GameFramework;

namespace {
// File-wide because the logic objects are created by the framework and the test has no other
// channel to them. Setup clears both, since they outlive a single test.
int g_hides = 0;
std::vector<std::string> g_order;

class Gem : public ItemLogicEx {
public:
    // Writes its entry before calling the base, so the order of the list is the order in which the
    // hides begin.
    void OnHide(bool s, IReference* u) override {
        g_order.push_back("item");
        ItemLogicEx::OnHide(s, u);
    }
};

class Unit : public EntityLogicEx {
public:
    // The entry must come before the base call. Hiding a unit also hides what it showed itself,
    // and an entry written afterward would put the child ahead of its parent.
    void OnHide(bool s, IReference* u) override {
        ++g_hides;
        g_order.push_back("entity");
        EntityLogicEx::OnHide(s, u);
    }
    // Opens the inherited data pointer to the tests, which check that it is dropped on hiding.
    EntityData* Data() const { return m_EntityData; }
};

class LoaderTest : public TestSupport::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        g_hides = 0;
        g_order.clear();
        // The asset carries a scale of 2 on purpose: the first test expects a scale of 1 on the
        // shown unit, so showing has to reset it.
        WriteAsset("Entities/Unit.json", R"({"name":"Unit","scale":[2,2,2]})");
        // Only id 1 has a row. Any other id takes the path for a missing row.
        ResourceRecordLookup::SetEntity([](int id) -> std::optional<EntityRecord> {
            if (id != 1) return std::nullopt;
            return EntityRecord{"Entities/Unit.json", "Units", PoolRecord{60, 16, 60, 0}};
        });
        ResourceRecordLookup::SetItem([](int id) -> std::optional<ItemRecord> {
            if (id != 5) return std::nullopt;
            return ItemRecord{"Entities/Unit.json", "Gems"};
        });
        // The group has to exist under the name in the item row. Entities get their group name and
        // pool settings from their own row above.
        GameEntry::Item()->AddItemGroup("Gems", 60, 16, 60, 0);
        // Two loaders of the same kind, because both hear each arrival and must tell their own
        // from the other's.
        a = EntityLoader::Create(this, "owner A");
        b = EntityLoader::Create(this, "owner B");
    }
    void TearDown() override {
        // The loaders go back to the pool while the framework components still exist, before the
        // base class takes the scene down.
        ReferencePool::Release(a);
        ReferencePool::Release(b);
        ShellTest::TearDown();
    }
    EntityLoader* a = nullptr;
    EntityLoader* b = nullptr;
};
}  // namespace

TEST_F(LoaderTest, SerialIdsInterleaveAndArrivalsReachTheirCallback) {
    std::vector<Entity*> got;
    // All loaders draw entity ids from one counter, so the next two calls get the following
    // numbers although they go through different loaders.
    int s1 = a->ShowEntity<Unit>(
        1, [&](Entity* e) { got.push_back(e); }, EntityData::Create(Engine::Vector3{3, 4, 0}));
    int s2 = b->ShowEntity<Unit>(1, nullptr, EntityData::Create());
    int s3 = a->ShowEntity<Unit>(1, nullptr, EntityData::Create());
    EXPECT_EQ(s2, s1 + 1);
    EXPECT_EQ(s3, s1 + 2);
    // Opened before the arrivals. Loader a shows two units and b shows one, so b reports two
    // strangers and a reports one, three messages in all.
    Engine::LogCapture log;
    Frames(4);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(a->GetEntity(s1), got[0]);
    EXPECT_EQ(b->GetEntity(s2)->Id(), s2);
    EXPECT_TRUE(a->HasEntity(s3));
    // Each loader hears the other's arrivals and says so, once per entity.
    EXPECT_EQ(log.Count("Show entity success but can't get dic callback value."), 3u);

    auto* unit = static_cast<Unit*>(got[0]->Logic());
    EXPECT_EQ(unit->Id(), s1);
    EXPECT_EQ(unit->Name(), Text::Format("[Entity {0}]", s1));
    EXPECT_EQ(unit->transform()->localPosition(), (Engine::Vector3{3, 4, 0}));
    EXPECT_EQ(unit->transform()->localScale(), Engine::Vector3::one());

    // Items count on their own: entity ids drawn in between do not move the item counter.
    int lastItem = ItemExtension::GenerateSerialId(GameEntry::Item());
    // Moves the entity counter between two item ids. The item shown below must still get the
    // number right after the last item id.
    EntityExtension::GenerateSerialId(GameEntry::Entity());
    ItemLoader* items = ItemLoader::Create(this);
    EXPECT_EQ(items->ShowItem(5, nullptr), lastItem + 1);
    ReferencePool::Release(items);
}

TEST_F(LoaderTest, HideAllHidesEachOnceAndAPendingShowNeverAppears) {
    int before = ReferencePool::Info<EntityData>().usingCount;
    int s1 = a->ShowEntity<Unit>(1, nullptr, EntityData::Create());
    int s2 = a->ShowEntity<Unit>(1, nullptr, EntityData::Create());
    Frames(4);
    // No frame runs between this call and HideAllEntity, so the show is still loading when
    // everything is hidden.
    int pending = a->ShowEntity<Unit>(1, nullptr, EntityData::Create());
    ASSERT_TRUE(a->HasEntity(s1) && a->HasEntity(s2));
    Engine::LogCapture log;
    a->HideAllEntity();
    // Two hides for the two units that arrived. The pending one is cancelled and never gets as far
    // as OnHide.
    EXPECT_EQ(g_hides, 2);
    EXPECT_TRUE(a->GetAllEntities().empty());
    Frames(4);
    EXPECT_FALSE(GameEntry::Entity()->HasEntity(pending));
    EXPECT_EQ(GameEntry::Entity()->EntityCount(), 0);
    EXPECT_FALSE(log.Contains("can't get dic callback value"));
    EXPECT_EQ(ReferencePool::Info<EntityData>().usingCount, before);  // every show data went back

    // An unknown serial id is logged and otherwise ignored, it does not throw.
    a->HideEntity(12345);
    EXPECT_TRUE(log.Contains("Can find entity('serial id:12345') "));
}

TEST_F(LoaderTest, AnEntityLogicHidesWhatItShowedAndMissingRowsAreLogged) {
    Entity* parent = nullptr;
    a->ShowEntity<Unit>(
        1, [&](Entity* e) { parent = e; }, EntityData::Create());
    Frames(4);
    ASSERT_NE(parent, nullptr);
    auto* unit = static_cast<Unit*>(parent->Logic());
    int child = unit->ShowEntity<Unit>(1, nullptr, EntityData::Create());
    Frames(4);
    ASSERT_TRUE(unit->HasEntity(child));
    // Gives the unit a subscriber of its own, so that hiding can be seen to remove the handler
    // from the event component.
    unit->Subscribe(4242, EventHandler::Make(unit, 1, [](void*, GameEventArgs&) {}));
    int gem = unit->ShowItem<Gem>(5, nullptr);
    Frames(4);
    ASSERT_TRUE(unit->HasItem(gem));
    ASSERT_NE(dynamic_cast<Gem*>(unit->GetItem(gem)->Logic()), nullptr);

    Engine::LogCapture log;
    // Drops anything recorded so far, so the list holds just the hides caused by the next call.
    g_order.clear();
    a->HideEntity(parent);
    // The parent first, then what its loaders showed: entities before items.
    EXPECT_EQ(g_order, (std::vector<std::string>{"entity", "entity", "item"}));
    EXPECT_FALSE(GameEntry::Item()->HasItem(gem));
    // A hidden unit gives up its loaders, its subscriber and its data. The pointer is still
    // readable here because the entity instance is kept for reuse, not destroyed.
    EXPECT_EQ(unit->Items(), nullptr);
    EXPECT_FALSE(GameEntry::Entity()->HasEntity(child));
    EXPECT_EQ(unit->Loader(), nullptr);
    EXPECT_EQ(unit->Subscriber(), nullptr);
    EXPECT_EQ(unit->Data(), nullptr);
    EXPECT_EQ(GameEntry::Event()->Count(4242), 0);

    int before = ReferencePool::Info<EntityData>().usingCount;
    // There is no row 77, so nothing will ever be shown. The data passed in must still return to
    // the pool on this early exit, or each failed show would leak one record.
    a->ShowEntity<Unit>(77, nullptr, EntityData::Create());
    EXPECT_TRUE(log.Contains("Can not load entity id '77' from data table."));
    EXPECT_EQ(ReferencePool::Info<EntityData>().usingCount, before);
}

TEST_F(LoaderTest, ItemLoaderShowsHidesAndCancels) {
    ItemLoader* items = ItemLoader::Create(this, "owner");
    ItemLoader* other = ItemLoader::Create(this, "other");
    Item* got = nullptr;
    int first = items->ShowItem(5, [&](Item* i) { got = i; });
    int second = items->ShowItem(5, nullptr);
    EXPECT_EQ(second, first + 1);
    Engine::LogCapture log;
    Frames(4);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(items->GetItem(first), got);
    EXPECT_TRUE(log.Entries().empty());  // the other loader stays silent
    // Cancelled while loading, like the pending entity above: the item count must be 0 even after
    // the frames in which it would have arrived.
    int pending = items->ShowItem(5, nullptr);
    items->HideAllItem();
    Frames(4);
    EXPECT_EQ(GameEntry::Item()->ItemCount(), 0);
    EXPECT_FALSE(GameEntry::Item()->HasItem(pending));
    ReferencePool::Release(items);
    ReferencePool::Release(other);
}

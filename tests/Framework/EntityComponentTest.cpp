/*
 * Follows entities from the request to show them through loading, showing, hiding, recycling and
 * reuse, and then checks the object pool on its own. The logic class writes each lifecycle call
 * into a trace that the fixture owns, while success and failure arrive as events and are collected
 * in lists. Loading takes several frames, so most tests make a request, advance frames and then
 * look at the result. Show data comes from the reference pool, and its usage count is compared
 * before and after to prove that it was given back.
 */
#include <gtest/gtest.h>

#include "Engine/Debug.h"
#include "Framework/Event/EventHandler.h"
#include "Framework/Layout/Layout.h"
#include "Framework/ObjectPool/ObjectPoolManager.h"
#include "support/FrameworkFixture.h"
#include "support/ObjectTreeText.h"

using namespace GameFramework;

namespace {
// Points into the running fixture, and is null outside a test so that late lifecycle calls have
// nothing to write to.
std::vector<std::string>* g_trace = nullptr;

class Payload : public IReference {
public:
    void Clear() override { value = 0; }
    int value = 0;
};

// Reports its lifecycle under the id of the entity it serves at that moment. One pooled instance
// can therefore note "1 init" and later "2 show 6".
class TraceLogic : public EntityLogic {
public:
    void OnInit(IReference* u) override {
        EntityLogic::OnInit(u);
        Note("init");
    }
    void OnShow(IReference* u) override {
        EntityLogic::OnShow(u);
        // The cast gives null both for missing data and for data of another type; the trace then
        // shows -1.
        auto* p = dynamic_cast<Payload*>(u);
        Note("show " + std::to_string(p ? p->value : -1));
        held = p;
    }
    // The logic owns its show data until it is hidden.
    void OnHide(bool s, IReference* u) override {
        EntityLogic::OnHide(s, u);
        Note("hide");
        if (held) ReferencePool::Release(held);
        // The same logic object is shown again after pooling. A pointer left here would be
        // released a second time if the next show were hidden too.
        held = nullptr;
    }
    Payload* held = nullptr;
    void OnRecycle() override { Note("recycle"); }
    void OnUpdate(float, float) override {
        // Lets a test run code from inside the component's update walk, for instance to hide
        // another entity.
        if (onUpdate) onUpdate();
    }
    std::function<void()> onUpdate;

private:
    void Note(const std::string& s) {
        if (g_trace) g_trace->push_back(std::to_string(Entity()->Id()) + " " + s);
    }
};

class EntityComponentTest : public TestSupport::FrameworkTest {
protected:
    void SetUp() override {
        // The base fixture goes first because the asset, group and event calls below rely on what
        // it sets up.
        FrameworkTest::SetUp();
        g_trace = &trace;
        WriteAsset("Entities/Box.json", R"({"name":"Box","children":[{"name":"Body"}]})");
        ASSERT_TRUE(entity->AddEntityGroup("Units", 60, 16, 60, 0));
        event->Subscribe(ShowEntitySuccessEventArgs::EventId,
                         EventHandler::Bind(this, &EntityComponentTest::OnSuccess));
        event->Subscribe(ShowEntityFailureEventArgs::EventId,
                         EventHandler::Bind(this, &EntityComponentTest::OnFailure));
    }
    void TearDown() override {
        // Cleared before the base teardown, so hooks that run while the framework shuts down add
        // nothing to the trace.
        g_trace = nullptr;
        FrameworkTest::TearDown();
    }
    void OnSuccess(void*, ShowEntitySuccessEventArgs& e) { successes.push_back(e.EntityId()); }
    void OnFailure(void*, ShowEntityFailureEventArgs& e) { failures.push_back(e.ErrorMessage()); }
    // Passing the record to ShowEntity gives up ownership. The logic releases it on hide; if the
    // entity never appears, it has to be released without the logic's help.
    Payload* Make(int v) {
        auto* p = ReferencePool::Acquire<Payload>();
        p->value = v;
        return p;
    }
    std::vector<std::string> trace;
    std::vector<int> successes;
    std::vector<std::string> failures;
};
}  // namespace

TEST_F(EntityComponentTest, ShowLoadsLaterThenReusesThePooledInstanceAfterRecycle) {
    entity->ShowEntity<TraceLogic>(1, "Entities/Box.json", "Units", 0, Make(5));
    EXPECT_TRUE(entity->IsLoadingEntity(1));
    EXPECT_FALSE(entity->HasEntity(1));
    Frames(3);
    ASSERT_TRUE(entity->HasEntity(1));
    // Kept so the second half can prove that the very same object comes back.
    Engine::GameObject* obj = entity->GetEntity(1)->Handle();
    EXPECT_EQ(obj->transform()->parent()->gameObject()->name(), "Entity Group - Units");
    EXPECT_EQ(successes, std::vector<int>{1});
    EXPECT_EQ((std::vector<std::string>{"1 init", "1 show 5"}), trace);

    // Hiding takes effect at once for the id and the active flag, but recycling waits for the next
    // update. Without that frame, the next show would have no pooled instance to take.
    entity->HideEntity(1);
    EXPECT_FALSE(entity->HasEntity(1));
    EXPECT_FALSE(obj->activeSelf());
    Frame();  // recycled at the next update
    EXPECT_EQ(trace.back(), "1 recycle");

    // The same asset again: the pooled instance, shown at once; its logic keeps its one init.
    trace.clear();
    entity->ShowEntity<TraceLogic>(2, "Entities/Box.json", "Units", 0, Make(6));
    // No frame has passed since the request: with a pooled instance at hand, showing is immediate
    // and doesn't go through loading.
    ASSERT_TRUE(entity->HasEntity(2));
    EXPECT_EQ(entity->GetEntity(2)->Handle(), obj);
    EXPECT_TRUE(obj->activeSelf());
    EXPECT_EQ((std::vector<std::string>{"2 show 6"}), trace);
    // Reuse must keep the existing logic component, not add a second one beside it.
    EXPECT_EQ(obj->GetComponents<TraceLogic>().size(), 1u);
}

TEST_F(EntityComponentTest, HideWhileLoadingCancelsAndReleasesTheShowData) {
    // Taken before the show data is acquired, so the final comparison includes that record.
    int before = ReferencePool::Info<Payload>().usingCount;
    entity->ShowEntity<TraceLogic>(7, "Entities/Box.json", "Units", 0, Make(1));
    entity->HideEntity(7);
    EXPECT_FALSE(entity->IsLoadingEntity(7));
    // Enough frames for the cancelled load to finish. Its late result must not show the entity,
    // raise a success event or create a logic, and with no logic its OnHide can't be what releases
    // the data.
    Frames(4);
    EXPECT_FALSE(entity->HasEntity(7));
    EXPECT_TRUE(successes.empty());
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(ReferencePool::Info<Payload>().usingCount, before);
    // The id is free again.
    entity->ShowEntity<TraceLogic>(7, "Entities/Box.json", "Units", 0, Make(2));
    Frames(3);
    EXPECT_TRUE(entity->HasEntity(7));
}

TEST_F(EntityComponentTest, RefusalsAndLoadFailures) {
    // Leaves id 3 loading, which the first case below needs. The other two use the unused id 4, so
    // only the group or the asset name can be the reason for refusal.
    entity->ShowEntity<TraceLogic>(3, "Entities/Box.json", "Units", 0, nullptr);
    struct Case {
        int id;
        const char* asset;
        const char* group;
        const char* message;
    };
    for (const Case& c : {Case{3, "Entities/Box.json", "Units", "Entity '3' is already being loaded."},
                          Case{4, "Entities/Box.json", "Nope", "Entity group 'Nope' is not exist."},
                          Case{4, "", "Units", "Entity asset name is invalid."}}) {
        try {
            entity->ShowEntity<TraceLogic>(c.id, c.asset, c.group, 0, nullptr);
            // Reached only if the call was accepted, which is the failure here; the text tells
            // which case it was.
            ADD_FAILURE() << c.message;
        } catch (const GameFrameworkException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    Frames(3);
    // After the frames the id belongs to a shown entity instead of a loading one, and it is
    // refused all the same.
    EXPECT_THROW(entity->ShowEntity<TraceLogic>(3, "Entities/Box.json", "Units", 0, nullptr), GameFrameworkException);
    EXPECT_THROW(entity->HideEntity(99), GameFrameworkException);

    int before = ReferencePool::Info<Payload>().usingCount;
    // A missing asset is found out during loading, so it is reported by an event some frames later
    // and not thrown by this call. The payload must still be released.
    entity->ShowEntity<TraceLogic>(5, "Entities/Missing.json", "Units", 0, Make(3));
    Frames(4);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("asset name 'Entities/Missing.json', status 'NotExist'"), std::string::npos);
    EXPECT_FALSE(entity->HasEntity(5));
    EXPECT_EQ(ReferencePool::Info<Payload>().usingCount, before);
}

TEST_F(EntityComponentTest, HidingAnotherEntityDuringTheUpdateWalkKeepsTheWalkGoing) {
    for (int id = 1; id <= 3; ++id) entity->ShowEntity<TraceLogic>(id, "Entities/Box.json", "Units", 0, nullptr);
    Frames(3);
    ASSERT_EQ(entity->EntityCount(), 3);
    int updates3 = 0;
    static_cast<TraceLogic*>(entity->GetEntity(1)->Logic())->onUpdate = [&] {
        // This runs on every update of entity 1, and hiding an id that isn't there throws, hence
        // the check.
        if (entity->HasEntity(2)) entity->HideEntity(2);
    };
    static_cast<TraceLogic*>(entity->GetEntity(3)->Logic())->onUpdate = [&] { ++updates3; };
    Frame();
    EXPECT_FALSE(entity->HasEntity(2));
    // Exactly one: the walk must neither stop or skip after the removal, nor visit entity 3 twice.
    EXPECT_EQ(updates3, 1);
}

TEST_F(EntityComponentTest, ChildrenAreHiddenWithTheirParent) {
    entity->ShowEntity<TraceLogic>(1, "Entities/Box.json", "Units", 0, nullptr);
    entity->ShowEntity<TraceLogic>(2, "Entities/Box.json", "Units", 0, nullptr);
    Frames(3);
    // The child's id comes first, then the parent's. Hiding only the parent afterwards must take
    // both away.
    entity->AttachEntity(2, 1);
    EXPECT_EQ(entity->GetParentEntity(2), entity->GetEntity(1));
    entity->HideEntity(1);
    EXPECT_FALSE(entity->HasEntity(2));
    EXPECT_FALSE(entity->HasEntity(1));
}

// Building from an already parsed tree is a shortcut that must not show: the results have to equal
// an object made directly from the text, and a changed or deleted file must still be noticed.
TEST_F(EntityComponentTest, NewInstancesOfOneAssetAreBuiltAsFreshOnesAndFollowItsFile) {
    const std::string crate = R"({"name": "Crate", "position": [1, 2, 0], "scale": [2, 2, 1],
        "components": [{"type": "CanvasGroup", "alpha": 0.25}],
        "children": [{"name": "lid", "rotation": [0, 0, 45], "children": [{"name": "label", "active": false}]},
                     {"name": "body", "position": [0, -1, 0], "components": [{"type": "CanvasGroup"}]}]})";
    WriteAsset("Entities/Crate.json", crate);
    // Other tests in the process may already have kept trees, so only the growth is compared.
    const size_t keptBefore = Layout::KeptTreeCount();
    // Three at once: no hidden instance to reuse, so each is built from the asset.
    for (int id = 1; id <= 3; ++id) entity->ShowEntity<TraceLogic>(id, "Entities/Crate.json", "Units", 0, nullptr);
    Frames(3);
    // The reference object, made straight from the text without the entity component. Its root
    // gets a name of its own, so roots are compared by scale and only the subtrees as full text.
    Engine::GameObject* fresh = Layout::Instantiate(crate, nullptr, "fresh");
    ASSERT_NE(fresh, nullptr);
    for (int id = 1; id <= 3; ++id) {
        ASSERT_TRUE(entity->HasEntity(id)) << id;
        Engine::GameObject* built = entity->GetEntity(id)->Handle();
        EXPECT_EQ(built->name(), "Crate");
        EXPECT_EQ(built->transform()->localScale(), fresh->transform()->localScale());
        // Must hold before the loop indexes the two children.
        ASSERT_EQ(built->children().size(), 2u);
        for (size_t k = 0; k < 2; ++k)
            EXPECT_EQ(TestSupport::ObjectTreeText(built->children()[k].get()),
                      TestSupport::ObjectTreeText(fresh->children()[k].get()))
                << id;
    }
    // The three loads handed out one asset, whose parsed tree the later builds used.
    EXPECT_EQ(Layout::KeptTreeCount(), keptBefore + 1);

    // New bytes in the file: the next new instance is built from them.
    WriteAsset("Entities/Crate.json", R"({"name": "Crate", "children": [{"name": "bolt"}]})");
    // The three earlier entities are still shown, so there is no idle instance to reuse and a
    // build is forced. Objects built earlier keep their old shape: entity 1 still has its lid.
    entity->ShowEntity<TraceLogic>(4, "Entities/Crate.json", "Units", 0, nullptr);
    Frames(3);
    ASSERT_TRUE(entity->HasEntity(4));
    EXPECT_NE(entity->GetEntity(4)->Handle()->transform()->Find("bolt"), nullptr);
    EXPECT_NE(entity->GetEntity(1)->Handle()->transform()->Find("lid"), nullptr);

    // Gone from disk while instances of it are shown: a new one fails as a missing asset does.
    std::filesystem::remove(contentRoot / "Entities/Crate.json");
    entity->ShowEntity<TraceLogic>(5, "Entities/Crate.json", "Units", 0, nullptr);
    Frames(3);
    ASSERT_EQ(failures.size(), 1u);
    // Being parsed before doesn't rescue the asset: a deleted file gives the same status as one
    // that never existed.
    EXPECT_NE(failures[0].find("asset name 'Entities/Crate.json', status 'NotExist'"), std::string::npos)
        << failures[0];
    EXPECT_FALSE(entity->HasEntity(5));
}

namespace {
// A pooled wrapper around an int's address. It frees nothing and only notes the address, so tests
// can see which entries the pool dropped and in what order.
class PoolEntry : public ObjectBase {
public:
    static PoolEntry* Make(const std::string& name, int* target, std::vector<int*>* released) {
        auto* e = ReferencePool::Acquire<PoolEntry>();
        e->Initialize(name, target);
        e->released = released;
        return e;
    }
    void Release(bool) override { released->push_back(static_cast<int*>(Target())); }
    std::vector<int*>* released = nullptr;
};
}  // namespace

TEST(ObjectPoolTest, CapacityExpiryPriorityAndLocks) {
    ObjectPoolManager m;
    ObjectPool* pool = m.CreateSingleSpawnObjectPool("P", 1.0f, 2, 10.0f, 0);
    EXPECT_THROW(m.CreateSingleSpawnObjectPool("P"), GameFrameworkException);
    int a = 0, b = 0, c = 0;
    std::vector<int*> released;
    // The last argument registers the entry as already in use; with false, as for c below, it
    // starts idle and may be dropped straight away.
    pool->Register(PoolEntry::Make("x", &a, &released), true);
    pool->Register(PoolEntry::Make("x", &b, &released), true);
    EXPECT_FALSE(pool->CanSpawn("x"));  // single spawn: both in use
    pool->Unspawn(&a);
    // Both entries share a name and b is still in use, so a is the only one that can be handed
    // out.
    EXPECT_EQ(pool->Spawn("x")->Target(), &a);
    pool->Unspawn(&a);
    pool->Unspawn(&b);
    // Puts b below a and c, which keep the default priority, so the choice of what to drop is
    // certain.
    pool->SetPriority(&b, -1);
    // A third idle entry over capacity 2 drops the lowest priority one.
    pool->Register(PoolEntry::Make("y", &c, &released), false);
    EXPECT_EQ(released, std::vector<int*>{&b});
    // Without the lock, a would have expired together with c in the update below.
    pool->SetLocked(&a, true);
    // The 11 seconds exceed both the release interval of 1 and the expiry time of 10, so a single
    // update is enough.
    m.Update(0, 11.0f);                                // past the expire time, at the auto-release interval
    EXPECT_EQ(released, (std::vector<int*>{&b, &c}));  // the locked one stays
    EXPECT_EQ(pool->Count(), 1);
    // The manager is declared before the vector and so outlives it. Shutting down here lets the
    // last entry note its release while the vector still exists, and it releases the locked entry
    // too.
    m.Shutdown();
    EXPECT_EQ(released.size(), 3u);
}

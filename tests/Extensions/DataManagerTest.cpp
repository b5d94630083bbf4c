// The data-manager module: registration, walk order, look-ups, removal, and the front component.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Debug.h"
#include "Extensions/DataManager/DataComponent.h"
#include "Extensions/DataManager/DataManager.h"
#include "Framework/ClassRegistry.h"
#include "Framework/GameFrameworkException.h"
#include "support/EngineFixture.h"

namespace DmTest {
// Shared by the probes and appended to in call order, so one comparison checks which hooks ran and
// in what sequence. It is a global, so entries from an earlier test or phase stay until something
// clears it.
std::vector<std::string> g_calls;

// Each probe records the hook name joined to its stringized tag, so Init on A appends "InitA".
// Derived adds no overrides of its own and would record under A's tag.
#define DM_PROBE(Tag)                                                    \
    class Tag : public GameFramework::Data {                             \
    public:                                                              \
        void Init() override { g_calls.push_back("Init" #Tag); }         \
        void Preload() override { g_calls.push_back("Preload" #Tag); }   \
        void Load() override { g_calls.push_back("Load" #Tag); }         \
        void Unload() override { g_calls.push_back("Unload" #Tag); }     \
        void Shutdown() override { g_calls.push_back("Shutdown" #Tag); } \
    };
DM_PROBE(A)
DM_PROBE(B)
DM_PROBE(C)
DM_PROBE(D)
class Derived : public A {};
}  // namespace DmTest

using namespace GameFramework;
using namespace DmTest;

namespace {
// Returns the exception text so a test can compare it exactly. Other exception types pass through,
// and a call that throws nothing gives "(no exception)", which makes the comparison fail with a
// readable value.
std::string Message(const std::function<void()>& f) {
    try {
        f();
    } catch (const GameFrameworkException& e) {
        return e.what();
    }
    return "(no exception)";
}
std::vector<std::string> Names(const std::vector<Data*>& all) {
    std::vector<std::string> out;
    for (auto* d : all) out.push_back(d->Name());
    return out;
}

class DataManagerTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_calls.clear();
    }
};
}  // namespace

TEST_F(DataManagerTest, WalksInListOrderAndShutsDownInReverse) {
    DataManager m;
    m.AddData<A>();
    m.AddData<B>();
    m.AddData<C>();
    m.InitAllData();
    m.PreLoadAllData();
    m.LoadAllData();
    m.UnLoadAllData();
    m.Shutdown();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"InitA", "InitB", "InitC", "PreloadA", "PreloadB", "PreloadC", "LoadA",
                                                 "LoadB", "LoadC", "UnloadA", "UnloadB", "UnloadC", "ShutdownC",
                                                 "ShutdownB", "ShutdownA"}));
    EXPECT_EQ(m.DataCount(), 0);
}

// Priorities 0, 5, 5, 2 give B, C, D, A: B and C tie at 5 and stay in the order they were added.
TEST_F(DataManagerTest, HigherPriorityFirstEqualPrioritiesKeepRegistrationOrder) {
    DataManager m;
    m.AddData<A>(0);
    m.AddData<B>(5);
    m.AddData<C>(5);
    m.AddData<D>(2);
    EXPECT_EQ(Names(m.GetAllData()), (std::vector<std::string>{"DmTest.B", "DmTest.C", "DmTest.D", "DmTest.A"}));
}

TEST_F(DataManagerTest, MisuseThrowsWithItsMessage) {
    DataManager m;
    m.AddData<A>();
    // Derived is accepted beside A, so a subclass of a registered class does not count as a
    // duplicate.
    m.AddData(std::make_unique<Derived>());
    EXPECT_EQ(Message([&] { m.GetData<B>(); }), "Data Type 'DmTest.B' is not exist.");
    // Exact class only: Derived is registered, but not under its base; A is registered itself.
    EXPECT_EQ(Message([&] { m.GetData<Data>(); }), "Data Type 'GameFramework.Data' is not exist.");
    EXPECT_EQ(Message([&] { m.AddData<A>(); }), "Data Type '" + TypeFullName<A>() + "' is already exist.");
    EXPECT_EQ(Message([&] { m.AddData(std::unique_ptr<Data>()); }), "Can not add null data");
    // An empty name throws in GetData but is just false in HasData, while an unknown non-empty
    // name gives nullptr.
    EXPECT_EQ(Message([&] { m.GetData(""); }), "Param data name invaild.");
    EXPECT_EQ(Message([&] { m.GetAllData(nullptr); }), "Results is invalid.");
    EXPECT_FALSE(m.HasData(""));
    EXPECT_TRUE(m.HasData("DmTest.Derived"));
    EXPECT_EQ(m.GetData("DmTest.Derived"), m.GetData<Derived>());
    EXPECT_EQ(m.GetData("Nope"), nullptr);
    // Same class as the registered A but another object, so the class match alone must not be
    // enough to remove anything. The count stays 2 afterwards.
    A other;
    EXPECT_EQ(Message([&] { m.RemoveData(&other); }), "Data '" + TypeFullName<A>() + "' is not the same instance.");
    EXPECT_EQ(m.DataCount(), 2);
    // Registration, look-ups and refused calls run no hooks.
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(DataManagerTest, RemovedObjectIsGoneFromEveryView) {
    DataManager m;
    m.AddData<A>();
    B* b = m.AddData<B>();
    m.AddData<C>();
    // Removal runs Unload and then Shutdown, and hands ownership back. Holding the result keeps b
    // valid for the comparison below.
    auto removed = m.RemoveData(b);
    ASSERT_EQ(removed.get(), b);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"UnloadB", "ShutdownB"}));
    EXPECT_EQ(m.DataCount(), 2);
    EXPECT_FALSE(m.HasData<B>());
    g_calls.clear();
    m.InitAllData();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"InitA", "InitC"}));
    EXPECT_EQ(Message([&] { m.RemoveData<B>(); }), "Data Type '" + TypeFullName<B>() + "' is not exist.");
}

TEST_F(DataManagerTest, ComponentCreatesTheConfiguredListOrNothing) {
    // The configured strings resolve through this registry, so both names must be registered
    // before the loop. The first case still finds them after ResetAll.
    ClassRegistry<Data>::Register<A>("DmTest.A");
    ClassRegistry<Data>::Register<B>("DmTest.B");
    struct Case {
        std::vector<DataModuleEntry> items;
        int registered;
        const char* log;
    };
    // In the first case B is flagged false and still counts, giving 2. In the second, A and B are
    // both valid, but the unknown name between them voids the whole list: 0 registered and no Init
    // call.
    for (const Case& c : {Case{{{true, "DmTest.A"}, {false, "DmTest.B"}}, 2, nullptr},
                          Case{{{true, "DmTest.A"}, {true, "DmTest.Missing"}, {true, "DmTest.B"}},
                               0,
                               "Can not find data type 'DmTest.Missing'."}}) {
        // Each case needs a world without the previous case's component, and the fixture's scene
        // pointer has to be replaced after the reset.
        TestSupport::ResetAll();
        scene = Engine::World::Instance().CreateScene("Test");
        g_calls.clear();
        // Capture must begin before the component is made and the frame runs, or the error could
        // be missed.
        Engine::LogCapture logs;
        auto* dc = Engine::GameObject::Create("Data")->AddComponent<DataComponent>();
        dc->SetDataItems(c.items);
        Frame();
        EXPECT_EQ(dc->DataCount(), c.registered);
        if (c.registered) {
            EXPECT_EQ(g_calls, (std::vector<std::string>{"InitA", "InitB"}));
        } else {
            EXPECT_TRUE(g_calls.empty());
        }
        if (c.log) {
            EXPECT_TRUE(logs.Contains(c.log));
        }
    }
}

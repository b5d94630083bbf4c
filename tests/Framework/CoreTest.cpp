/*
 * Exercises the core services one at a time: text formatting, queued and immediate events, pooled
 * records, procedures, module shutdown and saved settings. The event and pool tests share one
 * poolable event, and handlers append what they receive to a vector, so both delivery and order
 * can be compared. The procedure tests drive real frames through the engine fixture and read a
 * global step list, which has to be cleared before a run. The settings tests work on real files in
 * a directory of their own, including a forked writer that is killed in mid-loop.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "Engine/Debug.h"
#include "Engine/Object.h"
#include "Framework/AtomicFile.h"
#include "Framework/ClassRegistry.h"
#include "Framework/Components/BaseComponent.h"
#include "Framework/Components/EventComponent.h"
#include "Framework/Components/ProcedureComponent.h"
#include "Framework/Event/EventManager.h"
#include "Framework/Setting/SettingManager.h"
#include "Framework/Text.h"
#include "support/EngineFixture.h"

using namespace GameFramework;

namespace {
class PingEventArgs : public GameEventArgs {
public:
    static constexpr int EventId = 4242;
    int Id() const override { return EventId; }
    // Runs when the record goes back to the pool, so a reused event starts at 0 instead of
    // carrying the last sender's value.
    void Clear() override { value = 0; }
    int value = 0;
};

struct Listener {
    std::vector<int> got;
    EventManager* mgr = nullptr;
    Listener* other = nullptr;
    void OnPing(void*, PingEventArgs& e) { got.push_back(e.value); }
    // Removes another listener while the manager is still delivering this very event. With no
    // other listener set it only records the value.
    void OnPingAndDropOther(void*, PingEventArgs& e) {
        got.push_back(e.value);
        if (other) mgr->Unsubscribe(PingEventArgs::EventId, EventHandler::Bind(other, &Listener::OnPing));
    }
};

// The caller gets a record taken from the pool. Passing it to Fire or FireNow hands it over, and
// the manager releases it after delivery.
PingEventArgs* Ping(int v) {
    auto* e = ReferencePool::Acquire<PingEventArgs>();
    e->value = v;
    return e;
}
}  // namespace

TEST(TextFormatTest, PositionalAndSpecs) {
    EXPECT_EQ(Text::Format("Event '{0}' and {1}.", 7, "x"), "Event '7' and x.");
    EXPECT_EQ(Text::Format("{1}{0}{1}", 1, 2), "212");
    // 1.125 is an exact binary tie, so 1.13 shows that halves round away from zero;
    // round-half-to-even would give 1.12. N0 groups thousands and D3 pads 7 to 007.
    EXPECT_EQ(Text::Format("{0:F2} {1:N0} {2:D3}", 1.125, 1234567.0, 7), "1.13 1,234,567 007");
    // The float is printed in its own short form. Widened to double first, 0.1f would show digits
    // such as 0.10000000149.
    EXPECT_EQ(Text::Format("{0} {1}", true, 0.1f), "True 0.1");
    // Doubled braces become single ones, and an index with no argument stays in the text as
    // written: {3} survives because only argument 0 exists.
    EXPECT_EQ(Text::Format("{{0}} {3}", 1), "{0} {3}");
}

TEST(EventManagerTest, FireIsQueuedToNextUpdateAndReleasesTheEvent) {
    EventManager mgr;
    Listener l;
    mgr.Subscribe(PingEventArgs::EventId, EventHandler::Bind(&l, &Listener::OnPing));
    // Each Bind makes a new handler object, so refusing the duplicate, and the later Unsubscribe,
    // depend on handlers comparing equal by target and method.
    EXPECT_THROW(mgr.Subscribe(PingEventArgs::EventId, EventHandler::Bind(&l, &Listener::OnPing)),
                 GameFrameworkException);
    // Counted before the two events are acquired, so an equal count after the update means both
    // went back to the pool.
    auto before = ReferencePool::Info<PingEventArgs>();
    mgr.Fire(nullptr, Ping(1));
    mgr.Fire(nullptr, Ping(2));
    EXPECT_TRUE(l.got.empty());
    mgr.Update(0, 0);
    EXPECT_EQ(l.got, (std::vector<int>{1, 2}));
    auto after = ReferencePool::Info<PingEventArgs>();
    EXPECT_EQ(after.usingCount, before.usingCount);
    mgr.FireNow(nullptr, Ping(3));
    EXPECT_EQ(l.got.back(), 3);
    mgr.Unsubscribe(PingEventArgs::EventId, EventHandler::Bind(&l, &Listener::OnPing));
    EXPECT_THROW(mgr.Unsubscribe(PingEventArgs::EventId, EventHandler::Bind(&l, &Listener::OnPing)),
                 GameFrameworkException);
    mgr.Shutdown();
}

// The removed handler was subscribed second, so it is still waiting when the first one runs. A
// delivery loop working from a plain copy of the list would call it anyway and put 5 in
// second.got.
TEST(EventManagerTest, UnsubscribeDuringDeliverySkipsTheRemovedHandler) {
    EventManager mgr;
    Listener first, second;
    first.mgr = &mgr;
    first.other = &second;
    mgr.Subscribe(PingEventArgs::EventId, EventHandler::Bind(&first, &Listener::OnPingAndDropOther));
    mgr.Subscribe(PingEventArgs::EventId, EventHandler::Bind(&second, &Listener::OnPing));
    mgr.FireNow(nullptr, Ping(5));
    EXPECT_EQ(first.got, (std::vector<int>{5}));
    EXPECT_TRUE(second.got.empty());
    EXPECT_EQ(mgr.Count(PingEventArgs::EventId), 1);
    mgr.Shutdown();
}

TEST(ReferencePoolTest, ReleasedRecordsAreReusedAndDoubleReleaseThrows) {
    auto* a = Ping(9);
    ReferencePool::Release(a);
    EXPECT_THROW(ReferencePool::Release(a), GameFrameworkException);
    auto* b = ReferencePool::Acquire<PingEventArgs>();
    // The same address proves reuse. If other free records are in the pool, it also needs the one
    // released last to be handed out first.
    EXPECT_EQ(a, b);
    EXPECT_EQ(b->value, 0);  // cleared on release
    ReferencePool::Release(b);
}

namespace {
std::vector<std::string> g_steps;
bool g_goFlag = false;
struct ProcB;
struct ProcA : ProcedureBase {
    void OnEnter(ProcedureOwner&) override {
        // The frame number is part of the step, so the test can tell in which frame the entrance
        // procedure was entered.
        g_steps.push_back("A.enter@" + std::to_string(Engine::Time::frameCount()));
    }
    void OnUpdate(ProcedureOwner& o, float, float) override;
    void OnLeave(ProcedureOwner&, bool) override { g_steps.push_back("A.leave"); }
};
struct ProcB : ProcedureBase {
    void OnEnter(ProcedureOwner& o) override {
        g_steps.push_back("B.enter");
        o.SetData<VarInt32>("NextSceneId", 2);
    }
};
// Defined after ProcB because ChangeState needs the complete type, while ProcA comes first and
// sees only a forward declaration.
void ProcA::OnUpdate(ProcedureOwner& o, float, float) {
    if (g_goFlag) ChangeState<ProcB>(o);
}
}  // namespace

class ProcedureTest : public TestSupport::EngineTest {};

TEST_F(ProcedureTest, EntranceIsEnteredAtTheEndOfTheFirstFrameAndChangesOnUpdate) {
    // The component is given plain strings, so both types must be registered under those names
    // before the first frame looks them up.
    ClassRegistry<ProcedureBase>::Register<ProcA>("Test.ProcA");
    ClassRegistry<ProcedureBase>::Register<ProcB>("Test.ProcB");
    g_steps.clear();
    g_goFlag = false;
    auto* root = Engine::GameObject::Create("GF");
    root->AddComponent<BaseComponent>();
    auto* proc = root->AddComponent<ProcedureComponent>();
    proc->SetAvailableProcedureTypeNames({"Test.ProcA", "Test.ProcB"});
    proc->SetEntranceProcedureTypeName("Test.ProcA");
    Frame();
    EXPECT_EQ(g_steps, (std::vector<std::string>{"A.enter@1"}));
    g_goFlag = true;  // a handler would set this; the change waits for the update
    // Setting the flag changes nothing by itself; ProcA reads it in OnUpdate. The next frame then
    // runs leave and enter together, with A left before B is entered.
    EXPECT_EQ(g_steps.size(), 1u);
    Frame();
    EXPECT_EQ(g_steps, (std::vector<std::string>{"A.enter@1", "A.leave", "B.enter"}));
    auto* owner = proc->Owner();
    ASSERT_NE(owner->GetData<VarInt32>("NextSceneId"), nullptr);
    EXPECT_EQ(owner->GetData<VarInt32>("NextSceneId")->Value(), 2);
    // The lookup by name must give the very object that is current, not a second instance of the
    // type.
    EXPECT_EQ(proc->GetProcedure(std::string("Test.ProcB")), proc->CurrentProcedure());
}

TEST_F(ProcedureTest, UnknownProcedureNameIsLogged) {
    Engine::LogCapture logs;
    auto* root = Engine::GameObject::Create("GF");
    auto* proc = root->AddComponent<ProcedureComponent>();
    proc->SetAvailableProcedureTypeNames({"Test.Nope"});
    proc->SetEntranceProcedureTypeName("Test.Nope");
    Frame();
    EXPECT_TRUE(logs.Contains("Can not create procedure instance 'Test.Nope'."));
}

TEST_F(ProcedureTest, ModulesShutDownInReverseOrder) {
    // Static because member functions of a local struct can't use the enclosing function's
    // automatic variables. It is cleared in case the test runs more than once in a process.
    static std::vector<int> order;
    order.clear();
    struct M : GameFrameworkModule {
        int p;
        int Priority() const override { return p; }
        void Update(float, float) override {}
        void Shutdown() override { order.push_back(p); }
    };
    struct Hi : M {
        Hi() { p = 10; }
    };
    struct Lo : M {
        Lo() { p = -10; }
    };
    GameFrameworkEntry::GetModule<Lo>();
    GameFrameworkEntry::GetModule<Hi>();
    GameFrameworkEntry::Shutdown();
    // Lo is requested first and still shuts down first, so the order follows priority, lowest
    // first. Reversing the order of creation would give 10, -10.
    EXPECT_EQ(order, (std::vector<int>{-10, 10}));
}

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep parallel runs apart, and the directory is emptied
        // first in case an earlier run left files behind.
        dir =
            std::filesystem::temp_directory_path() / ("quillo-settings-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        path = (dir / "settings.json").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
    std::string path;
};

TEST_F(SettingsTest, RoundTripKeepsTypesAndCorruptFileIsMovedAside) {
    {
        SettingManager s(path);
        s.SetInt("Setting.Language", 28);
        s.SetBool("Agreement", true);
        s.SetFloat("Setting.MusicVolume", 0.5f);
        s.SetString("Name", "x");
        ASSERT_TRUE(s.Save());
    }
    // The writer's scope has ended, so these values can only come from the file.
    SettingManager r(path);
    EXPECT_EQ(r.GetInt("Setting.Language"), 28);
    EXPECT_TRUE(r.GetBool("Agreement"));
    EXPECT_FLOAT_EQ(r.GetFloat("Setting.MusicVolume", 1), 0.5f);
    EXPECT_EQ(r.GetString("Name"), "x");
    EXPECT_EQ(r.GetInt("Agreement", 7), 7);  // wrong type gives the default

    ASSERT_TRUE(AtomicFile::Write(path, "{ not json"));
    // Capture starts before the manager is built, so messages logged while it loads the file are
    // caught too.
    Engine::LogCapture logs;
    SettingManager bad(path);
    EXPECT_EQ(bad.GetInt("Setting.Language", 0), 0);
    EXPECT_TRUE(logs.Contains("unreadable"));
    int asides = 0;
    for (auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().find("settings.json.corrupt") == 0) ++asides;
    EXPECT_EQ(asides, 1);
}

TEST_F(SettingsTest, KilledWriterLeavesOldOrNewFile) {
    SettingManager s(path);
    s.SetInt("v", 0);
    ASSERT_TRUE(s.Save());
    // A large value makes each save take longer, so the kill has a better chance of landing in the
    // middle of a write.
    std::string big(200000, 'x');
    // The delay before the kill varies by round from 500 to under 5500 microseconds: round 12
    // gives 500 + 4764 = 5264, and round 13 wraps to 500 + 161 = 661.
    for (int round = 0; round < 25; ++round) {
        pid_t pid = ::fork();
        if (pid == 0) {
            SettingManager w(path);
            // Has no exit, so the child doesn't fall back into the test framework and run the
            // remaining tests a second time.
            for (int i = 1;; ++i) {
                w.SetInt("v", i);
                w.SetString("pad", big);
                w.Save();
            }
        }
        ::usleep(static_cast<useconds_t>(500 + round * 397 % 5000));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        // The child has been waited for, so nothing is writing any more. Even if it died before
        // its first save, the file saved ahead of the loop must be there.
        auto text = AtomicFile::ReadAll(path);
        ASSERT_TRUE(text.has_value());
        // The last argument turns parse exceptions off; broken text comes back as a discarded
        // value, which the next line can report with its round.
        auto j = nlohmann::json::parse(*text, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << "round " << round;
        EXPECT_TRUE(j.contains("v"));
    }
}

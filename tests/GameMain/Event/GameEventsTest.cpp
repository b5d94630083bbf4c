// Game events: ids from the table, queued delivery, pooled reset, and the subscriber's records.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "Engine/Debug.h"
#include "Extensions/Item/ItemEvents.h"
#include "Framework/Components/BaseComponent.h"
#include "Framework/Components/EventComponent.h"
#include "Framework/Entity/EntityEvents.h"
#include "Framework/Event/LoadEventArgs.h"
#include "Framework/GameFrameworkException.h"
#include "Framework/Resource/ResourceUpdateEventArgs.h"
#include "Framework/UI/UIEvents.h"
#include "Framework/WebRequest/WebRequestEventArgs.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Event/EventSubscriber.h"
#include "GameMain/Scripts/Event/GameEvents.h"
#include "support/EngineFixture.h"

using namespace GameFramework;
using namespace Quillo;

namespace {
// Builds the smallest scene in which events work: the base and event components plus the game
// entry. The tests reach the event component through the entry, as game code does.
class GameEventsTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::LogCapture quiet;  // the entry names the components this scene leaves out
        auto* root = Engine::GameObject::Create("Framework");
        root->AddComponent<BaseComponent>();
        root->AddComponent<EventComponent>();
        root->AddComponent<GameEntry>();
        // The entry hands out its components after it has started, so one frame must pass before a
        // test asks for the event component.
        Frame();
    }
    EventComponent* events() { return GameEntry::Event(); }
};

// Counts deliveries and keeps the last coin number. The -1 tells "nothing arrived" from an event
// that carries 0 coins.
struct Counter {
    int calls = 0;
    int lastCoin = -1;
    void OnCoinDrop(void*, CoinDropEventArgs& e) {
        ++calls;
        lastCoin = e.CoinNum();
    }
    // A second method with the same signature, so that one object can hold two different handlers
    // for the same event.
    void OnOther(void*, CoinDropEventArgs&) { ++calls; }
};
}  // namespace

// The event component routes by id alone: no game event may share an id with any other event
// class of the program, whether fixed (framework) or hashed from a class name (items, entities, forms).
TEST(GameEventIds, NoGameEventSharesAnIdWithAnyOtherEventClass) {
    const std::map<int, const char*> others = {
        {EventIds::WebRequestStart, "WebRequestStart"},
        {GameFramework::WebRequestSuccessEventArgs::EventId, "WebRequestSuccess"},
        {GameFramework::WebRequestFailureEventArgs::EventId, "WebRequestFailure"},
        {GameFramework::ResourceUpdateStartEventArgs::EventId, "ResourceUpdateStart"},
        {GameFramework::ResourceUpdateChangedEventArgs::EventId, "ResourceUpdateChanged"},
        {GameFramework::ResourceUpdateSuccessEventArgs::EventId, "ResourceUpdateSuccess"},
        {GameFramework::ResourceUpdateFailureEventArgs::EventId, "ResourceUpdateFailure"},
        {EventIds::ResourceUpdateAllComplete, "ResourceUpdateAllComplete"},
        {GameFramework::LoadConfigSuccessEventArgs::EventId, "LoadConfigSuccess"},
        {GameFramework::LoadConfigFailureEventArgs::EventId, "LoadConfigFailure"},
        {GameFramework::LoadDataTableSuccessEventArgs::EventId, "LoadDataTableSuccess"},
        {GameFramework::LoadDataTableFailureEventArgs::EventId, "LoadDataTableFailure"},
        {GameFramework::LoadDictionarySuccessEventArgs::EventId, "LoadDictionarySuccess"},
        {GameFramework::LoadDictionaryFailureEventArgs::EventId, "LoadDictionaryFailure"},
        {GameFramework::ShowEntitySuccessEventArgs::EventId, "ShowEntitySuccess"},
        {GameFramework::ShowEntityFailureEventArgs::EventId, "ShowEntityFailure"},
        {GameFramework::HideEntityCompleteEventArgs::EventId, "HideEntityComplete"},
        {GameFramework::OpenUIFormSuccessEventArgs::EventId, "OpenUIFormSuccess"},
        {GameFramework::OpenUIFormFailureEventArgs::EventId, "OpenUIFormFailure"},
        {GameFramework::CloseUIFormCompleteEventArgs::EventId, "CloseUIFormComplete"},
        {GameFramework::ShowItemSuccessEventArgs::EventId, "ShowItemSuccess"},
        {GameFramework::ShowItemFailureEventArgs::EventId, "ShowItemFailure"},
        {GameFramework::ShowItemUpdateEventArgs::EventId, "ShowItemUpdate"},
        {GameFramework::ShowItemDependencyAssetEventArgs::EventId, "ShowItemDependencyAsset"},
        {GameFramework::HideItemCompleteEventArgs::EventId, "HideItemComplete"},
    };
    // A map keeps one entry for each key, so two framework classes with the same id would bring
    // the size below 25. The macro below compares the game events with this table.
    EXPECT_EQ(others.size(), 25u);  // the framework's own ids are distinct too
    std::set<int> game;
// Applied to one row of the event table: it collects the id and checks that the table above does
// not have it. The message calls at(), which throws for a missing key, but gtest evaluates the
// message after a failure only, and then the key is present.
#define QE_COLLECT(scope, Name, ...)                                 \
    game.insert(QE_QUALIFIED_##scope(Name)::EventId);                \
    EXPECT_EQ(others.count(QE_QUALIFIED_##scope(Name)::EventId), 0u) \
        << #Name " shares its id with " << others.at(QE_QUALIFIED_##scope(Name)::EventId);
// The scope letter of a row is pasted into the macro name and so picks the namespace: Q for a
// class in Quillo, G for one in the global namespace.
#define QE_QUALIFIED_Q(Name) ::Quillo::Name
#define QE_QUALIFIED_G(Name) ::Name
    // Expands to one check for each row of the table. The set drops duplicates, so the size of 52
    // also proves that the game events differ among themselves. Raise the number when an event is
    // added.
    QUILLO_GAME_EVENTS(QE_COLLECT)
    EXPECT_EQ(game.size(), 52u);
}

TEST(GameEventShapes, FingerPointTakesTwoCoordinatesAndPagesHaveTheirValues) {
    auto* e = Quillo::ShowGuidePrintFingerEventArgs::Create(nullptr, 1.5f, -2.0f, nullptr);
    EXPECT_EQ(e->Position().x, 1.5f);
    EXPECT_EQ(e->Position().y, -2.0f);
    // This event was never fired, so no delivery returns it to the pool and the test has to do it.
    GameFramework::ReferencePool::Release(e);
    using T = Quillo::MainFormToggleType;
    // The page numbers are pinned as integers, so reordering the enum or inserting a page in the
    // middle fails here.
    EXPECT_EQ((std::vector<int>{static_cast<int>(T::Dungeon), static_cast<int>(T::Upgrade), static_cast<int>(T::Battle),
                                static_cast<int>(T::Improve), static_cast<int>(T::Shop)}),
              (std::vector<int>{1, 2, 3, 4, 5}));
}

// Fire queues the event and the next update delivers it, so code that fires can rely on no handler
// running before Fire returns.
TEST_F(GameEventsTest, FiredEventArrivesAtTheNextUpdateNeverInsideFire) {
    Counter c;
    events()->Subscribe(CoinDropEventArgs::EventId, EventHandler::Bind(&c, &Counter::OnCoinDrop));
    events()->Fire(this, CoinDropEventArgs::Create(5, {1, 2}, &c));
    EXPECT_EQ(c.calls, 0);
    Frame();
    EXPECT_EQ(c.calls, 1);
    EXPECT_EQ(c.lastCoin, 5);
    // A further frame without a new Fire shows that a delivered event has left the queue.
    Frame();
    EXPECT_EQ(c.calls, 1);
}

TEST_F(GameEventsTest, PooledEventsResetAsTheirTableSays) {
    // The records get values that differ from their reset values, so that a field missed by the
    // reset is noticed. The pointers stay readable after delivery because the pool keeps the
    // objects instead of deleting them.
    auto* coin = PlayerCoinChangeEventArgs::Create(3, 9);
    auto* over = GameoverEventArgs::Create(GameOverType::Success, 3);
    auto* pay = HidePayMoneyEventArgs::Create(7);
    auto* scene = ChangeSceneEventArgs::Create(2, this);
    EXPECT_EQ(scene->UserData(), this);
    // Delivery hands them back to the pool; the next Create reuses the same records.
    for (GameEventArgs* e : std::initializer_list<GameEventArgs*>{coin, over, pay, scene}) events()->Fire(this, e);
    Frame();
    EXPECT_EQ(coin->LastCoin(), 0);
    EXPECT_EQ(coin->CurrentCoin(), 0);
    // Reset values are not zero throughout: the game-over type falls back to Fail and the room id
    // to -1.
    EXPECT_EQ(over->EnumGameOverType(), GameOverType::Fail);
    EXPECT_EQ(over->StarCount(), 0);
    EXPECT_EQ(pay->RoomSid(), -1);
    EXPECT_EQ(scene->SceneId(), 0);
    EXPECT_EQ(scene->UserData(), nullptr);
    auto* again = PlayerCoinChangeEventArgs::Create(1, 2);
    // The same address comes back from the pool. A handler that keeps an event pointer past its
    // call would therefore see it change into another event.
    EXPECT_EQ(again, coin);
    ReferencePool::Release(again);
}

// The subscriber keeps a record of what it subscribed, next to the event component's own list. The
// steps below check that the two stay in agreement, also when a call fails.
TEST_F(GameEventsTest, SubscriberRecordsAndDropsItsHandlers) {
    Counter c;
    auto h = EventHandler::Bind(&c, &Counter::OnCoinDrop);
    auto other = EventHandler::Bind(&c, &Counter::OnOther);
    EventSubscriber* s = EventSubscriber::Create(&c);
    EXPECT_EQ(s->Owner(), &c);
    s->Subscribe(CoinDropEventArgs::EventId, h);
    s->Subscribe(CoinDropEventArgs::EventId, other);
    EXPECT_EQ(events()->Count(CoinDropEventArgs::EventId), 2);

    // The event component refuses a second identical handler; the record stays as it was.
    EXPECT_THROW(s->Subscribe(CoinDropEventArgs::EventId, h), GameFrameworkException);
    // The refused call must not leave a third record, or a later UnSubscribeAll would try to
    // remove a handler that was never added twice.
    EXPECT_EQ(s->Count(), 2);
    EXPECT_THROW(s->Subscribe(CoinDropEventArgs::EventId, EventHandler()), GameFrameworkException);

    try {
        // The handler is known, but under another event id. The pair of id and handler has to
        // match, otherwise the call throws.
        s->UnSubscribe(SendTroopEventArgs::EventId, h);
        FAIL();
    } catch (const GameFrameworkException& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Event '" + std::to_string(SendTroopEventArgs::EventId) + "' not exists specified handler.");
    }
    // The failed removal must not have touched the handlers that are really subscribed.
    EXPECT_EQ(events()->Count(CoinDropEventArgs::EventId), 2);

    s->UnSubscribe(CoinDropEventArgs::EventId, other);
    EXPECT_EQ(events()->Count(CoinDropEventArgs::EventId), 1);
    s->UnSubscribeAll();
    EXPECT_EQ(events()->Count(CoinDropEventArgs::EventId), 0);
    // A second call finds no records and does nothing, so cleanup code may run twice.
    s->UnSubscribeAll();
    EXPECT_EQ(s->Count(), 0);
    ReferencePool::Release(s);
}

// Releasing the subscriber to the pool unsubscribes its handlers first. Otherwise the event
// component would go on calling into an owner that may be gone.
TEST_F(GameEventsTest, ReleasingASubscriberLeavesNoHandlerBehind) {
    Counter c;
    EventSubscriber* s = EventSubscriber::Create(&c);
    s->Subscribe(CoinDropEventArgs::EventId, EventHandler::Bind(&c, &Counter::OnCoinDrop));
    s->Subscribe(SendTroopEventArgs::EventId, EventHandler::Make(&c, 1, [&](void*, GameEventArgs&) { ++c.calls; }));
    ReferencePool::Release(s);
    EXPECT_EQ(events()->Count(CoinDropEventArgs::EventId), 0);
    EXPECT_EQ(events()->Count(SendTroopEventArgs::EventId), 0);
    // Firing an event nobody listens to is allowed. The frame that follows would reveal a handler
    // left behind.
    events()->Fire(this, CoinDropEventArgs::Create(1, {}));
    Frame();
    EXPECT_EQ(c.calls, 0);

    Counter d;
    EventSubscriber* again = EventSubscriber::Create(&d);
    // The pooled subscriber is reused with the new owner and an empty record, so nothing of its
    // first life reaches the second owner.
    EXPECT_EQ(again, s);
    EXPECT_EQ(again->Owner(), &d);
    EXPECT_EQ(again->Count(), 0);
    ReferencePool::Release(again);
}

// Has no setup of its own, unlike the fixture above, because its test has to look at the entry
// before it has started.
class GameEntryStartTest : public TestSupport::EngineTest {};

TEST_F(GameEntryStartTest, AccessorsAreNullBeforeStartAndAfterTheEntryIsGone) {
    Engine::LogCapture quiet;
    auto* root = Engine::GameObject::Create("Framework");
    // Keeps the components from starting while they are added, so that the state between creation
    // and start can be checked.
    root->SetActive(false);
    auto* event = root->AddComponent<EventComponent>();
    root->AddComponent<BaseComponent>();
    root->AddComponent<GameEntry>();
    EXPECT_EQ(GameEntry::Event(), nullptr);  // made, not started
    root->SetActive(true);
    Frame();
    EXPECT_EQ(GameEntry::Event(), event);
    EXPECT_EQ(GameEntry::Resource(), nullptr);  // this scene has none
    // Takes the scene down. The static accessor must then read null and not keep the address of a
    // destroyed component.
    TestSupport::ResetAll();
    EXPECT_EQ(GameEntry::Event(), nullptr);
}
